// The row of 删除硬盘上对应的映象文件 (copy_deletion_steps.h): after the next
// start with room the copy, its index line and size.ini are all old or all
// new (the size taken once), and a deletion the start finished is told
// once.
#include <gtest/gtest.h>

#include "copies/copy_deletion_steps.h"
#include "kills/kill_table.h"

namespace kills {

std::vector<Row> copyDeletionRows() {
    namespace steps = copy_deletion_test;
    const Check agreeing =
        countingStates(steps::expectAllOldOrAllNewAfterNextStart, &steps::States::deleted);
    return {{
        .name = "deleteCopy",
        .command = "delete copy",
        .prepare = steps::prepare,
        .run = steps::deleteA,
        .afterKill = always(agreeing),
        .killFigures =
            [](const Tally& t) {
                // The pending record, the index, the copy's removal,
                // size.ini, the record's removal.
                EXPECT_EQ(t.points, 17);
                EXPECT_GT(t.told, 0);
                EXPECT_GT(t.fresh, 0);
                EXPECT_GT(t.old, 0);
            },
        .afterFailingStart = always(agreeing),
        .failingFigures = [](const Tally& t) { EXPECT_GT(t.told, 0); },
    }};
}

}  // namespace kills
