// The row of 按选中的文字给文件改名 (file_rename_steps.h): after the next start
// the file and its index line bear the same name (old or new), no temporary
// or pending file is left, and a line left behind is renamed and told once.
#include <gtest/gtest.h>

#include "kills/kill_table.h"
#include "preview/file_rename_steps.h"

namespace kills {

std::vector<Row> fileRenameRows() {
    namespace steps = file_rename_test;
    return {{
        .name = "renameFile",
        .command = "rename file",
        .prepare = steps::prepare,
        .run = [](Harness& h) { h.form.AlterFilename_Click(); },
        .afterKill = always([](Harness& h, const testsupport::FailedFinishing&, Tally& tally) {
            if (steps::renamedFileOldLine(h)) ++tally.more["line left behind"];
            steps::expectOneNameAfterNextStart(h);
        }),
        .killFigures =
            [](const Tally& t) {
                // The pending record, the rename and its folder sync, the
                // index, the record's removal.
                EXPECT_EQ(t.points, 13);
                // Killed after the rename: before its folder sync, the index's
                // temporary file, its write, its sync or its rename.
                EXPECT_EQ(t.counted("line left behind"), 5);
            },
        // Told: what the failing start told already.
        .afterFailingStart =
            always([](Harness& h, const testsupport::FailedFinishing& run, Tally&) {
                steps::expectOneNameAfterNextStart(h, run.told);
            }),
    }};
}

}  // namespace kills
