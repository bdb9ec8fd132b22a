// Dropping a hard-disk file with its line, cut short before each of its
// changes or failing at each: the next start leaves the file and its line
// together (both there, or both gone), no temporary or pending file, and
// tells once when it dropped a line left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/pending_work.h"
#include "disc_page_steps.h"
#include "support/fail_points.h"
#include "support/kill_points.h"

using namespace disc_page_test;

namespace {

const std::string File = "C:\\music\\pop\\live\\a.mp3";
const std::string Pending = "C:\\zelbrin\\guangpan\\pending.ini";
const std::string Told = catalogue::pendingWorkReport("从目录文件中删除这个文件", true);

std::string droppedIndex() {
    std::vector<std::string_view> expected = PopIndex;
    expected.erase(expected.begin() + 5);
    return lines(expected);
}

// The machine with the pop folder's a.mp3 selected in the file list: the
// disc's index and the file (Windows path of the machine).
void prepareWith(testsupport::Harness& h, const std::string& index, const std::string& file) {
    h.write(indexPath(Pop), index);
    h.write("C:\\zelbrin\\ini.ini", Catalogue);
    h.write(file, "x");
    h.start();
    h.form.TabStrip1.userSelect(DiscTab);
    h.form.TreeView1.userClickNode(node(h.form.TreeView1, "pop_hard"));
    h.form.TreeView1.userClickNode(node(h.form.TreeView1, "pop_hard\\pop\\live"));
    h.form.ListView1.setSelectedItem(&row(h.form, "a"));
}

void prepare(testsupport::Harness& h) { prepareWith(h, lines(PopIndex), File); }

// The command, the user saying yes to the question that names the file.
void dropFile(testsupport::Harness& h, const std::string& file) {
    h.ui.answerMsgBox(platform::MsgYes, "确实要删除 " + file + " 文件吗？");
    h.form.DeleteFromMulu_Click();
}

void drop(testsupport::Harness& h) { dropFile(h, File); }

// The next start on the files h left: the file and its line agree, nothing
// is left over, and a line left behind is dropped and told once.
void expectWholeAfterNextStart(testsupport::Harness& h) {
    const bool lineLeftBehind = !h.exists(File) && h.read(indexPath(Pop)) == lines(PopIndex);
    testsupport::ageTempFiles(h, "C:\\zelbrin\\guangpan");
    testsupport::Harness next(h, testsupport::Harness::NextStart);
    if (lineLeftBehind) next.ui.answerMsgBox(platform::MsgOK, Told);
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

TEST(LineDropKills, EveryKillLeavesTheFileAndItsLineTogether) {
    int leftBehind = 0;
    const int changes =
        testsupport::killBeforeEveryChange(prepare, drop, [&](testsupport::Harness& h) {
            if (!h.exists(File) && h.read(indexPath(Pop)) == lines(PopIndex)) ++leftBehind;
            expectWholeAfterNextStart(h);
        });
    // The pending record, the file, the index, the record's removal.
    EXPECT_EQ(changes, 12);
    // Killed after the delete, before the index's temporary file, its
    // write, its sync or its rename.
    EXPECT_EQ(leftBehind, 4);
}

TEST(LineDropKills, AFullDiskOrAnIoErrorAtEachChangeIsToldOnceAndNothingIsLost) {
    testsupport::failAtEveryChange(
        12, prepare, drop, 1,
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

// Killed before each change, then a start whose finishing fails at each of
// its changes, then a start with room: the file and its line together.
TEST(LineDropKills, AStartThatCannotFinishKeepsTheRecordAndTheNextFinishesIt) {
    const int runs = testsupport::killThenFailTheFinishing(
        prepare, drop, [](testsupport::Harness& h, const testsupport::FailedFinishing&) {
            expectWholeAfterNextStart(h);
        });
    EXPECT_GT(runs, 0);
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

// A drop cut short after the file went and before its line did, its disk
// away at the next start (its drive no longer in the table, or the drive's
// folder missing): the start says the file could not be deleted and that
// the work is finished once the drive is back, commands are refused with
// the drive named, the line stays; with the disk back, the next event drops
// the line and says so once.
TEST(LineDropKills, ADriveAwayAtTheNextStartIsNamedAndTheWorkEndsWhenItIsBack) {
    struct Case {
        const char* what;
        std::function<void(testsupport::Harness&)> away, back;
    };
    const std::vector<Case> cases = {
        {"the drive not in the table", [](testsupport::Harness& h) { h.drives().remove("D:"); },
         [](testsupport::Harness& h) {
             h.drives().set({.name = "D:", .folder = h.nativePath(DiskFolder)});
         }},
        {"the drive's folder missing",
         [](testsupport::Harness& h) {
             std::filesystem::rename(h.nativePath(DiskFolder), h.nativePath("C:\\unplugged"));
         },
         [](testsupport::Harness& h) {
             std::filesystem::rename(h.nativePath("C:\\unplugged"), h.nativePath(DiskFolder));
         }},
    };
    const std::string file = DiskFolder + "\\music\\pop\\live\\a.mp3";
    const std::string waits = "不能删除文件: " + OnD + "设备不可用\r\n驱动器 D: 现在不可用，“" +
                              Caption + "”将在它可以使用时完成。";
    const std::string refused = "上次没有做完的“" + Caption + "”还需要删除：" + OnD +
                                "设备不可用\r\n驱动器 D: 现在不可用，“" + Caption +
                                "”将在它可以使用时完成。";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Killed with the file gone and its line still there.
        for (int step = 1;; ++step) {
            testsupport::Harness h;
            prepareOnD(h);
            ASSERT_TRUE(testsupport::runKilledBefore(step, [&] { dropFile(h, OnD); }));
            if (h.exists(file) || h.read(indexPath(Pop)) != indexOnD(false)) continue;
            ASSERT_TRUE(h.exists(Pending));
            c.away(h);
            testsupport::Harness next(h, testsupport::Harness::NextStart);
            next.ui.answerMsgBox(platform::MsgOK, waits);
            next.start();
            next.ui.verifyAllUsed();
            EXPECT_TRUE(next.exists(Pending));
            EXPECT_EQ(next.read(indexPath(Pop)), indexOnD(false));
            // Another command is refused before its question, naming the drive.
            next.form.TabStrip1.userSelect(CategoryTab);
            for (const char* path : {"音乐", "音乐\\流行", "音乐\\流行\\pop_hard"})
                next.form.TreeView2.userClickNode(node(next.form.TreeView2, path));
            next.ui.answerMsgBox(platform::MsgOK, refused);
            next.form.Delete_Click();
            next.ui.verifyAllUsed();
            EXPECT_TRUE(next.exists(indexPath(Pop)));
            // The disk back: the next event finishes the drop.
            c.back(next);
            next.ui.answerMsgBox(platform::MsgOK, Told);
            next.form.TabStrip1.userSelect(DiscTab);
            next.ui.verifyAllUsed();
            EXPECT_FALSE(next.exists(Pending));
            EXPECT_EQ(next.read(indexPath(Pop)), indexOnD(true));
            break;
        }
    }
}

}  // namespace
