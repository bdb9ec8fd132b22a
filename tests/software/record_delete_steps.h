// Deleting a software record in the tree (删除目录或软件) as the tests that cut
// it short or fail it drive it, and the next start that must leave the
// record there and filed, or gone with its file (never its file filed
// nowhere), a deletion it finished told once.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recovery/pending_work.h"
#include "software/software_steps.h"
#include "support/fail_points.h"
#include "support/harness.h"

namespace record_delete_test {

using namespace software_test;

inline const std::string OldClasses = lines({"==工具", "=网络", "{#$}A", "{#$}B", "==游戏"});
inline const std::string NewClasses = lines({"==工具", "=网络", "{#$}B", "==游戏"});
inline const std::string Told = recovery::pendingWorkReport("删除目录或软件", true);

inline void prepare(testsupport::Harness& h) {
    h.write(ClassFile, OldClasses);
    h.write(recordPath("A"), recordText("A", "工具\\网络"));
    h.write(recordPath("B"), recordText("B", "工具\\网络"));
    h.start();
    h.form.TabStrip1.userSelect(SoftwareTab);
    h.form.softlist.userClick();
}

// 删除目录或软件 on the record A, confirmed.
inline void remove(testsupport::Harness& h) {
    h.form.TreeView3.userClickNode(h.form.TreeView3.item("A"));
    h.ui.answerMsgBox(platform::MsgYes, "确实要删除软件[A]吗?");
    h.ui.choosePopup("deleteSoftN");
    h.form.TreeView3.userMouseDown(platform::RightButton, 0, 100, 100);
}

inline bool switchedWithFileLeft(const testsupport::Harness& h) {
    return h.read(ClassFile) == NewClasses && h.exists(recordPath("A"));
}

struct States {
    int old = 0, deleted = 0, told = 0;
};

inline void expectOldOrNewAfterNextStart(testsupport::Harness& h, States& states) {
    const bool leftBehind = switchedWithFileLeft(h);
    testsupport::ageTempFiles(h, "C:\\zelbrin\\guangpan");
    testsupport::ageTempFiles(h, "C:\\zelbrin");
    testsupport::Harness next(h, testsupport::Harness::NextStart);
    if (leftBehind) next.ui.answerMsgBox(platform::MsgOK, Told);
    next.start();
    next.ui.verifyAllUsed();
    states.told += leftBehind ? 1 : 0;
    if (next.read(ClassFile) == NewClasses) {
        ++states.deleted;
        EXPECT_FALSE(next.exists(recordPath("A")));
    } else {
        ++states.old;
        EXPECT_EQ(next.read(ClassFile), OldClasses);
        EXPECT_EQ(next.read(recordPath("A")), recordText("A", "工具\\网络"));
    }
    EXPECT_EQ(next.read(recordPath("B")), recordText("B", "工具\\网络"));
    EXPECT_FALSE(next.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin\\guangpan"));
}

}  // namespace record_delete_test
