// The program folder of the tests that build a command's plan from values
// and run it without the window: a temporary folder that the drive table
// shows as C: (and E:, a CD drive), holding "C:\zelbrin"; stored files
// written and read by their Windows paths (texts in code page 936, or bytes
// as they are); hooks of the files layer that record or fail its changes
// while a plan runs; and the next start that finishes the work left.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/files/drive_table.h"
#include "platform/files/paths.h"
#include "platform/system/settings_store.h"
#include "platform/text/text.h"
#include "recovery/pending_work.h"
#include "recovery/recovery_state.h"
#include "support/commit_hooks.h"
#include "support/crlf_lines.h"
#include "support/plan_run.h"
#include "support/program_folder.h"
#include "support/temp_folder.h"
#include "support/test_drives.h"

namespace testsupport {

inline constexpr std::string_view PlanProgramFolder = ProgramFolder;

class PlanFolderTest : public ::testing::Test {
  protected:
    // C: and E: holding a disc labelled cdLabel (test_drives.h), and the
    // more drives; the folders "software" and "guangpan" of the program
    // folder made.
    explicit PlanFolderTest(std::string cdLabel = "DATA",
                            std::initializer_list<platform::files::DriveEntry> moreDrives = {})
        : drives_(planDrives(tmp_.path(), std::move(cdLabel), moreDrives)) {
        std::filesystem::create_directories(native(programFile("software")));
        std::filesystem::create_directories(native(programFile("guangpan")));
    }

    // The Windows path of a name below the program folder ("ini.ini",
    // "guangpan\\a.wcd").
    static std::string programFile(std::string_view name) {
        return std::string(PlanProgramFolder) + "\\" + std::string(name);
    }
    // The native path of a Windows path, through the drive table.
    static std::filesystem::path native(std::string_view windowsPath) {
        return platform::files::toNative(windowsPath);
    }

    // Writes the text (UTF-8) in code page 936, creating missing folders.
    static void write(std::string_view windowsPath, std::string_view text) {
        writeBytes(native(windowsPath), platform::text::toCp936(text));
    }
    // The file's text ("" when it cannot be read).
    static std::string read(std::string_view windowsPath) {
        return platform::text::fromCp936(readBytes(native(windowsPath)));
    }
    // The bytes as they are.
    static void writeRaw(std::string_view windowsPath, std::string_view bytes) {
        writeBytes(native(windowsPath), bytes);
    }
    static std::string readRaw(std::string_view windowsPath) {
        return readBytes(native(windowsPath));
    }
    static bool exists(std::string_view windowsPath) {
        return std::filesystem::exists(native(windowsPath));
    }

    // The names in the program's "guangpan", hidden ones included, sorted.
    static std::vector<std::string> guangpan() {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(native(programFile("guangpan"))))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Whether the record of pending work is there.
    static bool pendingLeft() { return exists(PendingRecord); }
    // What the next start does with the record of pending work left: the
    // messages it tells.
    static std::vector<std::string> nextStart() {
        platform::system::MemorySettingsStore settings;
        recovery::RecoveryState nextRun;
        return recovery::dealWithPendingWork(nextRun, PlanProgramFolder, settings, "2024-01-01",
                                             true);
    }

  private:
    static platform::files::DriveTable planDrives(
        const std::filesystem::path& root, std::string cdLabel,
        std::initializer_list<platform::files::DriveEntry> moreDrives) {
        platform::files::DriveTable table = testDrives(root, std::move(cdLabel));
        for (const platform::files::DriveEntry& drive : moreDrives) table.set(drive);
        return table;
    }

    TempFolder tmp_{TempPlace::Memory};
    platform::files::ScopedDriveTable drives_;
};

// Runs the plan with the hook of the files layer in place.
inline PlanRun runPlanWith(std::string_view programFolder, recovery::PendingPlan plan,
                           platform::files::CommitHook hook) {
    const platform::files::ScopedCommitHook scoped(std::move(hook));
    return runPlan(programFolder, std::move(plan));
}

}  // namespace testsupport
