// Dropping a listed file's line as a plan: built from the index as read, the
// listed folder and the row's file, and run by the runner without the window.
#include "discpage/line_drop_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "recovery/pending_record.h"
#include "support/plan_folder.h"

namespace discpage {
namespace {

namespace fs = std::filesystem;
using platform::files::CommitStep;
using recovery::RunResult;
using testsupport::failAt;
using testsupport::recordCommits;
using testsupport::runPlanWith;
using Strings = std::vector<std::string>;

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;
const std::string& Pending = testsupport::PendingRecord;
const std::string PopIndexPath = "C:\\zelbrin\\guangpan\\pop_hard.wcd";
const std::string ToolsIndexPath = "C:\\zelbrin\\guangpan\\tools.wcd";
const std::string Song = "C:\\music\\pop\\live\\a.mp3";

const auto crlf = testsupport::crlfLines;

// The hard-disk folder C:\music\pop catalogued as pop_hard; the song's line
// is the third.
const std::string PopIndex = crlf({
    "C:\\music\\pop\\|live",
    "C:\\music\\pop\\top.mp3[100]",
    "C:\\music\\pop\\live\\a.mp3[7]",
    "C:\\music\\pop\\live\\b.mp3[8]",
});
const std::string PopDropped = crlf({
    "C:\\music\\pop\\|live",
    "C:\\music\\pop\\top.mp3[100]",
    "C:\\music\\pop\\live\\b.mp3[8]",
});
// A CD.
const std::string ToolsIndex = crlf({"E:\\|docs", "E:\\docs\\a.txt[10]($)", "E:\\setup.exe[900]"});

// What the runner tells when a step after the drop of the real file fails.
std::string waits(const std::string& path, int number) {
    return "不能保存文件: " + path + platform::errorText(number) +
           "\r\n“从目录文件中删除这个文件”还没有做完，将在下次启动时完成。";
}

class LineDropPlanTest : public testsupport::PlanFolderTest {
  protected:
    LineDropPlanTest() : PlanFolderTest("TOOLS") {
        write("C:\\zelbrin\\ini.ini", "|音乐\r\n#pop_hard#8#流行#\r\n|软件\r\n#tools#3#工具#\r\n");
        write(PopIndexPath, PopIndex);
        write(ToolsIndexPath, ToolsIndex);
        write(Song, "x");
    }

    // The plan for the row of a.mp3 listed in pop_hard's folder live.
    recovery::Planned<LineDropPlan> songPlan() const {
        return LineDropPlan::make(ProgramFolder, PopIndexPath, read(PopIndexPath), "pop\\live",
                                  {"a.mp3", "7"}, true);
    }
};

TEST_F(LineDropPlanTest, TheFileGoesThenItsLineUnderARecord) {
    recovery::Planned<LineDropPlan> planned = songPlan();
    ASSERT_TRUE(planned.plan) << planned.refusal;
    EXPECT_EQ(planned.plan->realFile(), Song);
    EXPECT_TRUE(planned.plan->deletesFile());
    Strings commits;
    const testsupport::PlanRun run =
        runPlanWith(ProgramFolder, std::move(*planned.plan).runnable(), recordCommits(commits));
    EXPECT_EQ(run.result, RunResult::Done);
    EXPECT_EQ(run.told, Strings{});
    EXPECT_FALSE(exists(Song));
    EXPECT_EQ(read(PopIndexPath), PopDropped);
    EXPECT_FALSE(pendingLeft());
    // The record, the file, the record saying it is gone, the index, the
    // record's removal.
    EXPECT_EQ(commits,
              (Strings{"pending.ini", "-a.mp3", "pending.ini", "pop_hard.wcd", "-pending.ini"}));
}

TEST_F(LineDropPlanTest, ACdsLineGoesInOneWriteWithoutARecord) {
    recovery::Planned<LineDropPlan> planned = LineDropPlan::make(
        ProgramFolder, ToolsIndexPath, read(ToolsIndexPath), "E:\\docs", {"a.txt", "10"}, false);
    ASSERT_TRUE(planned.plan) << planned.refusal;
    EXPECT_FALSE(planned.plan->deletesFile());
    Strings commits;
    const testsupport::PlanRun run =
        runPlanWith(ProgramFolder, std::move(*planned.plan).runnable(), recordCommits(commits));
    EXPECT_EQ(run.result, RunResult::Done);
    EXPECT_EQ(run.told, Strings{});
    EXPECT_EQ(read(ToolsIndexPath), crlf({"E:\\|docs", "E:\\setup.exe[900]"}));
    EXPECT_EQ(commits, Strings{"tools.wcd"});
}

TEST_F(LineDropPlanTest, ALineTheIndexDoesNotHoldOrSpellsSeveralWaysIsRefused) {
    struct Case {
        const char* name;
        std::string index;
        RowFile row;
        std::string refusal;
    };
    const Case cases[] = {
        {"no such line", PopIndex, {"c.mp3", "7"}, "有错误！在目录文件里找不到这个文件。"},
        {"another size", PopIndex, {"a.mp3", "9"}, "有错误！在目录文件里找不到这个文件。"},
        {"case twins",
         crlf({"C:\\music\\pop\\|live", "C:\\music\\pop\\live\\A.mp3[7]",
               "C:\\music\\pop\\live\\a.MP3[7]"}),
         {"a.mp3", "7"},
         "有几个文件的名字只是大小写不同，无法确定是哪一个：C:\\music\\pop\\live\\a.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const recovery::Planned<LineDropPlan> planned =
            LineDropPlan::make(ProgramFolder, PopIndexPath, c.index, "pop\\live", c.row, true);
        EXPECT_FALSE(planned.plan);
        EXPECT_EQ(planned.refusal, c.refusal);
    }
    EXPECT_TRUE(exists(Song));
    EXPECT_EQ(read(PopIndexPath), PopIndex);
}

// A failure up to the drop of the real file (the record's write, the file's
// removal) changes nothing and is told; the record goes.
TEST_F(LineDropPlanTest, AFailureBeforeTheFileGoesChangesNothing) {
    struct Case {
        const char* name;
        CommitStep kind;
        const char* file;
        int number;
        RunResult result;
        std::string told;
    };
    const Case cases[] = {
        {"the record", CommitStep::Rename, "pending.ini", platform::err::DiskFull,
         RunResult::NotRun,
         "不能保存文件: " + Pending + platform::errorText(platform::err::DiskFull)},
        {"the file", CommitStep::Remove, "a.mp3", platform::err::DeviceIO, RunResult::Failed,
         "不能删除文件: " + Song + platform::errorText(platform::err::DeviceIO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recovery::Planned<LineDropPlan> planned = songPlan();
        ASSERT_TRUE(planned.plan) << planned.refusal;
        const testsupport::PlanRun run = runPlanWith(
            ProgramFolder, std::move(*planned.plan).runnable(), failAt(c.kind, c.file, c.number));
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(run.told, Strings{c.told});
        EXPECT_EQ(read(Song), "x");
        EXPECT_EQ(read(PopIndexPath), PopIndex);
        EXPECT_FALSE(pendingLeft());
    }
}

// A failure once the real file is gone (the record saying so, the index)
// leaves the record for the next event or start, and is told with the file
// and that the work will be finished then.
TEST_F(LineDropPlanTest, AFailureAfterTheFileIsGoneKeepsTheRecord) {
    struct Case {
        const char* name;
        const char* file;
        int nth;  // its write that fails (the record's second is its update)
        std::string path;
        bool gone;  // the record says the file was deleted
    };
    const Case cases[] = {
        {"the record saying the file is gone", "pending.ini", 2, Pending, false},
        {"the index", "pop_hard.wcd", 1, PopIndexPath, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(Song, "x");
        fs::remove(native(Pending));
        recovery::Planned<LineDropPlan> planned = songPlan();
        ASSERT_TRUE(planned.plan) << planned.refusal;
        const testsupport::PlanRun run =
            runPlanWith(ProgramFolder, std::move(*planned.plan).runnable(),
                        failAt(CommitStep::Rename, c.file, platform::err::DiskFull, c.nth));
        EXPECT_EQ(run.result, RunResult::Waiting);
        EXPECT_EQ(run.told, Strings{waits(c.path, platform::err::DiskFull)});
        EXPECT_FALSE(exists(Song));
        EXPECT_EQ(read(PopIndexPath), PopIndex);
        const std::optional<recovery::PendingWork> record =
            recovery::readPendingWork(ProgramFolder);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->field("file"), Song);
        EXPECT_EQ(record->has("gone"), c.gone);
    }
}

}  // namespace
}  // namespace discpage
