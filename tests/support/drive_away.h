// A folder drive D: taken away and brought back, as the tests of work that
// waits for a drive meet it (a USB disk unplugged), and what the program
// says of such work meanwhile.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace testsupport {

struct DriveAway {
    const char* what;
    std::function<void(Harness&)> away, back;
};

// The two ways D:, standing for the folder (a Windows path on C:), goes
// away and comes back: taken out of the drive table, or its folder moved to
// C:\unplugged.
inline std::vector<DriveAway> driveDAwayCases(const std::string& folder) {
    return {
        {"the drive not in the table", [](Harness& h) { h.drives().remove("D:"); },
         [folder](Harness& h) { h.drives().set({.name = "D:", .folder = h.nativePath(folder)}); }},
        {"the drive's folder missing",
         [folder](Harness& h) {
             std::filesystem::rename(h.nativePath(folder), h.nativePath("C:\\unplugged"));
         },
         [folder](Harness& h) {
             std::filesystem::rename(h.nativePath("C:\\unplugged"), h.nativePath(folder));
         }},
    };
}

// What the start says of the work (its caption) waiting to look at path on
// D: while D: is away, and how a command's refusal meanwhile begins (the
// question whether to give the work up).
struct DriveAwayTexts {
    std::string waits;
    std::string refused;
};
inline DriveAwayTexts driveDAwayTexts(const std::string& caption, const std::string& path) {
    const std::string goesOn =
        "驱动器 D: 现在不可用，程序将在它可以使用时查看这个文件，再接着做“" + caption + "”。";
    return {"不能查看文件: " + path + "设备不可用\r\n" + goesOn,
            "上次没有做完的“" + caption + "”还需要查看：" + path + "设备不可用\r\n" + goesOn +
                "\r\n要放弃“" + caption + "”还没有做的部分，不再等驱动器 D: 吗？"};
}

}  // namespace testsupport
