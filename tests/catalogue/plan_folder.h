// A program folder on C: for the tests that build a catalogue command's plan
// from values and run it without the window: its stored texts (code page
// 936) written and read by their names below the folder, the names in
// "guangpan", and runs of a plan whose changes are recorded or failed by the
// name they change.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/files/drive_table.h"
#include "platform/text/text.h"
#include "recovery/pending_runner.h"
#include "support/plan_run.h"
#include "support/temp_folder.h"
#include "support/test_drives.h"

namespace catalogue_test {

inline constexpr std::string_view PlanProgramFolder = "C:\\zelbrin";

class PlanFolderTest : public ::testing::Test {
  protected:
    PlanFolderTest() : drives_(testsupport::testDrives(tmp_.path(), "DATA")) {}

    // A name below the program folder ("ini.ini", "guangpan/a.wcd").
    std::filesystem::path native(const std::string& name) const {
        return tmp_.path() / "c" / "zelbrin" / name;
    }
    void write(const std::string& name, std::string_view text) const {
        testsupport::writeBytes(native(name), platform::text::toCp936(text));
    }
    std::string read(const std::string& name) const {
        return platform::text::fromCp936(testsupport::readBytes(native(name)));
    }
    // The names in "guangpan", sorted.
    std::vector<std::string> guangpan() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(native("guangpan")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs the plan, recording the name of each file written, linked ("+")
    // or removed ("-"), in the order the names take effect.
    static testsupport::PlanRun runRecorded(recovery::PendingPlan plan,
                                            std::vector<std::string>& commits) {
        using platform::files::CommitStep;
        const platform::files::ScopedCommitHook hook(
            [&commits](CommitStep step, const std::string& path) {
                const std::string name = std::filesystem::path(path).filename().string();
                if (step == CommitStep::Rename) commits.push_back(name);
                if (step == CommitStep::Link) commits.push_back("+" + name);
                if (step == CommitStep::Remove) commits.push_back("-" + name);
            });
        return testsupport::runPlan(PlanProgramFolder, std::move(plan));
    }
    // Runs the plan with the write or link of the file of that name failing
    // for want of permission; failed: whether it was tried.
    static testsupport::PlanRun runFailing(recovery::PendingPlan plan, std::string_view name,
                                           bool& failed) {
        using platform::files::CommitStep;
        const platform::files::ScopedCommitHook hook(
            [name, &failed](CommitStep step, const std::string& path) {
                if ((step == CommitStep::Rename || step == CommitStep::Link) &&
                    std::filesystem::path(path).filename() == name) {
                    failed = true;
                    platform::raise(platform::err::PermissionDenied);
                }
            });
        return testsupport::runPlan(PlanProgramFolder, std::move(plan));
    }

  private:
    testsupport::TempFolder tmp_;
    platform::files::ScopedDriveTable drives_;
};

}  // namespace catalogue_test
