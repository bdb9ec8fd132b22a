// The machine of the software commands' plan tests, without the window: a
// temporary folder that the drive table shows as C:, with the program folder
// C:\zelbrin, its software and index folders, class.ini and record files
// written through the formats, and the record of pending work looked at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/drive_table.h"
#include "platform/system/settings_store.h"
#include "platform/text/text.h"
#include "recovery/pending_work.h"
#include "recovery/recovery_state.h"
#include "software/class_file.h"
#include "software/record_file.h"
#include "software/record_texts.h"
#include "support/temp_folder.h"
#include "support/test_drives.h"

namespace software_test {

inline constexpr const char* Folder = "C:\\zelbrin";

// A record's file as the formats store it (code page 936).
inline std::string storedRecord(const software::RecordValues& values) {
    return platform::text::toCp936(software::formatRecordText(values));
}

class PlanFixture : public ::testing::Test {
  protected:
    PlanFixture()
        : tmp_(testsupport::TempPlace::Memory),
          drives_(testsupport::testDrives(tmp_.path(), "CD")) {
        std::filesystem::create_directories(native("software"));
        std::filesystem::create_directories(native("guangpan"));
    }

    // The native path of a name in the program folder.
    std::filesystem::path native(const std::string& name) const {
        return tmp_.path() / "c" / "zelbrin" / name;
    }
    std::filesystem::path recordNative(const std::string& name) const {
        return native("software") / (name + ".txt");
    }

    void writeClass(const std::string& text) { software::writeClassText(Folder, text); }
    std::string classText() const { return software::readClassText(Folder); }
    void writeRecord(const software::RecordValues& values) {
        software::writeRecordFile(Folder, values[software::NameField], values);
    }
    std::string recordBytes(const std::string& name) const {
        return testsupport::readBytes(recordNative(name));
    }
    bool pendingLeft() const { return std::filesystem::exists(native("guangpan/pending.ini")); }

    // What the next start does with the record of pending work left: the
    // messages it tells.
    std::vector<std::string> nextStart() {
        platform::system::MemorySettingsStore settings;
        recovery::RecoveryState nextRun;
        return recovery::dealWithPendingWork(nextRun, Folder, settings, "2024-01-01", true);
    }

    testsupport::TempFolder tmp_;
    platform::files::ScopedDriveTable drives_;
};

}  // namespace software_test
