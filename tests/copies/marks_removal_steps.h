// 删除光盘上的所有“钩”及映象文件的路径 on the Photos disc as the tests that
// cut it short or fail it drive it, and the next start that must leave the
// index and the mirror disc list agreeing (marks and the disc's line, or
// neither), telling once a removal it finished.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "copies/mirror_page_steps.h"
#include "discpage/index_edits.h"
#include "recovery/pending_work.h"
#include "support/fail_points.h"
#include "support/harness.h"

namespace marks_removal_test {

using namespace mirror_page_test;

inline constexpr const char* CopiesStay =
    "如果在硬盘上的映象文件不需要，请在资源管理器里删除！否则将不能再次建立映象文件。";
inline const std::string Told =
    recovery::pendingWorkReport("删除光盘上的所有“钩”及映象文件的路径", true);
inline const std::string ListAfter = "[003]Photos2\r\nOther\r\n";

inline void prepare(testsupport::Harness& h) {
    h.write(indexPath(Photos), lines(PhotosIndex));
    h.write("C:\\zelbrin\\ini.ini", Catalogue);
    h.write(MirrorList, MirrorListText);
    h.start();
    h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
    h.form.TreeView1.userClickNode(node(h.form.TreeView1, Photos));
}

inline void removeAll(testsupport::Harness& h) {
    h.ui.answerMsgBox(platform::MsgOK, CopiesStay);
    h.form.deleteAllred_Click();
}

inline std::string cleared() { return discpage::removeTicksAndMirrors(lines(PhotosIndex)); }

struct States {
    int old = 0, cleared = 0, told = 0;
};

inline void expectAgreeingAfterNextStart(testsupport::Harness& h, States& states) {
    const bool leftBehind =
        h.read(indexPath(Photos)) == cleared() && h.read(MirrorList) == MirrorListText;
    testsupport::ageAllTempFiles(h);
    testsupport::Harness next(h, testsupport::Harness::NextStart);
    if (leftBehind) next.ui.answerMsgBox(platform::MsgOK, Told);
    next.start();
    next.ui.verifyAllUsed();
    states.told += leftBehind ? 1 : 0;
    if (next.read(indexPath(Photos)) == cleared()) {
        ++states.cleared;
        EXPECT_EQ(next.read(MirrorList), ListAfter);
    } else {
        ++states.old;
        EXPECT_EQ(next.read(indexPath(Photos)), lines(PhotosIndex));
        EXPECT_EQ(next.read(MirrorList), MirrorListText);
    }
    EXPECT_FALSE(next.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin\\guangpan"));
}

}  // namespace marks_removal_test
