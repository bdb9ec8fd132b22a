// 删除光盘上的所有“钩”及映象文件的路径 with a mirror disc list that cannot be
// written: told with the file and why, and finished at the next start (the
// kill sweeps are in the kill table, tests/kills).
#include <gtest/gtest.h>

#include <string>

#include "copies/marks_removal_steps.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "support/commit_hooks.h"

using namespace marks_removal_test;

namespace {

// red.ini that cannot be written (a full disk at its rename): told with the
// file and why; the next start takes the disc out of it.
TEST(MarksRemovalRecovery, AMirrorListThatCannotBeWrittenIsToldAndFinishedAtTheNextStart) {
    testsupport::Harness h;
    prepare(h);
    {
        const platform::files::ScopedCommitHook hook(testsupport::failAt(
            platform::files::CommitStep::Rename, "red.ini", platform::err::DiskFull));
        h.ui.answerMsgBox(platform::MsgOK,
                          "不能保存文件: C:\\zelbrin\\red.ini" +
                              platform::errorText(platform::err::DiskFull) +
                              "\r\n“删除光盘上的所有“钩”及映象文件的路径”还没有做完，"
                              "将在下次启动时完成。");
        h.form.deleteAllred_Click();
    }
    h.ui.verifyAllUsed();
    EXPECT_EQ(h.read(indexPath(Photos)), cleared());
    EXPECT_EQ(h.read(MirrorList), MirrorListText);
    States states;
    expectAgreeingAfterNextStart(h, states);
    EXPECT_EQ(states.told, 1);
}

}  // namespace
