// The plan of 删除光盘上的所有“钩”及映象文件的路径 built from values and run by
// the runner without the window: the index without marks and red.ini
// without the disc, the failures of either write, and red.ini unreadable or
// missing.
#include "discpage/marks_removal_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "recovery/pending_work.h"
#include "support/plan_folder.h"
#include "support/plan_run.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using testsupport::failAt;

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;
constexpr const char* Photos = "[003]Photos";
constexpr const char* Index = "C:\\zelbrin\\guangpan\\[003]Photos.wcd";
constexpr const char* RedIni = "C:\\zelbrin\\red.ini";
constexpr const char* CopiesStay =
    "如果在硬盘上的映象文件不需要，请在资源管理器里删除！否则将不能再次建立映象文件。";

constexpr std::string_view Marked =
    "E:\\|docs\r\n"
    "E:\\root.txt[5]($){C:\\copies\\[003]Photos\\root.txt}\r\n"
    "E:\\plain.txt[7]($)($)\r\n"
    "E:\\docs\\a.jpg[800]($)\r\n"
    "E:\\docs\\b.jpg[100]\r\n";
constexpr std::string_view Cleared =
    "E:\\|docs\r\n"
    "E:\\root.txt[5]\r\n"
    "E:\\plain.txt[7]\r\n"
    "E:\\docs\\a.jpg[800]\r\n"
    "E:\\docs\\b.jpg[100]\r\n";
constexpr std::string_view List = "[003]Photos2\r\n[003]Photos\r\nOther\r\n";
constexpr std::string_view ListAfter = "[003]Photos2\r\nOther\r\n";

// What the window was given, in order.
class SeenView : public discpage::MarksRemovalView {
  public:
    Strings seen;
    void unreadable(const std::string& path, const std::string& reason) override {
        seen.push_back("unreadable " + path + ": " + reason);
    }
    void idle() override { seen.push_back("idle"); }
};

class MarksRemovalPlanTest : public testsupport::PlanFolderTest {
  protected:
    MarksRemovalPlanTest() : PlanFolderTest("PHOTOS") {
        write(Index, Marked);
        write("C:\\zelbrin\\ini.ini", "|图片\r\n#[003]Photos#3#照片#\r\n#[003]Photos2#4##\r\n");
        write(RedIni, List);
    }

    // The removal planned from the index as it is now, and run.
    testsupport::PlanRun remove() {
        return testsupport::runPlan(
            ProgramFolder,
            discpage::MarksRemovalPlan::make(ProgramFolder, Photos, Index, read(Index), view_)
                .runnable());
    }

    std::shared_ptr<SeenView> view_ = std::make_shared<SeenView>();
};

TEST_F(MarksRemovalPlanTest, EveryMarkGoesAndTheDiscLeavesTheMirrorList) {
    const testsupport::PlanRun run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(run.told, Strings{CopiesStay});
    EXPECT_EQ(read(Index), Cleared);
    EXPECT_EQ(read(RedIni), ListAfter);
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(view_->seen, Strings{"idle"});
}

// red.ini that cannot be written: told with the file and why; the record
// stays, and the next start takes the disc out of red.ini.
TEST_F(MarksRemovalPlanTest, AMirrorListThatCannotBeWrittenWaitsForTheNextStart) {
    {
        const platform::files::ScopedCommitHook hook(
            failAt(platform::files::CommitStep::Rename, "red.ini", platform::err::DiskFull));
        const testsupport::PlanRun run = remove();
        EXPECT_EQ(run.result, recovery::RunResult::Waiting);
        EXPECT_EQ(run.told, Strings{"不能保存文件: C:\\zelbrin\\red.ini" +
                                    platform::errorText(platform::err::DiskFull) +
                                    "\r\n“删除光盘上的所有“钩”及映象文件的路径”还没有做完，"
                                    "将在下次启动时完成。"});
    }
    EXPECT_EQ(read(Index), Cleared);
    EXPECT_EQ(read(RedIni), List);
    EXPECT_TRUE(pendingLeft());
    EXPECT_EQ(view_->seen, Strings{"idle"});

    EXPECT_EQ(nextStart(),
              Strings{recovery::pendingWorkReport("删除光盘上的所有“钩”及映象文件的路径", true)});
    EXPECT_EQ(read(RedIni), ListAfter);
    EXPECT_FALSE(pendingLeft());
}

// The index that cannot be written: told, and nothing took effect.
TEST_F(MarksRemovalPlanTest, AnIndexThatCannotBeWrittenChangesNothing) {
    const platform::files::ScopedCommitHook hook(
        failAt(platform::files::CommitStep::Rename, "[003]Photos.wcd", platform::err::DiskFull));
    const testsupport::PlanRun run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Failed);
    EXPECT_EQ(run.told, Strings{"不能保存文件: " + std::string(Index) +
                                platform::errorText(platform::err::DiskFull)});
    EXPECT_EQ(read(Index), Marked);
    EXPECT_EQ(read(RedIni), List);
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(view_->seen, Strings{});
}

// red.ini unreadable (a folder of its name) is told and left; missing, it
// stays missing.
TEST_F(MarksRemovalPlanTest, AMirrorListUnreadableOrMissingIsLeftAsItIs) {
    fs::remove(native(RedIni));
    fs::create_directory(native(RedIni));
    testsupport::PlanRun run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(run.told, Strings{CopiesStay});
    EXPECT_EQ(read(Index), Cleared);
    EXPECT_TRUE(fs::is_directory(native(RedIni)));
    ASSERT_EQ(view_->seen.size(), 2u);
    EXPECT_TRUE(view_->seen[0].starts_with("unreadable C:\\zelbrin\\red.ini: ")) << view_->seen[0];
    EXPECT_EQ(view_->seen[1], "idle");

    fs::remove(native(RedIni));
    write(Index, Marked);
    view_->seen.clear();
    run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(read(Index), Cleared);
    EXPECT_FALSE(exists(RedIni));
    EXPECT_EQ(view_->seen, Strings{"idle"});
}

}  // namespace
