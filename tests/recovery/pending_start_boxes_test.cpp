// A start whose work left waits to read a stored file the start reads itself
// (the catalogue, the mirror disc list) shows one box for that failure: the
// wait's, which says what it means for the work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
