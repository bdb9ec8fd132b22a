// The files a test of a command's plan works on, without the window: a
// temporary folder shown as C: (and E:, a CD drive) by the drive table, the
// stored texts in code page 936 by their Windows paths, and the changes the
// files layer makes while a plan runs.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/files/drive_table.h"
#include "platform/text/text.h"
#include "support/plan_run.h"
#include "support/temp_folder.h"
#include "support/test_drives.h"

namespace testsupport {

// The lines, each ended by CR LF.
inline std::string crlfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

class PlanFiles {
  public:
    explicit PlanFiles(std::string cdLabel = "DATA")
        : drives_(testDrives(tmp_.path(), std::move(cdLabel))) {}

    // The native path of a Windows path on C:.
    std::filesystem::path native(std::string_view windowsPath) const {
        std::string relative(windowsPath.substr(3));
        for (char& c : relative)
            if (c == '\\') c = '/';
        return tmp_.path() / "c" / relative;
    }
    void write(std::string_view path, std::string_view text) const {
        writeBytes(native(path), platform::text::toCp936(text));
    }
    std::string read(std::string_view path) const {
        return platform::text::fromCp936(readBytes(native(path)));
    }
    bool exists(std::string_view path) const { return std::filesystem::exists(native(path)); }

  private:
    TempFolder tmp_;
    platform::files::ScopedDriveTable drives_;
};

// Runs the plan with the hook of the files layer in place.
inline PlanRun runPlanWith(std::string_view programFolder, recovery::PendingPlan plan,
                           platform::files::CommitHook hook) {
    const platform::files::ScopedCommitHook scoped(std::move(hook));
    return runPlan(programFolder, std::move(plan));
}

// A hook that notes the names of the files put in place and removed ("-"),
// in order.
inline platform::files::CommitHook recordCommits(std::vector<std::string>& names) {
    return [&names](platform::files::CommitStep step, const std::string& path) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (step == platform::files::CommitStep::Rename) names.push_back(name);
        if (step == platform::files::CommitStep::Remove) names.push_back("-" + name);
    };
}

// A hook that raises the error at the nth change of that kind on a file of
// that name (1 the first), and lets every other change through.
inline platform::files::CommitHook failAt(platform::files::CommitStep kind, std::string name,
                                          int number, int nth = 1) {
    return [kind, name = std::move(name), number, nth, seen = 0](platform::files::CommitStep step,
                                                                 const std::string& path) mutable {
        if (step != kind || std::filesystem::path(path).filename().string() != name) return;
        if (++seen == nth) platform::raise(number);
    };
}

}  // namespace testsupport
