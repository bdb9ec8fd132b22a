// The import's plan built from values (the catalogue's text, the dialog's
// answers, the chosen file) and run without the window.
#include "catalogue/import_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/scan_command.h"
#include "new_disc_plan_steps.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/files/file_ops.h"
#include "platform/files/listing.h"
#include "support/plan_run.h"

namespace {

namespace fs = std::filesystem;
using namespace new_disc_plan_test;
using catalogue::ImportPlan;
using recovery::RunResult;

constexpr std::string_view Source = "C:\\backup\\[003]Games.wcd";
// An index file as a Windows installation writes it: code page 936, a tick
// mark and a mirror path, a byte that starts no character.
const std::string WindowsIndex =
    "E:\\|\xd2\xf4\xc0\xd6@\r\n"
    "E:\\\xd2\xf4\xc0\xd6\\a.mp3[12]($){C:\\My Documents\\a.mp3}\r\n"
    "E:\\\x80 price\xff.txt[3]\r\n";

struct ImportPlanTest : ProgramFolderFixture {
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        writeRaw(Source, WindowsIndex);
    }
};

// Copied byte for byte (writable, though the file chosen is read-only as on
// a CD), filed, and recorded as the import's own before it was placed.
TEST_F(ImportPlanTest, TheImportCopiesTheFileAndFilesTheDisc) {
    fs::permissions(native(Source), fs::perms::owner_read | fs::perms::group_read);
    recovery::Planned<ImportPlan> planned =
        ImportPlan::make(ProgramFolder, StartCatalogue, answersFor("[003]Games"), Source);
    ASSERT_TRUE(planned.plan) << planned.refusal;

    const RecordWatch record;
    const testsupport::PlanRun run =
        testsupport::runPlan(ProgramFolder, std::move(*planned.plan).runnable());

    expectFiled(run, record, "[003]Games");
    EXPECT_EQ(readRaw(index("[003]Games")), WindowsIndex);
    EXPECT_EQ(readRaw(Source), WindowsIndex);
    const auto attributes = platform::files::getAttributes(index("[003]Games"));
    ASSERT_TRUE(attributes);
    EXPECT_EQ(*attributes & platform::files::attr::ReadOnly, 0u);
    EXPECT_EQ(catalogueText(),
              "|音乐\r\n#[003]Games#2#游戏&&2024-5-6#\r\n#老歌#1#旧&&2001-1-1#\r\n|软件\r\n");
}

TEST_F(ImportPlanTest, ATakenNameOrAMissingCategoryIsRefused) {
    writeRaw(index(UnfiledIndex), OldIndex);
    for (const RefusalCase& c : refusalCases(catalogue::importFailedText)) {
        SCOPED_TRACE(c.name);
        expectRefused(ImportPlan::make(ProgramFolder, StartCatalogue, c.answers(), Source), c);
    }
}

// A failure up to the switch leaves the catalogue and "guangpan" as they
// were, the record gone, and is told once.
TEST_F(ImportPlanTest, AFailureBeforeTheSwitchLeavesNothing) {
    struct Case {
        const char* name;
        std::function<platform::files::CommitHook()> inject;
        int reason;
    };
    const std::vector<Case> cases = {
        {"the file chosen vanished",
         [] {
             fs::remove(native(Source));
             return platform::files::CommitHook();
         },
         platform::err::FileNotFound},
        {"the copy cannot be written",
         [] { return failFirstWriteAfterRecord(platform::err::DiskFull); },
         platform::err::DiskFull},
        // The copy stood whole under its name and is taken away again.
        {"the catalogue cannot be written", catalogueReadOnly, platform::err::PathFileAccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(Source, WindowsIndex);
        recovery::Planned<ImportPlan> planned =
            ImportPlan::make(ProgramFolder, StartCatalogue, answersFor("[003]Games"), Source);
        ASSERT_TRUE(planned.plan);
        expectNothingFiled(runUnder(c.inject(), std::move(*planned.plan).runnable()),
                           "导入失败：" + platform::errorText(c.reason), {"老歌.wcd"});
    }
}

// An index of the disc's name that the user copied in after the dialog had
// checked the name is never replaced nor taken away: the import fails (58)
// and leaves it.
TEST_F(ImportPlanTest, AnIndexOfTheNameThatCameMeanwhileIsKept) {
    recovery::Planned<ImportPlan> planned =
        ImportPlan::make(ProgramFolder, StartCatalogue, answersFor("[003]Games"), Source);
    ASSERT_TRUE(planned.plan);
    writeRaw(index("[003]Games"), UsersIndex);
    const testsupport::PlanRun run =
        testsupport::runPlan(ProgramFolder, std::move(*planned.plan).runnable());

    // The failure says that the file there is kept and is not the import's.
    expectNothingFiled(run,
                       "导入失败：" + platform::errorText(platform::err::FileExists) +
                           "\r\n同名的索引文件不是它做的，留着没有删除：" + index("[003]Games"),
                       {"[003]Games.wcd", "老歌.wcd"});
    EXPECT_EQ(readRaw(index("[003]Games")), UsersIndex);
}

}  // namespace
