// Renaming a software record in the tree with a full disk or an I/O error
// at each of its changes: told, one name after the next start; and the whole
// rename (the kill sweeps are in the kill table, tests/kills).
#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "software/record_rename_steps.h"
#include "support/fail_points.h"

using namespace record_rename_test;

namespace {

// A full disk or an I/O error at each change: one message naming the file
// and the reason (never a runtime error box), the old name everywhere when
// class.ini did not switch, and one name after the next start.
TEST(RecordRenameFailing, AFullDiskOrAnIoErrorAtEachChangeIsToldAndLeavesOneName) {
    using platform::files::CommitStep;
    States states;
    for (const int number : {platform::err::DiskFull, platform::err::DeviceIO}) {
        for (int step = 1; step <= 17; ++step) {
            SCOPED_TRACE(std::to_string(number) + " at change " + std::to_string(step));
            testsupport::Harness h;
            prepare(h);
            {
                const testsupport::FailAtChange fail(
                    step, number, testsupport::Tries::Once,
                    [&](const testsupport::FailAtChange& c) {
                        // Silent: a folder sync (tried again)
                        // and the record's removal.
                        if (c.kind == CommitStep::SyncFolder ||
                            (c.kind == CommitStep::Remove && c.path.ends_with("/pending.ini")))
                            return;
                        h.ui.answerMsgBox(platform::MsgOK);
                    });
                rename(h);
            }
            h.ui.verifyAllUsed();
            for (const std::string& message : h.ui.messages())
                EXPECT_EQ(message.find("运行时错误"), std::string::npos) << message;
            if (h.read(ClassFile) == OldClasses) {
                EXPECT_NE(h.form.TreeView3.find("A"), nullptr);
            }
            expectOneNameAfterNextStart(h, states);
        }
    }
}

// The whole rename: the new file name, class.ini, nothing left over.
TEST(RecordRenameRecovery, TheWholeRenameLeavesOneFile) {
    testsupport::Harness h;
    prepare(h);
    rename(h);
    h.ui.verifyAllUsed();
    EXPECT_EQ(h.read(ClassFile), NewClasses);
    EXPECT_EQ(h.read(recordPath("B")), Renamed);
    EXPECT_FALSE(h.exists(recordPath("A")));
    EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_NE(h.form.TreeView3.find("B"), nullptr);
}

}  // namespace
