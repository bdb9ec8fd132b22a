// Renaming a software record in the tree (修改目录或软件名) as the tests that
// cut it short or fail it drive it, and the next start that must leave the
// record's file and class.ini naming the record alike (both the old name or
// both the new), one file, no temporary or pending file, a rename it
// finished or took back told once.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recovery/pending_work.h"
#include "software/software_steps.h"
#include "support/fail_points.h"
#include "support/harness.h"

namespace record_rename_test {

using namespace software_test;

inline const std::string OldClasses = lines({"==工具", "=网络", "{#$}A", "下载", "==游戏"});
inline const std::string NewClasses = lines({"==工具", "=网络", "{#$}B", "下载", "==游戏"});
inline const std::string Record = recordText("A", "工具\\网络");
// The renamed record's file: its name line gives the new name.
inline const std::string Renamed = recordText("B", "工具\\网络");
inline constexpr const char* Caption = "修改目录或软件名";

inline void prepare(testsupport::Harness& h) {
    h.write(ClassFile, OldClasses);
    h.write(recordPath("A"), Record);
    h.start();
    h.form.TabStrip1.userSelect(SoftwareTab);
    h.form.softlist.userClick();
}

// 修改目录或软件名 on the record A, the edit ended with "B".
inline void rename(testsupport::Harness& h) {
    h.form.TreeView3.userClickNode(h.form.TreeView3.item("A"));
    h.ui.choosePopup("ChangeSoftName");
    h.form.TreeView3.userMouseDown(platform::RightButton, 0, 100, 100);
    h.form.TreeView3.userEndLabelEdit(std::string("B"));
}

struct States {
    int old = 0, renamed = 0, told = 0;
};

// The next start on the files h left: one name for the record everywhere.
inline void expectOneNameAfterNextStart(testsupport::Harness& h, States& states) {
    const bool both = h.exists(recordPath("A")) && h.exists(recordPath("B"));
    const bool switched = h.read(ClassFile) == NewClasses;
    testsupport::ageTempFiles(h, "C:\\zelbrin\\guangpan");
    testsupport::ageTempFiles(h, "C:\\zelbrin\\software");
    testsupport::Harness next(h, testsupport::Harness::NextStart);
    if (both) next.ui.answerMsgBox(platform::MsgOK, recovery::pendingWorkReport(Caption, switched));
    next.start();
    next.ui.verifyAllUsed();
    states.told += both ? 1 : 0;
    if (next.read(ClassFile) == NewClasses) {
        ++states.renamed;
        EXPECT_FALSE(next.exists(recordPath("A")));
        EXPECT_EQ(next.read(recordPath("B")), Renamed);
    } else {
        ++states.old;
        EXPECT_EQ(next.read(ClassFile), OldClasses);
        EXPECT_FALSE(next.exists(recordPath("B")));
        EXPECT_EQ(next.read(recordPath("A")), Record);
    }
    EXPECT_FALSE(next.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin\\guangpan"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin\\software"));
    // The tree of the next start shows the record by the name its file has.
    next.form.TabStrip1.userSelect(SoftwareTab);
    next.form.softlist.userClick();
    EXPECT_NE(next.form.TreeView3.find(next.exists(recordPath("B")) ? "B" : "A"), nullptr);
}

}  // namespace record_rename_test
