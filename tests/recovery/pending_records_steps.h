// The stored files of the tables of records left for the start: written by
// their native names below the harness's drive C:, each as written, and
// checked unchanged after a record is set aside.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/ui/ui.h"
#include "support/harness.h"

namespace pending_records_test {

inline const std::string& Pending = testsupport::PendingRecord;
// The name a record set aside on the harness's date takes.
inline const std::string SetAside = "C:\\zelbrin\\guangpan\\pending-2024-5-6.bad";

// Native names below drive C: and their bytes.
using StoredFiles = std::map<std::string, std::string>;

inline void writeStored(testsupport::Harness& h, const StoredFiles& stored) {
    for (const auto& [name, bytes] : stored) {
        const std::filesystem::path path = std::filesystem::path(h.nativePath("C:\\")) / name;
        std::filesystem::create_directories(path.parent_path());
        testsupport::writeBytes(path, bytes);
    }
}

inline void expectStoredUnchanged(const testsupport::Harness& h, const StoredFiles& stored) {
    for (const auto& [name, bytes] : stored) {
        const std::filesystem::path path = std::filesystem::path(h.nativePath("C:\\")) / name;
        ASSERT_TRUE(std::filesystem::exists(path)) << name;
        EXPECT_EQ(testsupport::readBytes(path), bytes) << name;
    }
}

// A start on the stored files with record left: one box that names the
// record's new name, the record set aside as it was, every stored file
// untouched.
inline void expectStartSetsAsideUntouched(testsupport::Harness& h, const StoredFiles& stored,
                                          const std::string& record) {
    writeStored(h, stored);
    h.writeBytes(Pending, record);
    h.ui.answerMsgBox(platform::MsgOK);
    h.start();
    h.ui.verifyAllUsed();
    ASSERT_EQ(h.ui.messages().size(), 1u);
    EXPECT_NE(h.ui.messages().front().find(SetAside), std::string::npos) << h.ui.messages().front();
    EXPECT_FALSE(h.exists(Pending));
    EXPECT_EQ(h.readBytes(SetAside), record);
    expectStoredUnchanged(h, stored);
}

}  // namespace pending_records_test
