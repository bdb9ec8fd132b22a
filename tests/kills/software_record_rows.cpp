// The rows of the software records: saving a record that is filed anew (a
// new record; an edited one moved to another category), renaming one and
// deleting one in the tree. After the next start the record's file and
// class.ini are both old or both new, one file, filed once, no temporary or
// pending file left, and what the start finished or took back is told once.
#include <gtest/gtest.h>

#include "kills/kill_table.h"
#include "software/record_delete_steps.h"
#include "software/record_rename_steps.h"
#include "software/record_saving_steps.h"

namespace kills {

namespace {

namespace saving = record_saving_test;
namespace renaming = record_rename_test;
namespace deleting = record_delete_test;

Row savingRow(std::string name, const saving::Saving& s) {
    return {
        .name = std::move(name),
        .command = "save software record",
        .prepare = [s](Harness& h) { saving::prepare(h, s); },
        .run = [s](Harness& h) { saving::save(h, s); },
        .afterKill = always([s](Harness& h, const testsupport::FailedFinishing&, Tally& tally) {
            if (saving::unfiled(h, s)) ++tally.more["unfiled"];
            saving::expectOldOrNewAfterNextStart(h, s);
        }),
        .killFigures =
            [](const Tally& t) {
                // The pending record, the record's file, class.ini, the
                // record's removal.
                EXPECT_EQ(t.points, 16);
                // Killed after the record's rename: before its folder sync,
                // class.ini's temporary file, its write, its sync or its
                // rename.
                EXPECT_EQ(t.counted("unfiled"), 5);
            },
        .afterFailingStart = always([s](Harness& h, const testsupport::FailedFinishing&, Tally&) {
            saving::expectOldOrNewAfterNextStart(h, s);
        }),
    };
}

Row renameRow() {
    const Check oneName =
        countingStates(renaming::expectOneNameAfterNextStart, &renaming::States::renamed);
    return {
        .name = "renameSoftware",
        .command = "rename software record",
        .prepare = renaming::prepare,
        .run = renaming::rename,
        .afterKill = always(oneName),
        .killFigures =
            [](const Tally& t) {
                // The pending record, the new name's file (a committed write
                // of the record with its new name line), class.ini, the old
                // name's removal, the record's removal.
                EXPECT_EQ(t.points, 17);
                // Killed after the new file's rename: before its folder sync
                // and the five changes of class.ini the start takes the new
                // name back; before the old name's removal it removes the old
                // name.
                EXPECT_EQ(t.told, 7);
                EXPECT_EQ(t.fresh, 3);
                EXPECT_EQ(t.old, 14);
            },
        .afterFailingStart = always(oneName),
        .failingFigures =
            [](const Tally& t) {
                EXPECT_GT(t.fresh, 0);
                EXPECT_GT(t.old, 0);
            },
    };
}

Row deleteRow() {
    const Check filedOrGone =
        countingStates(deleting::expectOldOrNewAfterNextStart, &deleting::States::deleted);
    return {
        .name = "deleteSoftware",
        .command = "delete software record",
        .prepare = deleting::prepare,
        .run = deleting::remove,
        .afterKill = always(filedOrGone),
        .killFigures =
            [](const Tally& t) {
                // The pending record, class.ini, the record's file, the
                // record's removal.
                EXPECT_EQ(t.points, 12);
                // Killed after class.ini's rename: before its folder sync and
                // before the file's removal.
                EXPECT_EQ(t.told, 2);
                EXPECT_EQ(t.fresh, 3);
                EXPECT_EQ(t.old, 9);
            },
        .afterFailingStart = always(filedOrGone),
        .failingFigures = [](const Tally& t) { EXPECT_GT(t.told, 0); },
    };
}

}  // namespace

std::vector<Row> softwareRecordRows() {
    const std::vector<saving::Saving> savings = saving::savings();
    return {savingRow("saveNewSoftware", savings.at(0)),
            savingRow("saveMovedSoftware", savings.at(1)), renameRow(), deleteRow()};
}

}  // namespace kills
