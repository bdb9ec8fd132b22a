// The scan's plan built from values (the catalogue's text, the dialog's
// answers, a walk that gives a listing) and run without the window.
#include "catalogue/scan_plan.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/scan_command.h"
#include "new_disc_plan_steps.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "support/plan_run.h"

namespace {

using namespace new_disc_plan_test;
using catalogue::ScanPlan;
using recovery::RunResult;

// The listing a walk gives, in the two pieces it writes, and the index file
// it makes (code page 936).
const std::vector<std::string> Listing = {"E:\\|docs\r\nE:\\b.bin[3]\r\n",
                                          "E:\\docs\\歌.txt[5]\r\n"};
constexpr std::string_view Index = "E:\\|docs\r\nE:\\b.bin[3]\r\nE:\\docs\\\xb8\xe8.txt[5]\r\n";

// What the walk of the listing gives: two files in one folder, 8 bytes.
const catalogue::ScanWalked Walked{2, 1, 8};

// A walk that writes the listing, then fails with failure (0: none).
catalogue::ScanWalk listingWalk(int failure = 0) {
    return [failure](const catalogue::IndexSink& sink) {
        for (const std::string& piece : Listing) sink(piece);
        if (failure != 0) platform::raise(failure);
        return Walked;
    };
}

// The counts a run handed back.
void expectWalked(const testsupport::PlanRun& run, const catalogue::ScanWalked& expected) {
    const auto* walked = std::any_cast<catalogue::ScanWalked>(&run.value);
    ASSERT_NE(walked, nullptr);
    EXPECT_EQ(walked->fileCount, expected.fileCount);
    EXPECT_EQ(walked->dirCount, expected.dirCount);
    EXPECT_EQ(walked->total, expected.total);
}

using ScanPlanTest = ProgramFolderFixture;

TEST_F(ScanPlanTest, TheScanFilesTheDiscWithTheWalkedIndexItRecordedAsItsOwn) {
    recovery::Planned<ScanPlan> planned =
        ScanPlan::make(ProgramFolder, StartCatalogue, answersFor("[002]DATA"), listingWalk());
    ASSERT_TRUE(planned.plan) << planned.refusal;

    const RecordWatch record;
    const testsupport::PlanRun run =
        testsupport::runPlan(ProgramFolder, std::move(*planned.plan).runnable());

    expectFiled(run, record, "[002]DATA");
    // What the walk wrote comes back with the run, for the status bar.
    expectWalked(run, Walked);
    EXPECT_EQ(readRaw(index("[002]DATA")), Index);
    EXPECT_EQ(catalogueText(),
              "|音乐\r\n#[002]DATA#2#游戏&&2024-5-6#\r\n#老歌#1#旧&&2001-1-1#\r\n|软件\r\n");
}

// Refused before anything is walked or written.
TEST_F(ScanPlanTest, ATakenNameOrAMissingCategoryIsRefused) {
    writeRaw(index(UnfiledIndex), OldIndex);
    for (const RefusalCase& c : refusalCases(catalogue::scanFailedText)) {
        SCOPED_TRACE(c.name);
        bool walked = false;
        expectRefused(ScanPlan::make(ProgramFolder, StartCatalogue, c.answers(),
                                     [&walked](const catalogue::IndexSink&) {
                                         walked = true;
                                         return Walked;
                                     }),
                      c);
        EXPECT_FALSE(walked);
    }
}

// A failure up to the switch leaves the catalogue and "guangpan" as they
// were, the record gone, and is told once.
TEST_F(ScanPlanTest, AFailureBeforeTheSwitchLeavesNothing) {
    struct Case {
        const char* name;
        int walkFailure;
        std::function<platform::files::CommitHook()> inject;
        int reason;
    };
    const auto noHook = [] { return platform::files::CommitHook(); };
    const std::vector<Case> cases = {
        {"the walk breaks off", platform::err::DeviceIO, noHook, platform::err::DeviceIO},
        {"the index cannot be written", 0,
         [] { return failFirstWriteAfterRecord(platform::err::DiskFull); },
         platform::err::DiskFull},
        // The index stood whole under its name and is taken away again.
        {"the catalogue cannot be written", 0, catalogueReadOnly, platform::err::PathFileAccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recovery::Planned<ScanPlan> planned = ScanPlan::make(
            ProgramFolder, StartCatalogue, answersFor("[002]DATA"), listingWalk(c.walkFailure));
        ASSERT_TRUE(planned.plan);
        expectNothingFiled(runUnder(c.inject(), std::move(*planned.plan).runnable()),
                           "扫描失败：" + platform::errorText(c.reason), {"老歌.wcd"});
    }
}

// An index of the disc's name that the user copied in while the disc was
// walked is never replaced nor taken away: the scan fails (58) and leaves it.
TEST_F(ScanPlanTest, AnIndexOfTheNameThatCameMeanwhileIsKept) {
    const std::string usersIndex = index("[002]DATA");
    recovery::Planned<ScanPlan> planned =
        ScanPlan::make(ProgramFolder, StartCatalogue, answersFor("[002]DATA"),
                       [usersIndex](const catalogue::IndexSink& sink) {
                           writeRaw(usersIndex, UsersIndex);
                           for (const std::string& piece : Listing) sink(piece);
                           return Walked;
                       });
    ASSERT_TRUE(planned.plan);
    const testsupport::PlanRun run =
        testsupport::runPlan(ProgramFolder, std::move(*planned.plan).runnable());

    // The failure says that the file there is kept and is not the scan's.
    expectNothingFiled(run,
                       "扫描失败：" + platform::errorText(platform::err::FileExists) +
                           "\r\n同名的索引文件不是它做的，留着没有删除：" + usersIndex,
                       {"[002]DATA.wcd", "老歌.wcd"});
    EXPECT_EQ(readRaw(index("[002]DATA")), UsersIndex);
}

// The user copies an index over the placed one (in place) just before the
// catalogue's new text takes its place, and that fails: the user's file
// stays, and the failure says that the index there is kept and is not the
// scan's.
TEST_F(ScanPlanTest, AnIndexCopiedOverThePlacedOneIsKeptAndSaidSo) {
    const std::string placed = index("[002]DATA");
    recovery::Planned<ScanPlan> planned =
        ScanPlan::make(ProgramFolder, StartCatalogue, answersFor("[002]DATA"), listingWalk());
    ASSERT_TRUE(planned.plan);
    platform::files::CommitHook copiedOver = [placed, failed = false](
                                                 platform::files::CommitStep step,
                                                 const std::string& path) mutable {
        if (failed || step != platform::files::CommitStep::Rename ||
            std::filesystem::path(path).filename() != "ini.ini")
            return;
        failed = true;
        writeRaw(placed, UsersIndex);
        platform::raise(platform::err::DiskFull);
    };
    const testsupport::PlanRun run = runUnder(copiedOver, std::move(*planned.plan).runnable());

    expectNothingFiled(run,
                       "扫描失败：" + platform::errorText(platform::err::DiskFull) +
                           "\r\n同名的索引文件不是它做的，留着没有删除：" + placed,
                       {"[002]DATA.wcd", "老歌.wcd"});
    EXPECT_EQ(readRaw(placed), UsersIndex);
}

}  // namespace
