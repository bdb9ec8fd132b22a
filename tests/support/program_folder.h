// Where the program keeps its files on the test machine: its folder on C:,
// and in it the record of pending work of a command that changes several
// files (the record the next start finishes or takes back).
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

inline constexpr std::string_view ProgramFolder = "C:\\zelbrin";
inline const std::string PendingRecord = std::string(ProgramFolder) + "\\guangpan\\pending.ini";

}  // namespace testsupport
