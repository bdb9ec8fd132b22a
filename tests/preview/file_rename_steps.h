// Renaming a previewed hard-disk file after the selected text (按选中的文字给
// 文件改名) as the tests that cut it short or fail it drive it, and the next
// start that must leave the file and its index line under the same name
// (old or new), no temporary or pending file, a line left behind renamed
// and told once.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "discpage/disc_page_steps.h"
#include "recovery/pending_work.h"
#include "support/fail_points.h"
#include "support/harness.h"

namespace file_rename_test {

using namespace disc_page_test;

inline const std::string Old = "C:\\data\\docs\\a.txt";
inline const std::string New = "C:\\data\\docs\\报告.txt";
inline const std::string Index = indexPath("docs_hard");
inline const std::string OldIndex =
    lines({"C:\\data\\docs\\a.txt[4]($)", "C:\\data\\docs\\b.txt[1]"});
inline const std::string NewIndex =
    lines({"C:\\data\\docs\\报告.txt[4]($)", "C:\\data\\docs\\b.txt[1]"});
inline const std::string Told = recovery::pendingWorkReport("按选中的文字给文件改名", true);
inline const std::string NotRenamed =
    "上次没有做完的“按选中的文字给文件改名”没有做完：" + Old + "没有改名，目录里也仍是原来的名字。";

// The file a.txt of docs_hard previewed with "报告" selected.
inline void prepare(testsupport::Harness& h) {
    h.write(Index, OldIndex);
    h.write("C:\\zelbrin\\ini.ini", "|文档\r\n#docs_hard#9#文档#\r\n");
    h.write(Old, "甲乙");
    h.start();
    Form1& f = h.form;
    f.TabStrip1.userSelect(DiscTab);
    f.TreeView1.userClickNode(node(f.TreeView1, "docs_hard"));
    f.TreeView1.userClickNode(node(f.TreeView1, "docs_hard\\docs"));
    f.ListView1.userClickItem(row(f, "a"));
    f.WebBrowser1.navigate("file://" + Old);
    f.WebBrowser1.setVisible(true);
    f.WebBrowser1.userSelect("报告");
}

inline bool renamedFileOldLine(const testsupport::Harness& h) {
    return h.exists(New) && h.read(Index) == OldIndex;
}

// told: what a start before told already (a settled record it could not
// remove is not told again).
inline void expectOneNameAfterNextStart(testsupport::Harness& h,
                                        const std::vector<std::string>& told = {}) {
    const bool lineLeftBehind = renamedFileOldLine(h);
    const bool notRenamed = h.exists(Old) && h.exists("C:\\zelbrin\\guangpan\\pending.ini") &&
                            std::ranges::find(told, NotRenamed) == told.end();
    testsupport::ageTempFiles(h, "C:\\zelbrin\\guangpan");
    testsupport::Harness next(h, testsupport::Harness::NextStart);
    if (lineLeftBehind) next.ui.answerMsgBox(platform::MsgOK, Told);
    if (notRenamed) next.ui.answerMsgBox(platform::MsgOK, NotRenamed);
    next.start();
    next.ui.verifyAllUsed();
    const bool renamed = next.exists(New);
    EXPECT_NE(renamed, next.exists(Old));
    EXPECT_EQ(next.read(renamed ? New : Old), "甲乙");
    EXPECT_EQ(next.read(Index), renamed ? NewIndex : OldIndex);
    EXPECT_FALSE(next.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin\\guangpan"));
}

}  // namespace file_rename_test
