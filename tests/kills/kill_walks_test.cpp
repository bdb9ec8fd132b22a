// The walks of the kill table (kill_table.h), each row a test of its own: a
// command killed before each of its changes, then the program started again
// on the same files; a command killed before each of its changes, then a
// start whose finishing fails at each of its changes (a full disk, an I/O
// error), then a start with room. The row's check judges the state after
// the last start (the old or the new state whole, nothing between, no
// record or temporary file left, told once) and its figures the whole walk.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "kills/kill_table.h"
#include "recovery/pending_record.h"
#include "recovery/pending_work.h"
#include "support/fail_points.h"
#include "support/kill_points.h"

namespace kills {

namespace {

void report(const char* walk, const Row& row, const Tally& t) {
    std::printf("%s %s: %d kill points, %d runs", walk, row.name.c_str(), t.points, t.runs);
    if (t.old + t.fresh + t.told > 0)
        std::printf("; old %d, new %d; the next start told %d", t.old, t.fresh, t.told);
    for (const auto& [name, count] : t.more) std::printf("; %s %d", name.c_str(), count);
    std::printf("\n");
}

std::vector<const Row*> rowsWith(MakeCheck Row::*check) {
    std::vector<const Row*> rows;
    for (const Row& row : killTable())
        if (row.*check) rows.push_back(&row);
    return rows;
}

// ---- killed before each change, then a start ----

class KilledBeforeEveryChange : public testing::TestWithParam<const Row*> {};

INSTANTIATE_TEST_SUITE_P(Commands, KilledBeforeEveryChange,
                         testing::ValuesIn(rowsWith(&Row::afterKill)),
                         [](const auto& info) { return info.param->name; });

TEST_P(KilledBeforeEveryChange, TheNextStartLeavesTheOldOrTheNewStateWhole) {
    const Row& row = *GetParam();
    const Check check = row.afterKill();
    Tally tally;
    int otherRecords = 0;
    tally.points = testsupport::killBeforeEveryChange(row.prepare, row.run, [&](Harness& h) {
        if (const auto record = recovery::readPendingWork(std::string(Harness::ProgramFolder)))
            ++(record->command == row.command ? tally.recorded : otherRecords);
        check(h, {}, tally);
    });
    report("killed", row, tally);
    EXPECT_GT(tally.points, 0);
    // The command made no more changes than were counted.
    {
        Harness h;
        row.prepare(h);
        EXPECT_FALSE(testsupport::runKilledBefore(tally.points + 1, [&] { row.run(h); }));
    }
    // The record a kill leaves names the row's command.
    EXPECT_EQ(otherRecords, 0);
    EXPECT_EQ(tally.recorded > 0, row.records) << tally.recorded;
    if (row.killFigures) row.killFigures(tally);
}

// ---- killed, a start that cannot finish, a start with room ----

struct RowShare {
    const Row* row;
    testsupport::KillPointShare share;

    std::string name() const { return row->name + "_" + share.name(); }
    friend void PrintTo(const RowShare& r, std::ostream* out) { *out << r.name(); }
};

std::vector<RowShare> rowShares() {
    std::vector<RowShare> shares;
    for (const Row* row : rowsWith(&Row::afterFailingStart))
        for (const testsupport::KillPointShare& share : testsupport::killPointShares(row->shares))
            shares.push_back({row, share});
    return shares;
}

class KilledThenAFailingStart : public testing::TestWithParam<RowShare> {};

INSTANTIATE_TEST_SUITE_P(Shares, KilledThenAFailingStart, testing::ValuesIn(rowShares()),
                         [](const auto& info) { return info.param.name(); });

// Never a record dropped while its work is undone
// (testsupport::killThenFailTheFinishing), and the start with room ends it.
TEST_P(KilledThenAFailingStart, AStartThatCannotFinishKeepsTheRecordAndTheNextFinishesIt) {
    const Row& row = *GetParam().row;
    const Check check = row.afterFailingStart();
    Tally tally;
    tally.runs = testsupport::killThenFailTheFinishing(
        row.prepare, row.run,
        [&](Harness& h, const testsupport::FailedFinishing& run) { check(h, run, tally); },
        GetParam().share);
    report("killed, a failing start", row, tally);
    EXPECT_GT(tally.runs, 0);
    if (row.failingFigures) row.failingFigures(tally);
}

// ---- the table itself ----

// Every command that records its work has a row, and every row's command is
// one that records its work.
TEST(KillTable, EveryRecordedCommandHasARow) {
    for (const recovery::PendingCommand& command : recovery::pendingCommands()) {
        bool found = false;
        for (const Row& row : killTable()) found = found || row.command == command.command;
        EXPECT_TRUE(found) << "no row for " << command.command;
    }
    for (const Row& row : killTable()) {
        EXPECT_NE(recovery::findPendingCommand(row.command), nullptr) << row.name;
        EXPECT_TRUE(row.afterKill || row.afterFailingStart) << row.name;
    }
}

}  // namespace

}  // namespace kills
