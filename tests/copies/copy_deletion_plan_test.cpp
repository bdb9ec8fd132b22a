// The plan of 删除硬盘上对应的映象文件 built from values and run by the runner
// without the window: the index without the copy's suffix, the copy deleted
// and size.ini lowered, under its record; an index that cannot be written; a
// copy gone already or one that cannot be deleted; size.ini missing, below
// the size, unreadable or unwritable. And its finisher, judging by the
// switch: the files as a stop at each step leaves them, and records the
// command could not have written (the kill sweep through the window is the
// kill table's, tests/kills).
#include "copies/copy_deletion_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "copies/copy_deletion_work.h"
#include "copies/mirror_folders.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/system/settings_store.h"
#include "recovery/pending_record.h"
#include "support/plan_folder.h"
#include "support/plan_run.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using platform::files::CommitStep;
using testsupport::failAt;

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;
constexpr const char* Disc = "[003]Photos";
constexpr const char* Index = "C:\\zelbrin\\guangpan\\[003]Photos.wcd";
constexpr const char* SizeIni = "C:\\zelbrin\\size.ini";
constexpr const char* Copy = "C:\\copies\\[003]Photos\\root.txt";
constexpr const char* Other = "C:\\copies\\[003]Photos\\b.txt";
constexpr const char* Caption = "删除硬盘上对应的映象文件";

constexpr std::string_view Mirrored =
    "E:\\|docs\r\n"
    "E:\\root.txt[5]($){C:\\copies\\[003]Photos\\root.txt}\r\n"
    "E:\\b.txt[7]($){C:\\copies\\[003]Photos\\b.txt}\r\n";
constexpr std::string_view WithoutCopy =
    "E:\\|docs\r\n"
    "E:\\root.txt[5]($)\r\n"
    "E:\\b.txt[7]($){C:\\copies\\[003]Photos\\b.txt}\r\n";

std::string waiting(std::string_view failed) {
    return std::string(failed) + "\r\n“" + Caption + "”还没有做完，将在下次启动时完成。";
}
const std::string Finished = recovery::pendingWorkReport(Caption, true);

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

    static void setUp() {
        write(Index, Mirrored);
        write(SizeIni, " 1000\r\n");
        write(Copy, "12345");
        write(Other, "1234567");
    }

    // The deletion of root.txt's copy planned (size.ini read now).
    std::optional<copies::CopyDeletionPlan> plan() {
        std::optional<copies::RecordedCopy> place =
            copies::recordedCopyOf(settings_, Copy, platform::files::Follow::No);
        EXPECT_TRUE(place);
        if (!place) return std::nullopt;
        return copies::CopyDeletionPlan::make(ProgramFolder, Disc, Index, WithoutCopy, Copy,
                                              std::move(*place), 5, view_);
    }
    // The same run.
    testsupport::PlanRun remove() {
        std::optional<copies::CopyDeletionPlan> planned = plan();
        if (!planned) return {};
        return testsupport::runPlan(ProgramFolder, std::move(*planned).runnable());
    }
    // The record the plan writes before its first change.
    recovery::PendingWork record() {
        std::optional<copies::CopyDeletionPlan> planned = plan();
        if (!planned) return {};
        return *std::move(*planned).runnable().work;
    }

    // The next start on these files and settings: what it tells.
    Strings nextStart() {
        recovery::RecoveryState nextRun;
        return recovery::dealWithPendingWork(nextRun, ProgramFolder, settings_, "2024-01-01", true);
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

// The record, written before the first change: the disc, its index, the
// copy, the folder it lies below as recorded, and the totals before and
// after; the keys are letters only.
TEST_F(CopyDeletionPlanTest, ItsRecordNamesTheCopyItsFolderAndTheTotals) {
    const recovery::PendingWork work = record();
    EXPECT_EQ(work.command, "delete copy");
    EXPECT_EQ(work.fields, (std::vector<std::pair<std::string, std::string>>{
                               {"disc", Disc},
                               {"index", Index},
                               {"copy", Copy},
                               {"folder", *copies::resolvedFolderOf("C:\\copies")},
                               {"before", "1000"},
                               {"after", "995"}}));
    EXPECT_TRUE(copies::copyDeletionRecordUnderstood(settings_, ProgramFolder, work));
    std::vector<std::string> seen;
    {
        const platform::files::ScopedCommitHook hook(testsupport::recordCommits(seen));
        remove();
    }
    // The record is in place before the index.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "pending.ini");
    EXPECT_EQ(seen[1], "[003]Photos.wcd");
}

// The index that cannot be written: told with the file and why; the copy
// and the total stay, and no record is left.
TEST_F(CopyDeletionPlanTest, AnIndexThatCannotBeWrittenChangesNothing) {
    const platform::files::ScopedCommitHook hook(
        failAt(CommitStep::Rename, "[003]Photos.wcd", platform::err::DiskFull));
    const testsupport::PlanRun run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Failed);
    EXPECT_EQ(run.told, Strings{"不能保存文件: " + std::string(Index) +
                                platform::errorText(platform::err::DiskFull)});
    EXPECT_EQ(read(Index), Mirrored);
    EXPECT_EQ(read(Copy), "12345");
    EXPECT_EQ(read(SizeIni), " 1000\r\n");
    EXPECT_EQ(view_->seen, Strings{});
    EXPECT_FALSE(pendingLeft());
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
    EXPECT_FALSE(pendingLeft());
}

// A copy that cannot be deleted, and size.ini that cannot be written, after
// the index: told with the file and why, that the work goes on at the next
// start; the record stays, and the next start finishes it, the size taken
// once. The window has the row black and the total as size.ini is to hold
// it.
TEST_F(CopyDeletionPlanTest, AStepAfterTheIndexThatFailsWaitsAndTheNextStartFinishesIt) {
    struct Case {
        const char* what;
        CommitStep step;
        const char* file;
        int error;
        std::string told;
    };
    const std::string reason = platform::errorText(platform::err::PermissionDenied);
    for (const Case& c : std::vector<Case>{
             {"the copy", CommitStep::Remove, "root.txt", platform::err::PermissionDenied,
              waiting("不能删除文件: " + std::string(Copy) + reason)},
             {"size.ini", CommitStep::Rename, "size.ini", platform::err::DiskFull,
              waiting("不能保存文件: " + std::string(SizeIni) +
                      platform::errorText(platform::err::DiskFull))},
         }) {
        SCOPED_TRACE(c.what);
        setUp();
        view_->seen.clear();
        testsupport::PlanRun run;
        {
            const platform::files::ScopedCommitHook hook(failAt(c.step, c.file, c.error));
            run = remove();
        }
        EXPECT_EQ(run.result, recovery::RunResult::Waiting);
        EXPECT_EQ(run.told, Strings{c.told});
        EXPECT_EQ(read(Index), WithoutCopy);
        EXPECT_EQ(read(SizeIni), " 1000\r\n");
        EXPECT_EQ(view_->seen, (Strings{"deleted", "size 995"}));
        ASSERT_TRUE(pendingLeft());
        EXPECT_EQ(nextStart(), Strings{Finished});
        EXPECT_FALSE(exists(Copy));
        EXPECT_EQ(read(SizeIni), " 995\r\n");
        EXPECT_FALSE(pendingLeft());
        EXPECT_EQ(nextStart(), Strings{});
        EXPECT_EQ(read(SizeIni), " 995\r\n");
    }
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
// not shown; the record holds no totals.
TEST_F(CopyDeletionPlanTest, ASizeFileThatCannotBeReadIsToldAndLeft) {
    fs::remove(native(SizeIni));
    fs::create_directory(native(SizeIni));
    EXPECT_FALSE(record().has("before"));
    const testsupport::PlanRun run = remove();
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(read(Index), WithoutCopy);
    EXPECT_FALSE(exists(Copy));
    EXPECT_TRUE(fs::is_directory(native(SizeIni)));
    ASSERT_EQ(view_->seen.size(), 2u);
    EXPECT_TRUE(view_->seen[0].starts_with("unreadable C:\\zelbrin\\size.ini: ")) << view_->seen[0];
    EXPECT_EQ(view_->seen[1], "deleted");
}

// The finisher on the files as a stop leaves them, the record in place:
// before the switch (the index naming the copy) nothing is touched; after
// it the copy goes and size.ini is lowered while it holds the total before,
// never twice, and never when it holds another total.
TEST_F(CopyDeletionPlanTest, TheFinisherJudgesByTheIndexAndLowersTheTotalOnce) {
    struct Case {
        const char* what;
        std::string_view index;
        bool copy;
        std::optional<std::string> size;  // nullopt: missing
        bool changed;
        bool copyAfter;
        std::optional<std::string> sizeAfter;
    };
    for (const Case& c : std::vector<Case>{
             {"before the index", Mirrored, true, " 1000\r\n", false, true, " 1000\r\n"},
             {"after the index", WithoutCopy, true, " 1000\r\n", true, false, " 995\r\n"},
             {"after the copy", WithoutCopy, false, " 1000\r\n", true, false, " 995\r\n"},
             {"after size.ini", WithoutCopy, false, " 995\r\n", false, false, " 995\r\n"},
             {"size.ini changed since", WithoutCopy, true, " 0\r\n", true, false, " 0\r\n"},
             {"size.ini removed since", WithoutCopy, false, std::nullopt, false, false,
              std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        setUp();
        const recovery::PendingWork work = record();
        write(Index, c.index);
        if (!c.copy) fs::remove(native(Copy));
        if (c.size)
            write(SizeIni, *c.size);
        else
            fs::remove(native(SizeIni));
        const recovery::FinishOutcome outcome = copies::finishCopyDeletion(ProgramFolder, work);
        EXPECT_TRUE(outcome.settled());
        EXPECT_EQ(outcome.changed, c.changed);
        EXPECT_EQ(read(Index), c.index);
        EXPECT_EQ(exists(Copy), c.copyAfter);
        EXPECT_EQ(read(Other), "1234567");
        EXPECT_EQ(exists(SizeIni), c.sizeAfter.has_value());
        if (c.sizeAfter) {
            EXPECT_EQ(read(SizeIni), *c.sizeAfter);
        }
        // Finished once, nothing is left to do.
        EXPECT_FALSE(copies::finishCopyDeletion(ProgramFolder, work).changed);
    }
}

// A record the command could not have written is set aside by the start,
// nothing it names touched: the copy below a folder the settings do not
// record, a twin disc's index, a key it never writes.
TEST_F(CopyDeletionPlanTest, ARecordItCouldNotHaveWrittenIsSetAsideUntouched) {
    const recovery::PendingWork work = record();
    const auto changed = [&](const std::function<void(recovery::PendingWork&)>& change) {
        recovery::PendingWork w = work;
        change(w);
        return w;
    };
    const auto set = [](recovery::PendingWork& w, std::string_view key, std::string value) {
        for (auto& [k, v] : w.fields)
            if (k == key) v = std::move(value);
    };
    for (const recovery::PendingWork& w : {
             changed([&](auto& w) { set(w, "folder", *copies::resolvedFolderOf("C:\\zelbrin")); }),
             changed([&](auto& w) { set(w, "index", "C:\\zelbrin\\guangpan\\other.wcd"); }),
             changed([&](auto& w) { set(w, "copy", "copies\\root.txt"); }),
             changed([&](auto& w) { w.add("sweep", "C:\\keep"); }),
             changed([&](auto& w) {
                 std::erase_if(w.fields, [](auto& f) { return f.first == "after"; });
             }),
         }) {
        SCOPED_TRACE(recovery::formatPendingWork(w));
        EXPECT_FALSE(copies::copyDeletionRecordUnderstood(settings_, ProgramFolder, w));
        write(Index, WithoutCopy);
        write(programFile("guangpan\\pending.ini"), recovery::formatPendingWork(w));
        const Strings told = nextStart();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("它已经改名为："), std::string::npos) << told[0];
        EXPECT_EQ(read(Copy), "12345");
        EXPECT_EQ(read(SizeIni), " 1000\r\n");
        EXPECT_FALSE(pendingLeft());
        for (const std::string& name : guangpan())
            if (name.ends_with(".bad")) fs::remove(native(programFile("guangpan\\" + name)));
    }
}

}  // namespace
