// A record moved to another category whose filing in class.ini fails is put
// back as it was on disk, byte for byte: a record whose lines end in LF
// alone (or CR alone) keeps them, its last line's break too. A rename taken
// back removes only the file it made.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "software/software_steps.h"
#include "support/commit_hooks.h"

using namespace software_test;

namespace {

TEST(RecordTakeBack, ARecordPutBackAfterAFailedSaveKeepsItsBytes) {
    for (const std::string_view lineBreak : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(lineBreak.size());
        const std::string record = recordText("A", "工具\\网络");
        std::string text;
        for (std::size_t at = 0; at < record.size();) {
            const std::size_t end = record.find("\r\n", at);
            text += record.substr(at, end - at);
            text += lineBreak;
            at = end + 2;
        }
        testsupport::Harness h;
        h.write(ClassFile, lines({"==工具", "=网络", "{#$}A", "==游戏"}));
        h.write(recordPath("A"), text);
        const std::string bytes = h.readBytes(recordPath("A"));
        ASSERT_TRUE(bytes.ends_with(lineBreak));
        h.start();
        h.form.TabStrip1.userSelect(SoftwareTab);
        h.form.softlist.userClick();
        h.form.TreeView3.userClickNode(h.form.TreeView3.item("A"));
        h.form.TreeView3.userClickNode(h.form.TreeView3.item("游戏"));
        const platform::files::ScopedCommitHook hook(testsupport::failAt(
            platform::files::CommitStep::Rename, "class.ini", platform::err::DiskFull));
        h.ui.answerMsgBox(platform::MsgYes, "你要保存软件A的修改?");
        h.ui.answerMsgBox(platform::MsgOK, "保存失败！");
        h.form.SaveSoft.userClick();
        h.ui.verifyAllUsed();
        EXPECT_EQ(h.readBytes(recordPath("A")), bytes);
        EXPECT_EQ(h.read(ClassFile), lines({"==工具", "=网络", "{#$}A", "==游戏"}));
        EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    }
}

// A rename cut short before class.ini switched is taken back: the new
// name's file goes only when the rename made it (the record's text with the
// new name); a file of that name the user put there stays, and is told.
TEST(RecordTakeBack, ARenameTakenBackKeepsAFileItDidNotMake) {
    const std::string pending = "C:\\zelbrin\\guangpan\\pending.ini";
    for (const bool made : {true, false}) {
        SCOPED_TRACE(made ? "made by the rename" : "the user's");
        testsupport::Harness h;
        h.write(ClassFile, lines({"==工具", "{#$}A"}));
        h.write(recordPath("A"), recordText("A", "工具"));
        const std::string theirs =
            made ? recordText("B", "工具") : std::string("the user's own\r\n");
        h.write(recordPath("B"), theirs);
        h.write(pending, "rename software record\r\nold=A\r\nnew=B\r\n");
        h.ui.answerMsgBox(platform::MsgOK, "上次没有做完的“修改目录或软件名”已经撤销。" +
                                               (made ? std::string()
                                                     : "\r\n同名的文件不是它做的，留着没有删除：" +
                                                           recordPath("B")));
        h.start();
        h.ui.verifyAllUsed();
        EXPECT_EQ(h.exists(recordPath("B")), !made);
        if (!made) {
            EXPECT_EQ(h.read(recordPath("B")), theirs);
        }
        EXPECT_EQ(h.read(recordPath("A")), recordText("A", "工具"));
        EXPECT_FALSE(h.exists(pending));
    }
}

}  // namespace
