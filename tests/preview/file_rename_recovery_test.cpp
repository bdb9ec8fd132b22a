// Renaming a previewed hard-disk file after the selected text with a full
// disk or an I/O error at each of its changes: told once, never taken back,
// and the file and its line under one name after the next start; a line
// that waits for room is renamed once there is room (the kill sweeps are in
// the kill table, tests/kills).
#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "preview/file_rename_steps.h"
#include "support/fail_points.h"

using namespace file_rename_test;

namespace {

TEST(FileRenameRecovery, AFullDiskOrAnIoErrorAtEachChangeIsToldOnceAndNeverTakenBack) {
    testsupport::failAtEveryChange(
        13, prepare, [](testsupport::Harness& h) { h.form.AlterFilename_Click(); }, 0,
        [](testsupport::Harness& h, const testsupport::FailedChange& failure) {
            // Before the rename nothing changed; after it, it stays.
            if (failure.toldByCommand() && failure.step <= 6) {
                EXPECT_EQ(h.read(Old), "甲乙");
                EXPECT_EQ(h.read(Index), OldIndex);
            } else {
                EXPECT_EQ(h.read(New), "甲乙");
            }
            expectOneNameAfterNextStart(h);
        });
}

// A full disk or an I/O error before the file is renamed (at the record of
// pending work, or at the rename itself) is told with the file that could
// not be written and why; nothing changes.
TEST(FileRenameRecovery, AWriteThatFailsBeforeTheRenameNamesItsFileAndTheReason) {
    struct Case {
        int step;  // the failing change
        const char* what;
        std::string file;
    };
    const std::string& pending = testsupport::PendingRecord;
    const Case cases[] = {
        {1, "the record's temporary file", pending},
        {2, "the record's writing", pending},
        {3, "the record's data sync", pending},
        {4, "the record put in place", pending},
        {6, "the file's rename", New},
    };
    for (const int number : {platform::err::DiskFull, platform::err::DeviceIO}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " failing with " + std::to_string(number));
            testsupport::Harness h;
            prepare(h);
            h.ui.clearLog();
            h.ui.answerMsgBox(platform::MsgOK,
                              "不能保存文件: " + c.file + platform::errorText(number));
            {
                testsupport::FailAtChange fail(c.step, number);
                h.form.AlterFilename.userClick();
                EXPECT_TRUE(fail.failed);
            }
            h.ui.verifyAllUsed();
            EXPECT_EQ(h.ui.messages().size(), 1u);
            EXPECT_EQ(h.read(Old), "甲乙");
            EXPECT_FALSE(h.exists(New));
            EXPECT_EQ(h.read(Index), OldIndex);
            EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
        }
    }
}

// On a full disk the file is renamed and its line cannot follow: told once
// with the file and why; the next click, the disk still full, says nothing
// more and keeps the record; once there is room the next click finishes it
// and says so.
TEST(FileRenameRecovery, OnAFullDiskTheLineWaitsAndIsRenamedOnceThereIsRoom) {
    testsupport::Harness h;
    prepare(h);
    bool full = true;
    const platform::files::ScopedCommitHook hook([&](platform::files::CommitStep step,
                                                     const std::string& path) {
        if (full && step == platform::files::CommitStep::Rename && path.ends_with("/docs_hard.wcd"))
            platform::raise(platform::err::DiskFull);
    });
    h.ui.answerMsgBox(platform::MsgOK, "不能保存文件: " + Index +
                                           platform::errorText(platform::err::DiskFull) +
                                           "\r\n“按选中的文字给文件改名”还没有做完，"
                                           "将在下次启动时完成。");
    h.form.AlterFilename_Click();
    h.ui.verifyAllUsed();
    EXPECT_TRUE(h.exists(New));
    EXPECT_EQ(h.read(Index), OldIndex);
    h.form.TabStrip1.userSelect(1);
    h.ui.verifyAllUsed();
    EXPECT_TRUE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    full = false;
    h.ui.answerMsgBox(platform::MsgOK, Told);
    h.form.TabStrip1.userSelect(DiscTab);
    h.ui.verifyAllUsed();
    EXPECT_EQ(h.read(Index), NewIndex);
    EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
}

}  // namespace
