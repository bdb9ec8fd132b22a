// The deletion's plan built from values and run without the window: the
// record's lines and file gone, a name that is no file of the software
// folder (class.ini alone, no record of work), a software folder that leads
// out of the program folder (refused), and class.ini that cannot be written
// (nothing changed).
#include "software/record_deleting_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "software/plan_fixture.h"
#include "support/plan_run.h"

using namespace software_test;
using recovery::RunResult;
using software::RecordDeletingPlan;

namespace {

// A record filed twice, and a hand-made line of a name that is no file (it
// owns no file, and never keeps the finisher from removing the record's).
const std::string Classes = lines({"==工具", "{#$}A", "{#$}..\\x", "==游戏", "{#$}A"});

class RecordDeletingPlanTest : public PlanFixture {
  protected:
    RecordDeletingPlanTest() {
        writeClass(Classes);
        writeRecord(recordValues("A", "工具"));
    }

    RecordDeletingPlan plan(const std::string& name) {
        recovery::Planned<RecordDeletingPlan> planned =
            RecordDeletingPlan::make(Folder, classText(), name);
        EXPECT_TRUE(planned.plan) << planned.refusal;
        return std::move(*planned.plan);
    }
};

TEST_F(RecordDeletingPlanTest, EveryLineOfTheRecordAndItsFileGo) {
    const testsupport::PlanRun run = testsupport::runPlan(Folder, plan("A").runnable());
    EXPECT_EQ(run.result, RunResult::Done);
    EXPECT_EQ(run.told, Strings{});
    EXPECT_EQ(classText(), lines({"==工具", "{#$}..\\x", "==游戏"}));
    EXPECT_FALSE(std::filesystem::exists(recordNative("A")));
    EXPECT_FALSE(pendingLeft());
}

TEST_F(RecordDeletingPlanTest, ANameThatIsNoFileChangesClassIniAloneWithoutARecord) {
    recovery::PendingPlan runnable = plan("..\\x").runnable();
    EXPECT_FALSE(runnable.work);
    const testsupport::PlanRun run = testsupport::runPlan(Folder, std::move(runnable));
    EXPECT_EQ(run.result, RunResult::Done);
    EXPECT_EQ(classText(), lines({"==工具", "{#$}A", "==游戏", "{#$}A"}));
    EXPECT_TRUE(std::filesystem::exists(recordNative("A")));
}

TEST_F(RecordDeletingPlanTest, ASoftwareFolderLeadingOutIsRefusedAndNothingChanges) {
    const testsupport::TempFolder outside;
    std::filesystem::remove_all(native(programFile("software")));
    std::filesystem::create_directory_symlink(outside.path(), native(programFile("software")));
    const recovery::Planned<RecordDeletingPlan> planned =
        RecordDeletingPlan::make(Folder, classText(), "A");
    EXPECT_FALSE(planned.plan);
    EXPECT_EQ(planned.refusal, "路径不在允许的文件夹里：C:\\zelbrin\\software");
    EXPECT_EQ(classText(), Classes);
    // A name that is no file does not look at the folder.
    EXPECT_TRUE(RecordDeletingPlan::make(Folder, classText(), "..\\x").plan);
}

TEST_F(RecordDeletingPlanTest, ClassIniThatCannotBeWrittenIsToldAndNothingChanges) {
    const platform::files::ScopedCommitHook hook(testsupport::failAt(
        platform::files::CommitStep::Rename, "class.ini", platform::err::DiskFull));
    const testsupport::PlanRun run = testsupport::runPlan(Folder, plan("A").runnable());
    EXPECT_EQ(run.result, RunResult::Failed);
    EXPECT_EQ(run.told, Strings{"不能保存文件: C:\\zelbrin\\class.ini" +
                                platform::Error(platform::err::DiskFull).description()});
    EXPECT_EQ(classText(), Classes);
    EXPECT_EQ(recordBytes("A"), storedRecord(recordValues("A", "工具")));
    EXPECT_FALSE(pendingLeft());
}

}  // namespace
