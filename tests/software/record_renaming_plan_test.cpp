// The rename's plan built from values and run without the window: the
// record renamed, a new name whose file is there already (nothing changed),
// a new file that cannot be made, and class.ini that cannot be switched
// (the new file taken away again).
#include "software/record_renaming_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "software/plan_fixture.h"
#include "support/plan_run.h"

using namespace software_test;
using recovery::RunResult;
using software::RecordRenamingPlan;

namespace {

const std::string Classes = lines({"==工具", "{#$}A", "{#$}C"});
const std::string DiskFull = platform::Error(platform::err::DiskFull).description();

class RecordRenamingPlanTest : public PlanFixture {
  protected:
    RecordRenamingPlanTest() {
        writeClass(Classes);
        writeRecord(recordValues("A", "工具"));
    }

    testsupport::PlanRun rename(const std::string& to) {
        return testsupport::runPlan(
            Folder, RecordRenamingPlan::make(Folder, classText(), "A", to).runnable());
    }

    void expectNothingChanged() {
        EXPECT_EQ(classText(), Classes);
        EXPECT_EQ(recordBytes("A"), storedRecord(recordValues("A", "工具")));
        EXPECT_FALSE(pendingLeft());
    }
};

TEST_F(RecordRenamingPlanTest, TheRecordsFileAndItsLineTakeTheNewName) {
    const testsupport::PlanRun run = rename("B");
    EXPECT_EQ(run.result, RunResult::Done);
    EXPECT_EQ(run.told, Strings{});
    EXPECT_EQ(classText(), lines({"==工具", "{#$}B", "{#$}C"}));
    EXPECT_EQ(recordBytes("B"), storedRecord(recordValues("B", "工具")));
    EXPECT_FALSE(std::filesystem::exists(recordNative("A")));
    EXPECT_FALSE(pendingLeft());
}

TEST_F(RecordRenamingPlanTest, ANewNameWhoseFileIsThereIsRefusedAndNothingChanges) {
    testsupport::writeBytes(recordNative("B"), "the user's own\r\n");
    const testsupport::PlanRun run = rename("B");
    EXPECT_EQ(run.result, RunResult::Failed);
    EXPECT_EQ(run.told, Strings{"你要改的软件或目录名字已经存在!"});
    expectNothingChanged();
    EXPECT_EQ(recordBytes("B"), "the user's own\r\n");
}

// A failure before class.ini switched: the new file not made, or taken
// away again by the finisher; told with the file that was not saved.
TEST_F(RecordRenamingPlanTest, AFailureBeforeTheSwitchIsToldAndChangesNothing) {
    for (const std::string failing : {"B.txt", "class.ini"}) {
        SCOPED_TRACE(failing);
        const std::string path =
            failing == "B.txt" ? "C:\\zelbrin\\software\\B.txt" : "C:\\zelbrin\\class.ini";
        const platform::files::ScopedCommitHook hook(testsupport::failAt(
            platform::files::CommitStep::Rename, failing, platform::err::DiskFull));
        const testsupport::PlanRun run = rename("B");
        EXPECT_EQ(run.result, RunResult::Failed);
        EXPECT_EQ(run.told, Strings{"不能保存文件: " + path + DiskFull});
        expectNothingChanged();
        EXPECT_FALSE(std::filesystem::exists(recordNative("B")));
    }
}

}  // namespace
