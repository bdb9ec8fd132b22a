// The plan of 删除硬盘上对应的映象文件 built from values and run by the runner
// without the window: the index without the copy's suffix, the copy deleted
// and size.ini lowered; an index that cannot be written; a copy gone
// already; size.ini missing, below the size, unreadable or unwritable; and
// the command killed before each of its changes, which never leaves the
// index and the total disagreeing.
#include "copies/copy_deletion_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "copies/mirror_folders.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/system/settings_store.h"
#include "support/kill_points.h"
#include "support/plan_folder.h"
#include "support/plan_run.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using testsupport::failAt;

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;
constexpr const char* Index = "C:\\zelbrin\\guangpan\\[003]Photos.wcd";
constexpr const char* SizeIni = "C:\\zelbrin\\size.ini";
constexpr const char* Copy = "C:\\copies\\[003]Photos\\root.txt";
constexpr const char* Other = "C:\\copies\\[003]Photos\\b.txt";

constexpr std::string_view Mirrored =
    "E:\\|docs\r\n"
    "E:\\root.txt[5]($){C:\\copies\\[003]Photos\\root.txt}\r\n"
    "E:\\b.txt[7]($){C:\\copies\\[003]Photos\\b.txt}\r\n";
constexpr std::string_view WithoutCopy =
    "E:\\|docs\r\n"
    "E:\\root.txt[5]($)\r\n"
    "E:\\b.txt[7]($){C:\\copies\\[003]Photos\\b.txt}\r\n";

// What the window was given, in order.
class SeenView : public copies::CopyDeletionView {
  public:
    Strings seen;
    void told(const std::string& message) override { seen.push_back("told " + message); }
    void unreadable(const std::string& path, const std::string& reason) override {
        seen.push_back("unreadable " + path + ": " + reason);
    }
    void copiedSize(double total) override {
        seen.push_back("size " + std::to_string(static_cast<long long>(total)));
    }
    void copyDeleted() override { seen.push_back("deleted"); }
};

class CopyDeletionPlanTest : public testsupport::PlanFolderTest {
  protected:
    CopyDeletionPlanTest() : PlanFolderTest("PHOTOS") {
        setUp();
        copies::recordMirrorFolder(settings_, *copies::resolvedFolderOf("C:\\copies"));
    }

    // The files as the command finds them (the temporary files a cut write
    // left taken away, so each kill starts from the same machine).
    static void setUp() {
        for (const char* folder : {"C:\\zelbrin", "C:\\zelbrin\\guangpan"})
            for (const auto& entry : fs::directory_iterator(native(folder)))
                if (entry.path().filename().string().starts_with(platform::files::TempFilePrefix))
                    fs::remove(entry.path());
        write(Index, Mirrored);
        write(SizeIni, " 1000\r\n");
        write(Copy, "12345");
        write(Other, "1234567");
    }

    // The deletion of root.txt's copy planned and run.
    testsupport::PlanRun remove() {
        std::optional<copies::RecordedCopy> place =
            copies::recordedCopyOf(settings_, Copy, platform::files::Follow::No);
        EXPECT_TRUE(place);
        if (!place) return {};
        return testsupport::runPlan(
            ProgramFolder, copies::CopyDeletionPlan::make(ProgramFolder, Index, WithoutCopy,
                                                          std::move(*place), 5, view_)
                               .runnable());
    }

    platform::system::MemorySettingsStore settings_;
    std::shared_ptr<SeenView> view_ = std::make_shared<SeenView>();
};

TEST_F(CopyDeletionPlanTest, TheSuffixTheCopyAndItsSizeGo) {
    const testsupport::PlanRun run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(run.told, Strings{});
    EXPECT_EQ(read(Index), WithoutCopy);
    EXPECT_FALSE(exists(Copy));
    EXPECT_EQ(read(Other), "1234567");
    EXPECT_EQ(read(SizeIni), " 995\r\n");
    EXPECT_EQ(view_->seen, (Strings{"size 995", "deleted"}));
    EXPECT_FALSE(pendingLeft());
}

// The index that cannot be written: told with the file and why; the copy
// and the total stay.
TEST_F(CopyDeletionPlanTest, AnIndexThatCannotBeWrittenChangesNothing) {
    const platform::files::ScopedCommitHook hook(
        failAt(platform::files::CommitStep::Rename, "[003]Photos.wcd", platform::err::DiskFull));
    const testsupport::PlanRun run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Failed);
    EXPECT_EQ(run.told, Strings{"不能保存文件: " + std::string(Index) +
                                platform::errorText(platform::err::DiskFull)});
    EXPECT_EQ(read(Index), Mirrored);
    EXPECT_EQ(read(Copy), "12345");
    EXPECT_EQ(read(SizeIni), " 1000\r\n");
    EXPECT_EQ(view_->seen, Strings{});
}

// A copy gone already: told with why; its suffix and size go all the same.
TEST_F(CopyDeletionPlanTest, ACopyGoneAlreadyIsToldAndItsRecordGoes) {
    fs::remove(native(Copy));
    const testsupport::PlanRun run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(read(Index), WithoutCopy);
    EXPECT_EQ(read(SizeIni), " 995\r\n");
    ASSERT_EQ(view_->seen.size(), 3u);
    EXPECT_TRUE(view_->seen[0].starts_with("told 错误原因：")) << view_->seen[0];
    EXPECT_EQ(view_->seen[1], "size 995");
    EXPECT_EQ(view_->seen[2], "deleted");
}

// size.ini missing counts as 0 and a total below the size stays: neither
// goes below 0.
TEST_F(CopyDeletionPlanTest, ATotalMissingOrBelowTheSizeIsNotLowered) {
    struct Case {
        std::optional<std::string> before;
        std::string after;
        std::string shown;
    };
    for (const Case& c : {Case{std::nullopt, " 0\r\n", "size 0"},
                          Case{" 3\r\n", " 3\r\n", "size 3"}, Case{" 5\r\n", " 0\r\n", "size 0"}}) {
        setUp();
        if (c.before)
            write(SizeIni, *c.before);
        else
            fs::remove(native(SizeIni));
        view_->seen.clear();
        const testsupport::PlanRun run = remove();
        EXPECT_EQ(run.result, recovery::RunResult::Done);
        EXPECT_EQ(read(Index), WithoutCopy);
        EXPECT_FALSE(exists(Copy));
        EXPECT_EQ(read(SizeIni), c.after) << c.before.value_or("missing");
        EXPECT_EQ(view_->seen, (Strings{c.shown, "deleted"}));
    }
}

// size.ini unreadable (a folder of its name) is told and left, the total
// not shown; one that cannot be written is told with the file and why.
TEST_F(CopyDeletionPlanTest, ASizeFileUnreadableOrUnwritableIsTold) {
    fs::remove(native(SizeIni));
    fs::create_directory(native(SizeIni));
    testsupport::PlanRun run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(read(Index), WithoutCopy);
    EXPECT_TRUE(fs::is_directory(native(SizeIni)));
    ASSERT_EQ(view_->seen.size(), 2u);
    EXPECT_TRUE(view_->seen[0].starts_with("unreadable C:\\zelbrin\\size.ini: ")) << view_->seen[0];
    EXPECT_EQ(view_->seen[1], "deleted");

    fs::remove(native(SizeIni));
    setUp();
    view_->seen.clear();
    {
        const platform::files::ScopedCommitHook hook(
            failAt(platform::files::CommitStep::Rename, "size.ini", platform::err::DiskFull));
        run = remove();
    }
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(read(Index), WithoutCopy);
    EXPECT_FALSE(exists(Copy));
    EXPECT_EQ(read(SizeIni), " 1000\r\n");
    EXPECT_EQ(view_->seen, (Strings{"told 不能保存文件: C:\\zelbrin\\size.ini" +
                                        platform::errorText(platform::err::DiskFull),
                                    "size 995", "deleted"}));
}

// The command records nothing, so the kill table (which walks recorded
// commands) has no row for it; its kill sweep is here. Killed before each
// change, the files agree: while the index names the copy, the copy and
// the total are as they were; once it does not, the total is lowered at
// most once. The next start has nothing to finish.
TEST_F(CopyDeletionPlanTest, AKillAnywhereLeavesTheIndexAndTheTotalAgreeing) {
    int points = 0, named = 0, dropped = 0;
    for (int step = 1;; ++step) {
        setUp();
        if (!testsupport::runKilledBefore(step, [&] { remove(); })) break;
        ++points;
        EXPECT_FALSE(pendingLeft());
        EXPECT_EQ(nextStart(), Strings{});
        const std::string index = read(Index);
        EXPECT_EQ(read(Other), "1234567");
        if (index == Mirrored) {
            ++named;
            EXPECT_EQ(read(Copy), "12345") << step;
            EXPECT_EQ(read(SizeIni), " 1000\r\n") << step;
        } else {
            ++dropped;
            EXPECT_EQ(index, WithoutCopy) << step;
            const std::string size = read(SizeIni);
            EXPECT_TRUE(size == " 1000\r\n" || size == " 995\r\n") << step << ": " << size;
            // The copy goes before its size.
            if (exists(Copy)) {
                EXPECT_EQ(size, " 1000\r\n") << step;
            }
        }
    }
    // The index's write, the copy's removal and size.ini's write.
    EXPECT_GE(points, 3);
    EXPECT_GT(named, 0);
    EXPECT_GT(dropped, 0);
    // Run whole, it ends with the total lowered once.
    setUp();
    EXPECT_EQ(remove().result, recovery::RunResult::Done);
    EXPECT_EQ(read(SizeIni), " 995\r\n");
}

}  // namespace
