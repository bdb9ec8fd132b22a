// The rows of the disc commands (changing, deleting, importing and scanning
// a disc): after the next start the whole command is old or new, every file
// together (disc_commands_steps.h). And what a cut import or scan leaves for
// the next one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/disc_commands_steps.h"
#include "kills/kill_table.h"
#include "support/committed_temp_files.h"
#include "support/kill_points.h"

namespace kills {

namespace {

using namespace disc_commands_test;

// The next start leaves the old or the new state whole (the whole command
// run first, for its ends).
MakeCheck settles(const Scenario& s) {
    return [s] {
        const auto ends = std::make_shared<const Ends>(runWhole(s));
        return Check([s, ends](Harness& h, const testsupport::FailedFinishing&, Tally& tally) {
            bool told = false;
            (expectNextStartSettles(h, s, *ends, told) ? tally.fresh : tally.old) += 1;
            tally.told += told ? 1 : 0;
            tally.more["changes of the whole command"] = ends->points;
        });
    };
}

// A row of the scenario, in both walks unless inSweepOnly.
Row row(std::string name, std::string command, const Scenario& s, Figures killFigures,
        bool inSweepOnly = false) {
    Row r;
    r.name = std::move(name);
    r.command = std::move(command);
    r.prepare = s.prepare;
    r.run = [command = s.command](Harness& h) { command(h, false); };
    r.afterKill = settles(s);
    r.killFigures = [figures = std::move(killFigures)](const Tally& t) {
        EXPECT_EQ(t.points, t.counted("changes of the whole command"));
        figures(t);
    };
    if (!inSweepOnly) {
        r.afterFailingStart = settles(s);
        r.failingFigures = [](const Tally& t) {
            EXPECT_GT(t.fresh, 0);
            EXPECT_GT(t.old, 0);
        };
    }
    return r;
}

}  // namespace

std::vector<Row> discCommandRows() {
    std::vector<Row> rows;
    // A rename with remarks, usage notes and the mirror disc list.
    rows.push_back(row("changeDiscRename", "change disc", renameScenario("新名"), [](auto& t) {
        EXPECT_GT(t.old, 0);
        EXPECT_GT(t.fresh, 0);
        EXPECT_GT(t.told, 0);
    }));
    rows.push_back(row("changeDiscLetterCase", "change disc", renameScenario("ABC"), [](auto& t) {
        EXPECT_GT(t.old, 0);
        EXPECT_GT(t.fresh, 0);
    }));
    // The same on a disc whose remarks, usage notes and red.ini lines are
    // spelt several ways: the whole set carried, no record lost.
    rows.push_back(
        row("changeDiscSetRename", "change disc", renameSetScenario("新名"), [](auto& t) {
            EXPECT_GT(t.old, 0);
            EXPECT_GT(t.fresh, 0);
            EXPECT_GT(t.told, 0);
        }));
    rows.push_back(
        row("changeDiscSetLetterCase", "change disc", renameSetScenario("ABC"), [](auto& t) {
            EXPECT_GT(t.old, 0);
            EXPECT_GT(t.fresh, 0);
            EXPECT_GT(t.told, 0);
        }));
    // A changed remark: old or new, and nothing told.
    Row remark = row(
        "changeDiscRemark", "change disc", remarkScenario(), [](auto& t) { EXPECT_EQ(t.told, 0); },
        true);
    remark.records = false;
    rows.push_back(std::move(remark));
    rows.push_back(row("deleteDisc", "delete disc", deleteScenario(), [](auto& t) {
        EXPECT_GT(t.fresh, 0);
        EXPECT_GT(t.told, 0);
    }));
    rows.push_back(row("deleteDiscSet", "delete disc", deleteScenario(prepareDiscSet), [](auto& t) {
        EXPECT_GT(t.fresh, 0);
        EXPECT_GT(t.told, 0);
    }));
    rows.push_back(
        row("importDisc", "import", importScenario(), [](auto& t) { EXPECT_GT(t.told, 0); }));
    // A disc's own index filed as it stands: the catalogue old or new, the
    // index never taken away, nothing to tell.
    rows.push_back(row("importOwnIndex", "import", fileOwnIndexScenario(),
                       [](auto& t) { EXPECT_EQ(t.told, 0); }));
    // A scan is filed with its index file or not at all.
    rows.push_back(row("scanDisc", "scan", scanScenario(), [](auto& t) {
        EXPECT_GT(t.old, 0);
        EXPECT_GT(t.fresh, 0);
        EXPECT_GT(t.told, 0);
    }));
    return rows;
}

namespace {

// An import cut between the copy and the catalogue line: the next start
// takes the copy away, and the import then goes through.
TEST(DiscCommandsCutShort, ACutImportDoesNotBlockTheNext) {
    const Scenario s = importScenario();
    int points = 0;
    {
        Harness h;
        s.prepare(h);
        points = testsupport::countChanges([&] { s.command(h, false); });
    }
    for (int step = 1; step <= points; ++step) {
        Harness h;
        s.prepare(h);
        ASSERT_TRUE(testsupport::runKilledBefore(step, [&] { s.command(h, false); }));
        if (!h.exists(discFile("tools", ".wcd")) ||
            h.read(Catalogue).find("#tools#") != std::string::npos)
            continue;
        SCOPED_TRACE(step);
        testsupport::ageAllTempFiles(h);
        Harness next(h, Harness::NextStart);
        next.ui.answerMsgBox(platform::MsgOK, "上次没有做完的“导入光盘索引文件”已经撤销。");
        next.start();
        EXPECT_FALSE(next.exists(discFile("tools", ".wcd")));
        s.command(next, false);
        next.ui.verifyAllUsed();
        EXPECT_EQ(next.read(discFile("tools", ".wcd")), "E:\\|bin@\r\nE:\\bin\\x.exe[9]\r\n");
        EXPECT_NE(next.read(Catalogue).find("#tools#"), std::string::npos);
        return;
    }
    ADD_FAILURE() << "no kill point between the copy and the catalogue line";
}

// A scan cut short anywhere ends with the disc filed with its index file or
// with neither: an index file the catalogue does not file is taken back at
// the next start (told once), so the scan after it gives the disc the same
// number again. An index file no record names stays.
TEST(DiscCommandsCutShort, AScanCutShortIsNumberedAlikeByTheNextScan) {
    const Scenario s = scanScenario();
    int points = 0;
    {
        Harness h;
        s.prepare(h);
        points = testsupport::countChanges([&] { s.command(h, false); });
    }
    ASSERT_GT(points, 0);
    // Beside an index file copied in by hand, which no record names and
    // which counts as a disc: DATA is the fourth.
    const std::string disc = "[004]DATA";
    const std::string index = discFile(disc, ".wcd");
    int takenBack = 0;
    for (int step = 1; step <= points; ++step) {
        SCOPED_TRACE("killed before change " + std::to_string(step));
        Harness h;
        h.write(discFile("hand", ".wcd"), "E:\\\r\n");
        s.prepare(h);
        ASSERT_TRUE(testsupport::runKilledBefore(step, [&] { s.command(h, false); }));
        const bool filed = h.read(Catalogue).find("#" + disc + "#") != std::string::npos;
        const bool left = h.exists(index) && !filed;
        testsupport::ageAllTempFiles(h);
        Harness next(h, Harness::NextStart);
        if (left) {
            ++takenBack;
            next.ui.answerMsgBox(platform::MsgOK, "上次没有做完的“扫描光盘生成索引文件”已经撤销。");
        }
        next.start();
        next.ui.verifyAllUsed();
        EXPECT_FALSE(next.exists(discFile(Pending, "")));
        EXPECT_EQ(next.read(discFile("hand", ".wcd")), "E:\\\r\n");
        EXPECT_EQ(next.exists(index), filed);
        if (filed) continue;
        // The next scan gives DATA the same number.
        scanDisc(next, false);
        next.ui.verifyAllUsed();
        EXPECT_EQ(next.readBytes(index), ScannedIndex);
        EXPECT_NE(next.read(Catalogue).find("#" + disc + "#"), std::string::npos);
    }
    EXPECT_GT(takenBack, 0);
}

}  // namespace

}  // namespace kills
