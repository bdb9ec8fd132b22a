// Stored files by their Windows paths, mapped through the drive table in
// force (test_drives.h), for the tests that run a command's plan without the
// window: texts written and read in code page 936, as the program stores
// them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "support/temp_folder.h"

namespace testsupport {

inline std::filesystem::path nativeOf(std::string_view windows) {
    return platform::files::toNative(std::string(windows));
}

// Writes the text (UTF-8) in code page 936, creating missing folders.
inline void writeStored(std::string_view windows, std::string_view text) {
    writeBytes(nativeOf(windows), platform::text::toCp936(text));
}

// The file's text ("" when it cannot be read).
inline std::string readStored(std::string_view windows) {
    return platform::text::fromCp936(readBytes(nativeOf(windows)));
}

inline bool storedExists(std::string_view windows) {
    return std::filesystem::exists(nativeOf(windows));
}

}  // namespace testsupport
