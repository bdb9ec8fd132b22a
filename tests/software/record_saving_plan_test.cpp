// The save's plan built from values and run without the window: a new
// record filed, an edited one moved, a record written in place, a category
// that has no line, a moved record's file that cannot be read (refused
// unwritten), class.ini that cannot be written (the record's file put
// back as it was), and a record's file that cannot be put back either (the
// record of pending work stays and the next start files the record).
#include "software/record_saving_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "recovery/pending_work.h"
#include "software/plan_fixture.h"
#include "software/record_saving.h"
#include "support/plan_run.h"
#include "support/unreadable_file.h"

using namespace software_test;
using platform::err::DiskFull;
using platform::files::CommitStep;
using recovery::RunResult;
using software::RecordSavingPlan;
using testsupport::failAt;

namespace {

const std::string Classes = lines({"==工具", "=网络", "{#$}A", "下载", "==游戏"});
const std::string SaveFailed = "保存失败！";

class RecordSavingPlanTest : public PlanFixture {
  protected:
    RecordSavingPlanTest() {
        writeClass(Classes);
        writeRecord(recordValues("A", "工具\\网络"));
    }

    // The plan of a record filed with class.ini as it is now.
    RecordSavingPlan filed(const software::RecordValues& values, bool moved) {
        const std::string name = values[software::NameField];
        recovery::Planned<RecordSavingPlan> planned =
            RecordSavingPlan::filed(Folder, classText(), {name, values}, moved);
        EXPECT_TRUE(planned.plan) << planned.refusal;
        return std::move(*planned.plan);
    }
};

TEST_F(RecordSavingPlanTest, ANewRecordIsWrittenAndFiledUnderItsCategory) {
    const software::RecordValues n = recordValues("N", "工具\\网络\\下载");
    const testsupport::PlanRun run = testsupport::runPlan(Folder, filed(n, false).runnable());
    EXPECT_EQ(run.result, RunResult::Done);
    EXPECT_EQ(run.told, Strings{});
    EXPECT_EQ(classText(), lines({"==工具", "=网络", "{#$}A", "下载", "{#$}N", "==游戏"}));
    EXPECT_EQ(recordBytes("N"), storedRecord(n));
    EXPECT_FALSE(pendingLeft());
}

TEST_F(RecordSavingPlanTest, AnEditedRecordMovesToItsNewCategory) {
    const software::RecordValues a = recordValues("A", "游戏", "2.0");
    const testsupport::PlanRun run = testsupport::runPlan(Folder, filed(a, true).runnable());
    EXPECT_EQ(run.result, RunResult::Done);
    EXPECT_EQ(run.told, Strings{});
    EXPECT_EQ(classText(), lines({"==工具", "=网络", "下载", "==游戏", "{#$}A"}));
    EXPECT_EQ(recordBytes("A"), storedRecord(a));
    EXPECT_FALSE(pendingLeft());
}

TEST_F(RecordSavingPlanTest, ARecordWrittenInPlaceLeavesClassIniAndRecordsNoWork) {
    const software::RecordValues a = recordValues("A", "工具\\网络", "3.0");
    recovery::PendingPlan plan = RecordSavingPlan::inPlace(Folder, {"A", a}).runnable();
    EXPECT_FALSE(plan.work);
    const testsupport::PlanRun run = testsupport::runPlan(Folder, std::move(plan));
    EXPECT_EQ(run.result, RunResult::Done);
    EXPECT_EQ(recordBytes("A"), storedRecord(a));
    EXPECT_EQ(classText(), Classes);

    const platform::files::ScopedCommitHook hook(failAt(CommitStep::Rename, "A.txt", DiskFull));
    const testsupport::PlanRun failed = testsupport::runPlan(
        Folder, RecordSavingPlan::inPlace(Folder, {"A", recordValues("A", "x")}).runnable());
    EXPECT_EQ(failed.result, RunResult::Failed);
    EXPECT_EQ(failed.told, Strings{SaveFailed});
    EXPECT_EQ(recordBytes("A"), storedRecord(a));
}

TEST_F(RecordSavingPlanTest, ACategoryWithoutALineIsRefusedAndNothingChanges) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        const std::string name = moved ? "A" : "N";
        const recovery::Planned<RecordSavingPlan> planned = RecordSavingPlan::filed(
            Folder, classText(), {name, recordValues(name, "没有\\这个")}, moved);
        EXPECT_FALSE(planned.plan);
        EXPECT_EQ(planned.refusal, "没有你选择的分类!请重新选择");
    }
    EXPECT_EQ(classText(), Classes);
    EXPECT_FALSE(std::filesystem::exists(recordNative("N")));
}

// A moved record whose file is there but cannot be read could not be put
// back: the save is refused with the read failure before anything is
// written (a put-back of "no file" would remove the user's record).
TEST_F(RecordSavingPlanTest, AMovedRecordWhoseFileCannotBeReadIsRefusedUnwritten) {
    for (const testsupport::Unreadable kind : testsupport::unreadableKinds()) {
        SCOPED_TRACE(testsupport::kindName(kind));
        std::filesystem::remove(recordNative("A"));
        const testsupport::UnreadableFile bad(recordNative("A"), kind);
        const recovery::Planned<RecordSavingPlan> planned =
            RecordSavingPlan::filed(Folder, classText(), {"A", recordValues("A", "游戏")}, true);
        EXPECT_FALSE(planned.plan);
        EXPECT_EQ(planned.refusal,
                  "不能读取文件: " + software::recordFilePath(Folder, "A") + bad.reason());
        EXPECT_EQ(classText(), Classes);
        EXPECT_TRUE(bad.unchanged());
        EXPECT_FALSE(pendingLeft());
    }
}

// class.ini cannot be written: the record's file is put back byte for byte
// (a new one removed), "保存失败！" is told and the record of work goes.
TEST_F(RecordSavingPlanTest, ClassIniThatCannotBeWrittenPutsTheRecordsFileBack) {
    // An edited record's old bytes, line ends and all.
    testsupport::writeBytes(recordNative("A"), "软件名称：A\n软件分类：工具\\网络");
    const std::string oldBytes = recordBytes("A");
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        const std::string name = moved ? "A" : "N";
        RecordSavingPlan plan = filed(recordValues(name, moved ? "游戏" : "工具"), moved);
        const platform::files::ScopedCommitHook hook(
            failAt(CommitStep::Rename, "class.ini", DiskFull));
        const testsupport::PlanRun run = testsupport::runPlan(Folder, std::move(plan).runnable());
        EXPECT_EQ(run.result, RunResult::Failed);
        EXPECT_EQ(run.told, Strings{SaveFailed});
        EXPECT_EQ(classText(), Classes);
        EXPECT_EQ(recordBytes("A"), oldBytes);
        EXPECT_FALSE(std::filesystem::exists(recordNative("N")));
        EXPECT_FALSE(pendingLeft());
    }
}

// class.ini and the record's old state both out of reach: "保存失败！" is told
// all the same, the run waits with its record kept, and the next start
// completes the filing (the record's file holds its new category) and says
// so once.
TEST_F(RecordSavingPlanTest, ARecordsFileThatCannotBePutBackIsFiledAtTheNextStart) {
    struct Case {
        const char* what;
        bool moved;
        platform::files::CommitHook putBackFails;
        std::string filed;
    };
    const std::vector<Case> cases = {
        {"new", false, failAt(CommitStep::Remove, "N.txt", DiskFull),
         lines({"==工具", "{#$}N", "=网络", "{#$}A", "下载", "==游戏"})},
        {"moved", true, failAt(CommitStep::Rename, "A.txt", DiskFull, 2),
         lines({"==工具", "=网络", "下载", "==游戏", "{#$}A"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeClass(Classes);
        const std::string name = c.moved ? "A" : "N";
        const software::RecordValues values = recordValues(name, c.moved ? "游戏" : "工具");
        RecordSavingPlan plan = filed(values, c.moved);
        testsupport::PlanRun run;
        {
            const platform::files::ScopedCommitHook hook(
                [&c, classIni = failAt(CommitStep::Rename, "class.ini", DiskFull)](
                    platform::files::CommitStep step, const std::string& path) {
                    classIni(step, path);
                    c.putBackFails(step, path);
                });
            run = testsupport::runPlan(Folder, std::move(plan).runnable());
        }
        EXPECT_EQ(run.result, RunResult::Waiting);
        EXPECT_EQ(run.told, Strings{SaveFailed});
        EXPECT_EQ(classText(), Classes);
        EXPECT_EQ(recordBytes(name), storedRecord(values));
        EXPECT_TRUE(pendingLeft());

        EXPECT_EQ(nextStart(), Strings{recovery::pendingWorkReport("保存软件说明", true)});
        EXPECT_EQ(classText(), c.filed);
        EXPECT_FALSE(pendingLeft());
    }
}

}  // namespace
