// A start whose work left waits to read a stored file the start reads itself
// (the catalogue, the mirror disc list) shows one box for that failure: the
// wait's, which says what it means for the work. A command that reads that
// file later tells its own box all the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/startup.h"
#include "software/software_steps.h"
#include "support/harness.h"
#include "support/unreadable_file.h"

namespace {

using testsupport::Harness;

const std::string& Pending = testsupport::PendingRecord;

TEST(PendingStartBoxes, AFileTheWorkCannotReadIsToldOnceAtTheStart) {
    for (const std::string file : {"C:\\zelbrin\\ini.ini", "C:\\zelbrin\\red.ini"}) {
        SCOPED_TRACE(file);
        Harness h;
        if (file.ends_with("red.ini")) h.write("C:\\zelbrin\\ini.ini", "|盘\r\n#b#1#r#\r\n");
        h.write("C:\\zelbrin\\guangpan\\a.wcd", "E:\\\r\n");
        h.write("C:\\zelbrin\\guangpan\\b.wcd", "E:\\\r\n");
        h.write(Pending, "change disc\r\nold=a\r\nnew=b\r\nmake=b.wcd\r\ndrop=a.wcd\r\n");
        const testsupport::UnreadableFile unreadable(h.nativePath(file),
                                                     testsupport::Unreadable::Folder);
        h.ui.answerMsgBox(platform::MsgOK);
        h.start();
        h.ui.verifyAllUsed();
        ASSERT_EQ(h.ui.messages().size(), 1u);
        EXPECT_TRUE(h.ui.messages()[0].starts_with("不能读取文件: " + file)) << h.ui.messages()[0];
        EXPECT_TRUE(h.exists(Pending));
    }
}

TEST(PendingStartBoxes, ACommandReadingAFileTheWorkWaitsToReadTellsItsBox) {
    const std::string classFile = "C:\\zelbrin\\class.ini";
    Harness h;
    h.write("C:\\zelbrin\\software\\A.txt", software_test::recordText("A", "Tools"));
    h.write(Pending, "save software record\r\nname=A\r\ncategory=Tools\r\nmoved=0\r\n");
    const testsupport::UnreadableFile unreadable(h.nativePath(classFile),
                                                 testsupport::Unreadable::Folder);
    h.ui.answerMsgBox(platform::MsgOK);
    h.start();
    ASSERT_EQ(h.ui.messages().size(), 1u);
    ASSERT_TRUE(h.ui.messages()[0].starts_with("不能读取文件: " + classFile)) << h.ui.messages()[0];
    h.ui.clearLog();

    // The category view, then its reload: each reads class.ini and tells it.
    const std::string box = startup::unreadableFileMessage(classFile, unreadable.reason());
    h.form.TabStrip1.userSelect(3);
    h.ui.answerMsgBox(platform::MsgOK, box);
    h.form.softlist.userClick();
    h.ui.answerMsgBox(platform::MsgOK, box);
    h.form.refreshSoft.userClick();
    h.ui.verifyAllUsed();
    EXPECT_EQ(h.ui.messages(), (std::vector<std::string>{box, box}));
    EXPECT_TRUE(h.exists(Pending));
    EXPECT_TRUE(unreadable.unchanged());
}

}  // namespace
