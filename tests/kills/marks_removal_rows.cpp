// The row of 删除光盘上的所有“钩”及映象文件的路径 (marks_removal_steps.h):
// after the next start with room the index and the mirror disc list agree
// (marks and the disc's line, or neither), and a removal the start finished
// is told once.
#include <gtest/gtest.h>

#include "copies/marks_removal_steps.h"
#include "kills/kill_table.h"

namespace kills {

std::vector<Row> marksRemovalRows() {
    namespace steps = marks_removal_test;
    const Check agreeing =
        countingStates(steps::expectAgreeingAfterNextStart, &steps::States::cleared);
    return {{
        .name = "removeMarks",
        .command = "remove marks",
        .prepare = steps::prepare,
        .run = steps::removeAll,
        .afterKill = always(agreeing),
        .killFigures =
            [](const Tally& t) {
                // The pending record, the index, red.ini, the record's removal.
                EXPECT_EQ(t.points, 16);
                EXPECT_GT(t.told, 0);
                EXPECT_GT(t.fresh, 0);
                EXPECT_GT(t.old, 0);
            },
        .afterFailingStart = always(agreeing),
        .failingFigures = [](const Tally& t) { EXPECT_GT(t.told, 0); },
    }};
}

}  // namespace kills
