// The plan of a mirror copy run built from values and run by the runner
// without the window: the copies made and recorded in the index, size.ini
// and red.ini, a hard-disk folder's copies side by side, the refusals before
// anything is made, and failures on the way told as the window tells them.
#include "copies/mirror_run_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "copies/mirror_folders.h"
#include "mirror_discs.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/system/settings_store.h"
#include "support/plan_folder.h"
#include "support/plan_run.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

using namespace mirror_test;

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;

// What the window was given, in order.
class SeenView : public copies::MirrorRunView {
  public:
    Strings seen;
    bool answer = true;

    void busy(bool on) override { seen.push_back(on ? "busy" : "not busy"); }
    void tell(const std::string& message) override { seen.push_back("tell: " + message); }
    bool goOn(const std::string& question) override {
        seen.push_back("ask: " + question);
        return answer;
    }
    void counted(int count) override { seen.push_back("counted " + std::to_string(count)); }
    void copiedSize(double total, const std::string& caption) override {
        seen.push_back("size " + std::to_string(static_cast<long long>(total)) + ": " + caption);
    }
    void discMirrored(const std::string& disc) override { seen.push_back("mirrored " + disc); }
    void ended(const std::string& status) override { seen.push_back("ended: " + status); }
};

class MirrorRunPlanTest : public testsupport::PlanFolderTest {
  protected:
    MirrorRunPlanTest() : PlanFolderTest("PHOTOS") {
        write(PhotosIndex, lines(PhotosLines));
        write(MusicIndex, lines(MusicLines));
        write("C:\\zelbrin\\ini.ini", Catalogue);
        write(RedIni, "Other\r\n");
        write(SizeIni, " 1000\r\n");
        write("E:\\c.txt", "ccccc");
        write("E:\\b.txt", "bbbbbbbbbb");
        write("E:\\docs\\a.txt.bak", "bak");
        write("E:\\docs\\a.txt", "aaaa");
        write("E:\\docs\\m.txt", "mmmmmmm");
        write("E:\\docs\\img\\a.jpg", std::string(800, 'j'));
        write("E:\\docs\\img\\z.txt", "z");
        write("C:\\music\\pop\\top.mp3", "top");
        write("C:\\music\\pop\\live\\a.mp3", "live-a");
        write("C:\\music\\pop\\live\\b.mp3", "live-b");
    }

    // The plan of a run of the disc into the target, from the index as it
    // is now; the copied size 1000 and the CD drive E: (or cdDrive).
    recovery::Planned<copies::MirrorRunPlan> plan(std::string_view disc, std::string_view index,
                                                  std::string target, std::string cdDrive = "E:") {
        copies::MirrorRunChoice choice{std::string(disc), std::string(index), read(index),
                                       std::move(target), std::move(cdDrive), 1000};
        return copies::MirrorRunPlan::make(ProgramFolder, std::move(choice), settings_, view_);
    }

    testsupport::PlanRun run(recovery::Planned<copies::MirrorRunPlan> planned) {
        EXPECT_TRUE(planned.plan) << planned.refusal;
        if (!planned.plan) return {};
        return testsupport::runPlan(ProgramFolder, std::move(*planned.plan).runnable());
    }

    platform::system::MemorySettingsStore settings_;
    std::shared_ptr<SeenView> view_ = std::make_shared<SeenView>();
};

TEST_F(MirrorRunPlanTest, ACdRunCopiesEveryTickedFileAndRecordsIt) {
    recovery::Planned<copies::MirrorRunPlan> planned = plan(Photos, PhotosIndex, Target);
    ASSERT_TRUE(planned.plan);
    EXPECT_FALSE(planned.plan->targetExists());
    const testsupport::PlanRun done = run(std::move(planned));

    EXPECT_EQ(done.result, recovery::RunResult::Done);
    EXPECT_EQ(done.told, Strings{});
    // Only ticked files without a mirror copy, below their folders.
    EXPECT_EQ(read("C:\\mirror\\[005]Photos\\c.txt"), "ccccc");
    EXPECT_EQ(read("C:\\mirror\\[005]Photos\\docs\\a.txt"), "aaaa");
    EXPECT_EQ(read("C:\\mirror\\[005]Photos\\docs\\img\\a.jpg"), std::string(800, 'j'));
    EXPECT_EQ(read("C:\\mirror\\[005]Photos\\docs\\img\\z.txt"), "z");
    EXPECT_FALSE(exists("C:\\mirror\\[005]Photos\\b.txt"));
    EXPECT_FALSE(exists("C:\\mirror\\[005]Photos\\docs\\m.txt"));
    EXPECT_EQ(read(PhotosIndex), photosWithCopies(4));
    EXPECT_EQ(read(SizeIni), " 1810\r\n");
    EXPECT_EQ(read(RedIni), "Other\r\n[005]Photos\r\n");
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(view_->seen, (Strings{"busy", "counted 1", "counted 2", "counted 3", "counted 4",
                                    "not busy", "size 1810: 已经拷贝到硬盘上的文件大小是1K",
                                    "mirrored [005]Photos", "ended: 4个文件已经拷贝到硬盘！"}));
    // The folder copied into is recorded: its copies may be opened and deleted.
    EXPECT_TRUE(copies::isRecordedMirrorFolder(settings_, Target));

    // A second plan finds the target there.
    planned = plan(Photos, PhotosIndex, Target);
    ASSERT_TRUE(planned.plan);
    EXPECT_TRUE(planned.plan->targetExists());
}

// A hard-disk folder's files go side by side into the target and nothing is
// recorded; a file gone from the folder is asked about.
TEST_F(MirrorRunPlanTest, AHardDiscRunCopiesSideBySideAndRecordsNothing) {
    const testsupport::PlanRun done = run(plan(Music, MusicIndex, "C:\\mirror\\music"));
    EXPECT_EQ(done.result, recovery::RunResult::Done);
    EXPECT_EQ(done.told, Strings{});
    EXPECT_EQ(read("C:\\mirror\\music\\top.mp3"), "top");
    EXPECT_EQ(read("C:\\mirror\\music\\a.mp3"), "live-a");
    EXPECT_FALSE(exists("C:\\mirror\\music\\b.mp3"));
    EXPECT_EQ(read(MusicIndex), lines(MusicLines));
    EXPECT_EQ(read(SizeIni), " 1000\r\n");
    EXPECT_EQ(read(RedIni), "Other\r\n");
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(
        view_->seen,
        (Strings{"busy", "counted 1", "not busy",
                 "ask: 可能文件位置已经发生变动！C:\\music\\pop\\live\\gone.mp3没发现！是否继续？",
                 "busy", "counted 2", "not busy", "size 1107: 已经拷贝的文件大小是1K",
                 "ended: 2个文件已经拷贝到硬盘！"}));
}

// A refused run makes nothing, records nothing and shows nothing.
TEST_F(MirrorRunPlanTest, ARefusedRunChangesNothing) {
    write("C:\\file.txt", "x");
    struct Case {
        std::string target;
        std::string cdDrive;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"C:\\mirror\\a{b}", "E:",
         "映象文件的文件夹必须是以盘符开头的完整路径（例如 d:\\zelbrin\\光盘名），"
         "其中不能有“.”、“..”或空的文件夹名，也不能有“{”、“}”或“($)”！"},
        {"C:\\mirror\\..\\x", "E:",
         "映象文件的文件夹必须是以盘符开头的完整路径（例如 d:\\zelbrin\\光盘名），"
         "其中不能有“.”、“..”或空的文件夹名，也不能有“{”、“}”或“($)”！"},
        {"Q:\\mirror", "E:", "驱动器 Q: 不存在或没有映射到文件夹，请另选一个文件夹。"},
        {Target, "G:", "光驱 G: 里没有光盘！请放入光盘“[005]Photos”后再拷贝。"},
        {"C:\\file.txt\\m", "E:",
         "不能建立文件夹: C:\\file.txt\\m" +
             platform::Error(platform::err::FileExists).description()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const recovery::Planned<copies::MirrorRunPlan> planned =
            plan(Photos, PhotosIndex, c.target, c.cdDrive);
        EXPECT_FALSE(planned.plan);
        EXPECT_EQ(planned.refusal, c.refusal);
    }
    EXPECT_FALSE(exists("C:\\mirror"));
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(read(PhotosIndex), lines(PhotosLines));
    EXPECT_TRUE(copies::recordedMirrorFolders(settings_).empty());
    EXPECT_EQ(view_->seen, Strings{});
}

// A file missing from the disc stops the run there: told, and the files
// copied before it are recorded.
TEST_F(MirrorRunPlanTest, AFileMissingPartWayStopsTheRunAndRecordsTheCopiesMade) {
    fs::remove(native("E:\\docs\\img\\a.jpg"));
    const testsupport::PlanRun done = run(plan(Photos, PhotosIndex, Target));
    EXPECT_EQ(done.result, recovery::RunResult::Done);
    EXPECT_EQ(done.told, Strings{});
    EXPECT_FALSE(exists("C:\\mirror\\[005]Photos\\docs\\img\\z.txt"));
    EXPECT_EQ(read(PhotosIndex), photosWithCopies(2));
    EXPECT_EQ(read(SizeIni), " 1009\r\n");
    EXPECT_EQ(read(RedIni), "Other\r\n[005]Photos\r\n");
    EXPECT_EQ(view_->seen, (Strings{"busy", "counted 1", "counted 2", "not busy",
                                    "tell: 不能读取文件: E:\\docs\\img\\a.jpg文件未找到",
                                    "size 1009: 已经拷贝到硬盘上的文件大小是1K",
                                    "mirrored [005]Photos", "ended: 2个文件已经拷贝到硬盘！"}));
}

// size.ini that cannot be written after the index took the copies: told
// with the file and why, and the record stays with the results for the
// next start.
TEST_F(MirrorRunPlanTest, ASizeFileThatCannotBeWrittenKeepsTheRecord) {
    const platform::files::ScopedCommitHook hook(testsupport::failAt(
        platform::files::CommitStep::Rename, "size.ini", platform::err::DiskFull));
    const testsupport::PlanRun done = run(plan(Photos, PhotosIndex, Target));
    const std::string told = "不能保存文件: C:\\zelbrin\\size.ini" +
                             platform::errorText(platform::err::DiskFull) +
                             "\r\n“把打标记的文件拷贝到硬盘形成映象文件”还没有做完，"
                             "将在下次启动时完成。";
    EXPECT_EQ(done.result, recovery::RunResult::Waiting);
    EXPECT_EQ(done.told, Strings{});
    EXPECT_EQ(read(PhotosIndex), photosWithCopies(4));
    EXPECT_EQ(read(SizeIni), " 1000\r\n");
    EXPECT_EQ(read(RedIni), "Other\r\n");
    EXPECT_TRUE(pendingLeft());
    EXPECT_EQ(view_->seen,
              (Strings{"busy", "counted 1", "counted 2", "counted 3", "counted 4", "not busy",
                       "tell: " + told, "size 1810: 已经拷贝到硬盘上的文件大小是1K",
                       "mirrored [005]Photos", "ended: 4个文件已经拷贝到硬盘！"}));
}

}  // namespace
