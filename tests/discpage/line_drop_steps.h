// Dropping a hard-disk file with its line (从目录文件中删除这个文件) as the
// tests that cut it short or fail it drive it, and the next start that must
// leave the file and its line together (both there, or both gone), no
// temporary or pending file, telling once when it dropped a line left
// behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "discpage/disc_page_steps.h"
#include "recovery/pending_work.h"
#include "support/fail_points.h"
#include "support/harness.h"

namespace line_drop_test {

using namespace disc_page_test;

inline const std::string File = "C:\\music\\pop\\live\\a.mp3";
inline const std::string& Pending = testsupport::PendingRecord;
inline const std::string Told = recovery::pendingWorkReport("从目录文件中删除这个文件", true);
inline const std::string NotDone =
    "上次没有做完的“从目录文件中删除这个文件”没有做完：" + File + "仍在硬盘上，也仍在目录里。";

inline std::string droppedIndex() {
    std::vector<std::string_view> expected = PopIndex;
    expected.erase(expected.begin() + 5);
    return lines(expected);
}

// The machine with the pop folder's a.mp3 selected in the file list: the
// disc's index and the file (Windows path of the machine).
inline void prepareWith(testsupport::Harness& h, const std::string& index,
                        const std::string& file) {
    h.write(indexPath(Pop), index);
    h.write("C:\\zelbrin\\ini.ini", Catalogue);
    h.write(file, "x");
    h.start();
    h.form.TabStrip1.userSelect(DiscTab);
    h.form.TreeView1.userClickNode(node(h.form.TreeView1, "pop_hard"));
    h.form.TreeView1.userClickNode(node(h.form.TreeView1, "pop_hard\\pop\\live"));
    h.form.ListView1.setSelectedItem(&row(h.form, "a"));
}

inline void prepare(testsupport::Harness& h) { prepareWith(h, lines(PopIndex), File); }

// The command, the user saying yes to the question that names the file.
inline void dropFile(testsupport::Harness& h, const std::string& file) {
    h.ui.answerMsgBox(platform::MsgYes, "确实要删除 " + file + " 文件吗？");
    h.form.DeleteFromMulu_Click();
}

inline void drop(testsupport::Harness& h) { dropFile(h, File); }

// Killed after the file's delete, before its line went.
inline bool lineLeftBehind(const testsupport::Harness& h) {
    return !h.exists(File) && h.read(indexPath(Pop)) == lines(PopIndex);
}

// The next start on the files h left: the file and its line agree, nothing
// is left over, a line left behind is dropped and told once, and a file
// never deleted is told to be still there.
// told: what a start before told already (a settled record it could not
// remove is not told again).
inline void expectWholeAfterNextStart(testsupport::Harness& h,
                                      const std::vector<std::string>& told = {}) {
    const bool leftBehind = lineLeftBehind(h);
    const bool fileKept =
        h.exists(File) && h.exists(Pending) && std::ranges::find(told, NotDone) == told.end();
    testsupport::ageTempFiles(h, "C:\\zelbrin\\guangpan");
    testsupport::Harness next(h, testsupport::Harness::NextStart);
    if (leftBehind) next.ui.answerMsgBox(platform::MsgOK, Told);
    if (fileKept) next.ui.answerMsgBox(platform::MsgOK, NotDone);
    next.start();
    next.ui.verifyAllUsed();
    if (next.exists(File)) {
        EXPECT_EQ(next.read(File), "x");
        EXPECT_EQ(next.read(indexPath(Pop)), lines(PopIndex));
    } else {
        EXPECT_EQ(next.read(indexPath(Pop)), droppedIndex());
    }
    EXPECT_FALSE(next.exists(Pending));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin\\guangpan"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\music\\pop\\live"));
}

}  // namespace line_drop_test
