// The rows of 修改或添加备注 and 修改或添加[使用情况] on a disc whose records
// of the kind stand in two files ("abc.note" and "ABC.note" of the disc
// filed as "abc" with "ABC.wcd"): after the next start every file of
// "guangpan" is as it was or as the whole store leaves it, and a store the
// start finished is told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "discpage/case_twins.h"
#include "discpage/disc_page_steps.h"
#include "discpage/notes_dialog.h"
#include "kills/kill_table.h"
#include "recovery/pending_work.h"
#include "support/committed_temp_files.h"

namespace kills {

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

constexpr const char* Guangpan = "C:\\zelbrin\\guangpan";

// The disc's files of the kind (marker), and the other disc's.
void prepare(Harness& h, const std::string& extension, const std::string& marker) {
    h.write("C:\\zelbrin\\ini.ini", "|盘\r\n#abc#1#abc&&#\r\n#xyz#2#xyz&&#\r\n");
    const auto put = [&h](const std::string& name, const std::string& text) {
        case_twins::writeIn(h, Guangpan, name, text);
    };
    put("ABC.wcd", "E:\\|d\r\nE:\\d\\a.txt[5]\r\nE:\\d\\b.txt[5]\r\n");
    put("xyz.wcd", "E:\\|d\r\nE:\\d\\a.txt[5]\r\n");
    put("abc" + extension, marker + "abc\\E:\\d\\a.txt==甲abc\r\n");
    put("ABC" + extension,
        marker + "ABC\\E:\\d\\b.txt==乙ABC\r\n" + marker + "ABC\\E:\\d\\a.txt==甲ABC\r\n");
    put("xyz" + extension, marker + "xyz\\E:\\d\\a.txt==别的盘\r\n");
    h.start();
    h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, "ABC"));
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, "ABC\\E:\\d"));
    h.ui.clearLog();
}

// The row a.txt's text typed in the notes dialog and stored.
void store(Harness& h, const std::string& item) {
    h.form.ListView1.setSelectedItem(&disc_page_test::row(h.form, "a"));
    h.ui.onModal<notes>([](notes& d) {
        d.Text1.userType("新的");
        d.OKButton.userClick();
    });
    h.ui.choosePopup(item);
    h.form.ListView1.userMouseDown(platform::RightButton, 0, 100, 100,
                                   h.form.ListView1.selectedItem());
}

// The files of "guangpan" by their own names (temporary files left out).
Files guangpanFiles(const Harness& h) {
    Files out;
    for (const auto& e : fs::directory_iterator(h.nativePath(Guangpan))) {
        if (testsupport::isTempFile(e.path())) continue;
        out[e.path().filename().string()] = testsupport::readBytes(e.path());
    }
    return out;
}

struct Kind {
    std::string name, command, extension, marker, item, caption;
};

Row rowOf(const Kind& k) {
    const auto prepareIt = [k](Harness& h) { prepare(h, k.extension, k.marker); };
    const auto run = [k](Harness& h) { store(h, k.item); };
    const std::string told = recovery::pendingWorkReport(k.caption, true);
    // Learns the files as the whole store leaves them, then checks each kill
    // against them and the files as they were.
    const MakeCheck check = [prepareIt, run, told, k] {
        Files old, fresh;
        {
            Harness h;
            prepareIt(h);
            old = guangpanFiles(h);
            run(h);
            fresh = guangpanFiles(h);
        }
        return Check([old, fresh, told, k](Harness& h, const testsupport::FailedFinishing& failed,
                                           Tally& tally) {
            const Files left = guangpanFiles(h);
            const std::string file = "abc" + k.extension;
            const bool leftBehind = left.contains("pending.ini") && left.contains(file) &&
                                    left.at(file) == fresh.at(file) &&
                                    left.contains("ABC" + k.extension) &&
                                    std::ranges::find(failed.told, told) == failed.told.end();
            testsupport::ageTempFiles(h, Guangpan);
            Harness next(h, Harness::NextStart);
            if (leftBehind) next.ui.answerMsgBox(platform::MsgOK, told);
            next.start();
            next.ui.verifyAllUsed();
            tally.told += leftBehind ? 1 : 0;
            const Files after = guangpanFiles(next);
            if (after == fresh)
                ++tally.fresh;
            else if (after == old)
                ++tally.old;
            else
                ADD_FAILURE() << "neither old nor new";
            EXPECT_FALSE(testsupport::holdsTempFile(next, Guangpan));
        });
    };
    return {
        .name = k.name,
        .command = k.command,
        .prepare = prepareIt,
        .run = run,
        .afterKill = check,
        .killFigures =
            [](const Tally& t) {
                // The pending record, abc's file (each a write, its sync,
                // its rename and the folder's sync), the removal of ABC's
                // and its folder sync, the record's removal and its sync.
                EXPECT_EQ(t.points, 12);
                // Killed after the switch, before ABC's file goes.
                EXPECT_EQ(t.told, 2);
                EXPECT_GT(t.fresh, 0);
                EXPECT_GT(t.old, 0);
            },
        .afterFailingStart = check,
        .failingFigures = [](const Tally& t) { EXPECT_GT(t.fresh, 0); },
    };
}

}  // namespace

std::vector<Row> noteStoreRows() {
    return {rowOf({"storeRemarkOnASet", "store remark", ".note", "@##note##@", "addnotes",
                   "修改或添加备注"}),
            rowOf({"storeUsageOnASet", "store usage", ".exam", "@##exam##@", "addexample",
                   "修改或添加[使用情况]"})};
}

}  // namespace kills
