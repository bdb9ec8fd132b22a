// 删除硬盘上对应的映象文件 on a.jpg of the Photos disc (mirror_page_steps.h)
// as the tests that cut it short or fail it drive it, and the next start that
// must leave the copy, its index line and size.ini all old or all new,
// telling once a deletion it finished.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "copies/mirror_page_steps.h"
#include "platform/files/confined.h"
#include "platform/ui/ui.h"
#include "recovery/pending_work.h"
#include "support/committed_temp_files.h"
#include "support/harness.h"

namespace copy_deletion_test {

using namespace mirror_page_test;

inline const std::string Told = recovery::pendingWorkReport("删除硬盘上对应的映象文件", true);
inline const std::string ACopy = copyPath("docs\\img\\a.jpg");
// The index once a.jpg's line no longer names its copy (it stays ticked).
inline std::string indexAfter() { return photosWith(6, "E:\\docs\\img\\a.jpg[800]($)"); }
inline constexpr std::string_view SizeBefore = " 5000\r\n";
inline constexpr std::string_view SizeAfter = " 4200\r\n";

// The Photos disc with its copies, the mirror disc list and a total of 5000
// bytes, started, the folder of a.jpg listed; the copy folder recorded as a
// copy run records it.
inline void prepare(testsupport::Harness& h) {
    h.write(indexPath(Photos), lines(PhotosIndex));
    h.write("C:\\zelbrin\\ini.ini", Catalogue);
    h.write(MirrorList, MirrorListText);
    h.write(SizeFile, SizeBefore);
    for (std::string_view c : Copies) h.write(copyPath(c), std::string(c));
    copies::recordMirrorFolder(h.settings,
                               platform::files::ConfinedRoot::open(CopyFolder).resolvedPath());
    h.start();
    h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
    h.form.TreeView1.userClickNode(node(h.form.TreeView1, Photos));
    h.form.TreeView1.userClickNode(node(h.form.TreeView1, Img));
}

// Right-click on a.jpg's row, choose the item and confirm the question.
inline void deleteA(testsupport::Harness& h) {
    h.ui.answerMsgBox(platform::MsgOK, "确实要删除 {" + ACopy + "} 文件吗？");
    h.ui.choosePopup("DeleteCopyFile");
    h.form.ListView1.userMouseDown(platform::RightButton, 0, 100, 100, &row(h.form, "a"));
}

struct States {
    int old = 0, deleted = 0, told = 0;
};

// The next start with room: the index, the copy and size.ini all old or all
// new; told once when it had something left to do; no record or temporary
// file left, and the other copies untouched.
inline void expectAllOldOrAllNewAfterNextStart(testsupport::Harness& h, States& states) {
    const bool switched = h.read(indexPath(Photos)) == indexAfter();
    const bool leftToDo =
        switched && (h.exists(ACopy) || h.readBytes(SizeFile) == std::string(SizeBefore));
    testsupport::ageAllTempFiles(h);
    testsupport::Harness next(h, testsupport::Harness::NextStart);
    if (leftToDo) next.ui.answerMsgBox(platform::MsgOK, Told);
    next.start();
    next.ui.verifyAllUsed();
    states.told += leftToDo ? 1 : 0;
    if (next.read(indexPath(Photos)) == indexAfter()) {
        ++states.deleted;
        EXPECT_FALSE(next.exists(ACopy));
        EXPECT_EQ(next.readBytes(SizeFile), SizeAfter);
    } else {
        ++states.old;
        EXPECT_EQ(next.read(indexPath(Photos)), lines(PhotosIndex));
        EXPECT_EQ(next.read(ACopy), "docs\\img\\a.jpg");
        EXPECT_EQ(next.readBytes(SizeFile), SizeBefore);
    }
    for (std::string_view c : Copies) {
        if (copyPath(c) != ACopy) {
            EXPECT_EQ(next.read(copyPath(c)), std::string(c));
        }
    }
    EXPECT_EQ(next.read(MirrorList), MirrorListText);
    EXPECT_FALSE(next.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin\\guangpan"));
    EXPECT_EQ(next.form.AllSize, next.readBytes(SizeFile) == SizeAfter ? 4200 : 5000);
}

}  // namespace copy_deletion_test
