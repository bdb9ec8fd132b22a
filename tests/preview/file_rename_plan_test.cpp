// Renaming a hard-disk file after the selected text as a plan: built from
// the shown file's path, the selection and the index as read, and run by the
// runner without the window.
#include "preview/file_rename_plan.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "recovery/pending_record.h"
#include "support/plan_folder.h"

namespace preview {
namespace {

using platform::files::CommitStep;
using recovery::RunResult;
using testsupport::failAt;
using testsupport::recordCommits;
using testsupport::runPlanWith;
using Strings = std::vector<std::string>;

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;
const std::string& Pending = testsupport::PendingRecord;
const std::string IndexPath = "C:\\zelbrin\\guangpan\\docs_hard.wcd";
const std::string Old = "C:\\data\\docs\\a.txt";
const std::string New = "C:\\data\\docs\\报告.txt";

const auto crlf = testsupport::crlfLines;

// The hard-disk folder C:\data\docs catalogued as docs_hard.
const std::string OldIndex = crlf({"C:\\data\\docs\\a.txt[4]($)", "C:\\data\\docs\\b.txt[1]"});
const std::string NewIndex = crlf({"C:\\data\\docs\\报告.txt[4]($)", "C:\\data\\docs\\b.txt[1]"});

class FileRenamePlanTest : public testsupport::PlanFolderTest {
  protected:
    FileRenamePlanTest() {
        write("C:\\zelbrin\\ini.ini", "|文档\r\n#docs_hard#9#文档#\r\n");
        write(IndexPath, OldIndex);
        write(Old, "甲乙");
        write("C:\\data\\docs\\b.txt", "b");
    }

    // The plan for the shown file a.txt with the selection.
    recovery::Planned<FileRenamePlan> plan(std::string_view selection) const {
        return FileRenamePlan::make(ProgramFolder, IndexPath, read(IndexPath), Old, selection);
    }
    void expectUnchanged() const {
        EXPECT_EQ(read(Old), "甲乙");
        EXPECT_FALSE(exists(New));
        EXPECT_EQ(read(IndexPath), OldIndex);
        EXPECT_FALSE(pendingLeft());
    }
};

TEST_F(FileRenamePlanTest, TheFileTakesTheNameThenItsLine) {
    recovery::Planned<FileRenamePlan> planned = plan("  报告\r\n");
    ASSERT_TRUE(planned.plan) << planned.refusal;
    Strings commits;
    const testsupport::PlanRun run =
        runPlanWith(ProgramFolder, std::move(*planned.plan).runnable(), recordCommits(commits));
    EXPECT_EQ(run.result, RunResult::Done);
    // The name the file list shows, handed back by the run.
    ASSERT_NE(std::any_cast<std::string>(&run.value), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(run.value), "报告");
    EXPECT_EQ(run.told, Strings{});
    EXPECT_FALSE(exists(Old));
    EXPECT_EQ(read(New), "甲乙");
    EXPECT_EQ(read(IndexPath), NewIndex);
    EXPECT_FALSE(pendingLeft());
    // The record, the file, the index, the record's removal.
    EXPECT_EQ(commits, (Strings{"pending.ini", "报告.txt", "docs_hard.wcd", "-pending.ini"}));
}

// What the plan cannot use is refused before anything changes.
TEST_F(FileRenamePlanTest, WhatCannotBeRenamedIsRefused) {
    struct Case {
        const char* name;
        std::string oldPath;
        std::optional<std::string> index;
        const char* selection;
        std::string refusal;
    };
    const std::string twins = crlf({"C:\\data\\docs\\A.txt[4]", "C:\\data\\docs\\a.TXT[4]"});
    const Case cases[] = {
        {"no name in the selection", Old, OldIndex, " :?\r\n", "请选择要作为文件名的文字。"},
        {"no file shown", "", OldIndex, "x", "有错误！"},
        {"a name of dots", "C:\\data\\docs\\a", OldIndex, "..", "有错误！"},
        {"an index that cannot be read", Old, std::nullopt, "x", "有错误！"},
        {"no line of the file", "C:\\data\\docs\\c.txt", OldIndex, "x", "有错误！"},
        {"case twins", Old, twins, "x", "有几个文件的名字只是大小写不同，无法确定是哪一个：" + Old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const recovery::Planned<FileRenamePlan> planned =
            FileRenamePlan::make(ProgramFolder, IndexPath, c.index, c.oldPath, c.selection);
        EXPECT_FALSE(planned.plan);
        EXPECT_EQ(planned.refusal, c.refusal);
    }
    expectUnchanged();
}

// A name the file cannot take (another file bears it, a path that leads out
// of the catalogued folder), or a write that fails before the rename (the
// record's, the rename's), changes nothing and is told as before.
TEST_F(FileRenamePlanTest, ARenameThatDoesNotHappenChangesNothing) {
    write("C:\\outside\\x.txt", "outside");
    struct Case {
        const char* name;
        std::string oldPath;
        const char* selection;
        platform::files::CommitHook hook;
        RunResult result;
        std::string told;
    };
    const Case cases[] = {
        {"the name taken", Old, "b", {}, RunResult::Failed, "有错误！"},
        {"a path out of the folder",
         "C:\\data\\docs\\..\\..\\outside\\x.txt",
         "y",
         {},
         RunResult::Failed,
         "路径不在允许的文件夹里：C:\\data\\docs\\..\\..\\outside\\x.txt"},
        {"the record's write", Old, "报告",
         failAt(CommitStep::Rename, "pending.ini", platform::err::DiskFull), RunResult::NotRun,
         "不能保存文件: " + Pending + platform::errorText(platform::err::DiskFull)},
        {"the rename", Old, "报告", failAt(CommitStep::Rename, "报告.txt", platform::err::DeviceIO),
         RunResult::Failed, "不能保存文件: " + New + platform::errorText(platform::err::DeviceIO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string index = c.oldPath == Old ? OldIndex : OldIndex + c.oldPath + "[7]\r\n";
        write(IndexPath, index);
        recovery::Planned<FileRenamePlan> planned =
            FileRenamePlan::make(ProgramFolder, IndexPath, index, c.oldPath, c.selection);
        ASSERT_TRUE(planned.plan) << planned.refusal;
        const testsupport::PlanRun run =
            runPlanWith(ProgramFolder, std::move(*planned.plan).runnable(), c.hook);
        EXPECT_EQ(run.result, c.result);
        EXPECT_FALSE(run.value.has_value());
        EXPECT_EQ(run.told, Strings{c.told});
        EXPECT_EQ(read(IndexPath), index);
        EXPECT_EQ(read(Old), "甲乙");
        EXPECT_EQ(read("C:\\data\\docs\\b.txt"), "b");
        EXPECT_EQ(read("C:\\outside\\x.txt"), "outside");
        EXPECT_FALSE(exists(New));
        EXPECT_FALSE(pendingLeft());
    }
}

// Once the file bears its new name, a line that cannot be written waits in
// the record: told with the index and that the work will be finished at the
// next start; the rename is never taken back.
TEST_F(FileRenamePlanTest, ALineThatCannotFollowWaitsInTheRecord) {
    recovery::Planned<FileRenamePlan> planned = plan("报告");
    ASSERT_TRUE(planned.plan) << planned.refusal;
    const testsupport::PlanRun run =
        runPlanWith(ProgramFolder, std::move(*planned.plan).runnable(),
                    failAt(CommitStep::Rename, "docs_hard.wcd", platform::err::DiskFull));
    EXPECT_EQ(run.result, RunResult::Waiting);
    ASSERT_NE(std::any_cast<std::string>(&run.value), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(run.value), "报告");
    EXPECT_EQ(run.told,
              Strings{"不能保存文件: " + IndexPath + platform::errorText(platform::err::DiskFull) +
                      "\r\n“按选中的文字给文件改名”还没有做完，将在下次启动时完成。"});
    EXPECT_EQ(read(New), "甲乙");
    EXPECT_FALSE(exists(Old));
    EXPECT_EQ(read(IndexPath), OldIndex);
    const std::optional<recovery::PendingWork> record = recovery::readPendingWork(ProgramFolder);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->field("old"), Old);
    EXPECT_EQ(record->field("new"), New);
}

}  // namespace
}  // namespace preview
