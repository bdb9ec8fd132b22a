// The temporary files of the committed-write path (committed_write.h) that
// a command cut short leaves: finding them, and dating them back so that
// the next start in this same process sees them as a later process would.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files/committed_write.h"
#include "support/harness.h"

namespace testsupport {

inline bool isTempFile(const std::filesystem::path& path) {
    return path.filename().string().starts_with(platform::files::TempFilePrefix);
}

// True when the folder (a Windows path) holds a temporary file of the
// committed-write path.
inline bool holdsTempFile(const Harness& h, std::string_view folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(h.nativePath(folder), ec))
        if (isTempFile(entry.path())) return true;
    return false;
}

// The native paths of the temporary files anywhere below the folder (a
// Windows path; none when it is not there).
inline std::vector<std::string> tempFilesBelow(const Harness& h, std::string_view folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(h.nativePath(folder), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (isTempFile(it->path())) found.push_back(it->path().string());
    return found;
}

// A time before this program's start.
inline std::filesystem::file_time_type beforeProgramStart() {
    return std::chrono::file_clock::from_sys(platform::files::programStartTime()) -
           std::chrono::hours(1);
}

// Dates the temporary files of the folder back before this program's start:
// the next start in this same process then sees them as a later process
// would, as files left by a run that has ended.
inline void ageTempFiles(const Harness& h, std::string_view folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(h.nativePath(folder), ec))
        if (isTempFile(entry.path()))
            std::filesystem::last_write_time(entry.path(), beforeProgramStart(), ec);
}

// Dates every temporary file below the machine's C: back before this
// program's start (ageTempFiles for all folders at once).
inline void ageAllTempFiles(const Harness& h) {
    std::error_code ec;
    for (const std::string& file : tempFilesBelow(h, "C:\\"))
        std::filesystem::last_write_time(file, beforeProgramStart(), ec);
}

}  // namespace testsupport
