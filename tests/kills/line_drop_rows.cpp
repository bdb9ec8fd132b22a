// The row of 从目录文件中删除这个文件 (line_drop_steps.h): after the next start
// the file and its line are together (both there, or both gone), nothing is
// left over, and a line left behind is dropped and told once.
#include <gtest/gtest.h>

#include "discpage/line_drop_steps.h"
#include "kills/kill_table.h"

namespace kills {

std::vector<Row> lineDropRows() {
    namespace steps = line_drop_test;
    return {{
        .name = "dropFileLine",
        .command = "drop file line",
        .prepare = steps::prepare,
        .run = steps::drop,
        .afterKill = always([](Harness& h, const testsupport::FailedFinishing&, Tally& tally) {
            if (steps::lineLeftBehind(h)) ++tally.more["line left behind"];
            steps::expectWholeAfterNextStart(h);
        }),
        .killFigures =
            [](const Tally& t) {
                // The pending record, the file, the record's note that the
                // file is gone, the index, the record's removal.
                EXPECT_EQ(t.points, 17);
                // Killed after the delete, before each change of the record's
                // note, the index's temporary file, its write, its sync or its
                // rename.
                EXPECT_EQ(t.counted("line left behind"), 9);
            },
        // Told: what the failing start told already (a settled record it
        // could not remove is not told again).
        .afterFailingStart = always([](Harness& h, const testsupport::FailedFinishing& run,
                                       Tally&) { steps::expectWholeAfterNextStart(h, run.told); }),
    }};
}

}  // namespace kills
