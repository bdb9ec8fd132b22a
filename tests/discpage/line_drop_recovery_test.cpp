// Dropping a hard-disk file with its line, failing at each of its changes,
// and with its disk away at the next start: the file and its line stay
// together and every failure is told once (the kill sweeps are in the kill
// table, tests/kills).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "discpage/line_drop_steps.h"
#include "support/drive_away.h"
#include "support/fail_points.h"
#include "support/kill_points.h"

using namespace line_drop_test;

namespace {

TEST(LineDropRecovery, AFullDiskOrAnIoErrorAtEachChangeIsToldOnceAndNothingIsLost) {
    testsupport::failAtEveryChange(
        17, prepare, drop, 1,
        [](testsupport::Harness& h, const testsupport::FailedChange& failure) {
            // Before the delete: the file and its line as they were.
            if (failure.toldByCommand() && failure.step <= 6) {
                EXPECT_EQ(h.read(File), "x");
                EXPECT_EQ(h.read(indexPath(Pop)), lines(PopIndex));
            }
            expectWholeAfterNextStart(h);
        });
}

}  // namespace

namespace {

// The pop folder on D:, an external disk (a folder of the machine).
const std::string OnD = "D:\\music\\pop\\live\\a.mp3";
const std::string DiskFolder = "C:\\disk";
const std::string Caption = "从目录文件中删除这个文件";

std::vector<std::string> popIndexOnD() {
    std::vector<std::string> out;
    for (const std::string_view line : PopIndex) out.push_back("D:" + std::string(line.substr(2)));
    return out;
}

std::string indexOnD(bool dropped) {
    std::vector<std::string> ls = popIndexOnD();
    if (dropped) ls.erase(ls.begin() + 5);
    std::string out;
    for (const std::string& l : ls) out += l + "\r\n";
    return out;
}

void prepareOnD(testsupport::Harness& h) {
    h.drives().set({.name = "D:", .folder = h.nativePath(DiskFolder)});
    prepareWith(h, indexOnD(false), DiskFolder + "\\music\\pop\\live\\a.mp3");
}

// A drop cut short at each of its changes, its disk away at the next start
// (its drive no longer in the table, or the drive's folder missing). A
// record that says the file is gone drops the line at once. Otherwise the
// start says the file cannot be looked at and that the work goes on once
// the drive is back; a command is refused with the drive named and asked
// whether to give the work up (no: it waits); with the disk back, the next
// event drops the line of a file gone, or tells that the file is still there
// and still listed.
TEST(LineDropRecovery, ADriveAwayAtTheNextStartIsNamedAndTheWorkEndsWhenItIsBack) {
    const std::vector<testsupport::DriveAway> cases = testsupport::driveDAwayCases(DiskFolder);
    const std::string file = DiskFolder + "\\music\\pop\\live\\a.mp3";
    const auto [waits, refused] = testsupport::driveDAwayTexts(Caption, OnD);
    const std::string notDone =
        "上次没有做完的“" + Caption + "”没有做完：" + OnD + "仍在硬盘上，也仍在目录里。";
    int kept = 0, looked = 0, noted = 0;
    for (const testsupport::DriveAway& c : cases) {
        SCOPED_TRACE(c.what);
        for (int step = 1;; ++step) {
            SCOPED_TRACE("killed before change " + std::to_string(step));
            testsupport::Harness h;
            prepareOnD(h);
            if (!testsupport::runKilledBefore(step, [&] { dropFile(h, OnD); })) break;
            if (!h.exists(Pending) || h.read(indexPath(Pop)) != indexOnD(false)) continue;
            const bool fileThere = h.exists(file);
            const bool gone = h.read(Pending).find("\r\ngone=") != std::string::npos;
            c.away(h);
            testsupport::Harness next(h, testsupport::Harness::NextStart);
            if (gone) {
                // Only the line was left: dropped without the drive.
                ++noted;
                next.ui.answerMsgBox(platform::MsgOK, Told);
                next.start();
                next.ui.verifyAllUsed();
                EXPECT_FALSE(next.exists(Pending));
                EXPECT_EQ(next.read(indexPath(Pop)), indexOnD(true));
                continue;
            }
            ++(fileThere ? kept : looked);
            next.ui.answerMsgBox(platform::MsgOK, waits);
            next.start();
            next.ui.verifyAllUsed();
            EXPECT_TRUE(next.exists(Pending));
            EXPECT_EQ(next.read(indexPath(Pop)), indexOnD(false));
            // Another command is refused before its question, naming the
            // drive and asking whether to give the work up: no.
            next.form.TabStrip1.userSelect(CategoryTab);
            for (const char* path : {"音乐", "音乐\\流行", "音乐\\流行\\pop_hard"})
                next.form.TreeView2.userClickNode(node(next.form.TreeView2, path));
            next.ui.answerMsgBox(platform::MsgNo);
            next.form.Delete_Click();
            next.ui.verifyAllUsed();
            EXPECT_TRUE(next.ui.messages().back().starts_with(refused))
                << next.ui.messages().back();
            EXPECT_TRUE(next.exists(indexPath(Pop)));
            EXPECT_TRUE(next.exists(Pending));
            // The disk back: the next event ends the drop and tells how.
            c.back(next);
            next.ui.answerMsgBox(platform::MsgOK, fileThere ? notDone : Told);
            next.form.TabStrip1.userSelect(DiscTab);
            next.ui.verifyAllUsed();
            EXPECT_FALSE(next.exists(Pending));
            EXPECT_EQ(next.read(indexPath(Pop)), indexOnD(!fileThere));
            EXPECT_EQ(next.exists(file), fileThere);
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(looked, 0);
    EXPECT_GT(noted, 0);
}

// A drop waiting for its drive, given up at a refused command: the record
// is set aside, what was done and what not is told, and the command goes
// on; the file and its line stay as they are.
TEST(LineDropRecovery, AWaitForADriveAwayCanBeGivenUp) {
    testsupport::Harness h;
    prepareOnD(h);
    // Killed after the record, before the file was deleted.
    ASSERT_TRUE(testsupport::runKilledBefore(6, [&] { dropFile(h, OnD); }));
    ASSERT_TRUE(h.exists(Pending));
    const std::string record = h.read(Pending);
    h.drives().remove("D:");
    testsupport::Harness next(h, testsupport::Harness::NextStart);
    next.ui.answerMsgBox(platform::MsgOK);
    next.start();
    next.form.TabStrip1.userSelect(CategoryTab);
    for (const char* path : {"音乐", "音乐\\流行", "音乐\\流行\\pop_hard"})
        next.form.TreeView2.userClickNode(node(next.form.TreeView2, path));
    next.ui.answerMsgBox(platform::MsgYes);
    const std::string setAside = "C:\\zelbrin\\guangpan\\pending-2024-5-6.bad";
    next.ui.answerMsgBox(platform::MsgOK,
                         "已经放弃上次没有做完的“" + Caption + "”。\r\n它停在查看这个文件之前：" +
                             OnD +
                             "\r\n这一步和它后面的步骤都没有做；前面已经做了的都留着，没有撤销。"
                             "\r\n它的记录已经改名为：\r\n" +
                             setAside);
    // The command goes on to its own question: cancel.
    next.ui.answerMsgBox(platform::MsgCancel, "确实要删除 {pop_hard} 光盘吗？");
    next.form.Delete_Click();
    next.ui.verifyAllUsed();
    EXPECT_FALSE(next.exists(Pending));
    EXPECT_EQ(next.read(setAside), record);
    EXPECT_EQ(next.read(indexPath(Pop)), indexOnD(false));
    EXPECT_EQ(next.read(DiskFolder + "\\music\\pop\\live\\a.mp3"), "x");
    EXPECT_TRUE(next.exists(indexPath(Pop)));
    // Nothing waits now.
    EXPECT_FALSE(next.form.pendingWorkRefuses());
}

}  // namespace
