// The deletion of a disc as a plan: built from the store as it is and the
// name a node gives, and run by the runner without the window.
#include "catalogue/delete_disc_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/disc_set_shapes.h"
#include "platform/error.h"
#include "support/plan_folder.h"
#include "support/plan_run.h"

namespace catalogue {
namespace {

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;

constexpr std::string_view Stored =
    "|音乐\r\n"
    "#a#1#演唱会&&2004-5-1#\r\n"
    "#b#5#&&#\r\n"
    "|电影\r\n";
constexpr std::string_view Mirrors = "a\r\nb\r\n";

// A program folder with the discs "a" (index, remarks, usage notes) and "b"
// (index only), an index file "c" the catalogue does not file, and the
// mirror disc list.
class DeleteDiscPlanTest : public testsupport::PlanFolderTest {
  protected:
    DeleteDiscPlanTest() {
        write(programFile("ini.ini"), Stored);
        for (const char* file : {"a.wcd", "a.note", "a.exam", "b.wcd", "c.wcd"})
            write(programFile("guangpan\\" + std::string(file)), file);
        write(programFile("red.ini"), Mirrors);
    }
};

TEST_F(DeleteDiscPlanTest, TheLineGoesThenTheDiscsOwnFiles) {
    // The node may spell the disc otherwise: the plan names it as its line.
    recovery::Planned<DeleteDiscPlan> planned = DeleteDiscPlan::make(ProgramFolder, "A");
    ASSERT_TRUE(planned.plan) << planned.refusal;
    EXPECT_EQ(planned.plan->line(), "a");
    EXPECT_EQ(planned.plan->name(), "a");
    EXPECT_EQ(planned.plan->files(), (std::vector<std::string>{"a.exam", "a.note", "a.wcd"}));

    std::vector<std::string> commits;
    const testsupport::PlanRun run = testsupport::runPlanWith(
        ProgramFolder, planned.plan->runnable(), testsupport::recordCommits(commits));
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_TRUE(run.told.empty());
    EXPECT_EQ(read(programFile("ini.ini")), "|音乐\r\n#b#5#&&#\r\n|电影\r\n");
    EXPECT_EQ(guangpan(), (std::vector<std::string>{"b.wcd", "c.wcd"}));
    // Its line in red.ini goes last; the other disc's stays.
    EXPECT_EQ(read(programFile("red.ini")), "b\r\n");
    EXPECT_EQ(commits, (std::vector<std::string>{"pending.ini", "ini.ini", "-a.exam", "-a.note",
                                                 "-a.wcd", "red.ini", "-pending.ini"}));
}

// red.ini that cannot be written after the disc's files went: told with the
// file and why; the record stays, and the next start takes the disc's lines
// out of red.ini. One that cannot be read waits the same way.
TEST_F(DeleteDiscPlanTest, AMirrorListThatCannotBeWrittenWaitsForTheNextStart) {
    write(programFile("red.ini"), "A\r\nb\na");
    {
        recovery::Planned<DeleteDiscPlan> planned = DeleteDiscPlan::make(ProgramFolder, "a");
        ASSERT_TRUE(planned.plan) << planned.refusal;
        const testsupport::PlanRun run = testsupport::runPlanWith(
            ProgramFolder, planned.plan->runnable(),
            testsupport::failAt(testsupport::PuttingInPlace, "red.ini", platform::err::DiskFull));
        EXPECT_EQ(run.result, recovery::RunResult::Waiting);
        EXPECT_EQ(run.told,
                  std::vector<std::string>{"不能保存文件: C:\\zelbrin\\red.ini" +
                                           platform::errorText(platform::err::DiskFull) +
                                           "\r\n“删除这张光盘”还没有做完，将在下次启动时完成。"});
    }
    EXPECT_EQ(read(programFile("ini.ini")), "|音乐\r\n#b#5#&&#\r\n|电影\r\n");
    EXPECT_EQ(guangpan(), (std::vector<std::string>{"b.wcd", "c.wcd", "pending.ini"}));
    EXPECT_EQ(read(programFile("red.ini")), "A\r\nb\na");
    EXPECT_TRUE(pendingLeft());

    // Unreadable at the next start: it waits again, told as a read.
    std::filesystem::remove(native(programFile("red.ini")));
    std::filesystem::create_directory(native(programFile("red.ini")));
    EXPECT_EQ(nextStart(),
              std::vector<std::string>{"不能读取文件: C:\\zelbrin\\red.ini它不是普通文件，而是一个"
                                       "文件夹\r\n“删除这张光盘”还没有做完，程序将在下次启动时"
                                       "读取这个文件，再接着做“删除这张光盘”。"});
    EXPECT_TRUE(pendingLeft());

    std::filesystem::remove(native(programFile("red.ini")));
    write(programFile("red.ini"), "A\r\nb\na");
    EXPECT_EQ(nextStart(),
              std::vector<std::string>{recovery::pendingWorkReport("删除这张光盘", true)});
    EXPECT_EQ(readRaw(programFile("red.ini")), "b\r\n");
    EXPECT_FALSE(pendingLeft());
}

TEST_F(DeleteDiscPlanTest, AnIndexFileTheCatalogueDoesNotFileGoesAlone) {
    recovery::Planned<DeleteDiscPlan> planned = DeleteDiscPlan::make(ProgramFolder, "c");
    ASSERT_TRUE(planned.plan) << planned.refusal;
    EXPECT_EQ(planned.plan->line(), "");
    const testsupport::PlanRun run = testsupport::runPlan(ProgramFolder, planned.plan->runnable());
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(read(programFile("ini.ini")), Stored);
    EXPECT_EQ(guangpan(), (std::vector<std::string>{"a.exam", "a.note", "a.wcd", "b.wcd"}));
}

TEST_F(DeleteDiscPlanTest, ARefusedDeletionIsToldAndChangesNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> catalogue;  // nothing: "ini.ini" is a folder
        std::string refusal;
    };
    const Case cases[] = {
        {"..\\x", std::string(Stored), "光盘名 {..\\x} 不能用作文件名，没有删除这张光盘！"},
        {"b", std::string(Stored) + "#b#6#&&#\r\n",
         "光盘目录文件里有不止一行是光盘“b”，没有做任何修改：C:\\zelbrin\\ini.ini\r\n"
         "请先在这个文件里删去多余的行，再试一次。"},
        // A catalogue there that cannot be read: the disc is never taken for
        // one without a line, whose files would go while its line stays.
        {"a", std::nullopt,
         "不能读取文件: C:\\zelbrin\\ini.ini它不是普通文件，而是一个文件夹\r\n没有删除这张光盘！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(native(programFile("ini.ini")));
        if (c.catalogue)
            write(programFile("ini.ini"), *c.catalogue);
        else
            std::filesystem::create_directory(native(programFile("ini.ini")));
        const std::vector<std::string> files = guangpan();
        const recovery::Planned<DeleteDiscPlan> planned =
            DeleteDiscPlan::make(ProgramFolder, c.name);
        EXPECT_FALSE(planned.plan);
        EXPECT_EQ(planned.refusal, c.refusal);
        if (c.catalogue) {
            EXPECT_EQ(read(programFile("ini.ini")), *c.catalogue);
        }
        EXPECT_EQ(guangpan(), files);
    }
}

// A "guangpan" there that cannot be listed refuses too: the disc would else
// be taken for one without files, and its line would go while they stay.
TEST_F(DeleteDiscPlanTest, AStoreThatCannotBeListedRefusesAndKeepsTheLine) {
    std::filesystem::remove_all(native(programFile("guangpan")));
    write(programFile("guangpan"), "a file");
    const recovery::Planned<DeleteDiscPlan> planned = DeleteDiscPlan::make(ProgramFolder, "a");
    EXPECT_FALSE(planned.plan);
    // A file in the folder's place is told as what it is, not as missing.
    EXPECT_EQ(
        planned.refusal,
        "不能读取文件: C:\\zelbrin\\guangpan它不是文件夹，而是一个普通文件\r\n没有删除这张光盘！");
    EXPECT_EQ(read(programFile("ini.ini")), Stored);
}

// The catalogue is written before any file goes: its failure keeps the disc
// whole and is told with the file and the reason.
TEST_F(DeleteDiscPlanTest, ACatalogueThatCannotBeWrittenKeepsTheDiscWhole) {
    recovery::Planned<DeleteDiscPlan> planned = DeleteDiscPlan::make(ProgramFolder, "a");
    ASSERT_TRUE(planned.plan) << planned.refusal;
    const std::vector<std::string> files = guangpan();
    bool failed = false;
    const testsupport::PlanRun run =
        testsupport::runPlanWith(ProgramFolder, planned.plan->runnable(),
                                 testsupport::failAt(testsupport::PuttingInPlace, "ini.ini",
                                                     platform::err::PermissionDenied, 1, &failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(run.result, recovery::RunResult::Failed);
    EXPECT_EQ(run.told, std::vector<std::string>{"不能保存文件: C:\\zelbrin\\ini.ini没有权限"});
    EXPECT_EQ(read(programFile("ini.ini")), Stored);
    EXPECT_EQ(guangpan(), files);
}

// A store from Windows that holds several files of a kind of the disc "abc"
// (disc_set_shapes.h): every file of every kind the map gives it goes, and
// every red.ini line of it; the other disc's stay.
class DeleteDiscSetTest : public testsupport::PlanFolderTest {};

TEST_F(DeleteDiscSetTest, ADeletionRemovesTheWholeSet) {
    for (const disc_set_shapes::Shape& shape : disc_set_shapes::shapes()) {
        SCOPED_TRACE(shape.what);
        for (const std::string& name : guangpan())
            std::filesystem::remove(native(programFile("guangpan")) / name);
        write(programFile("ini.ini"), disc_set_shapes::Stored);
        write(programFile("guangpan\\other.wcd"), "");
        for (const auto& [name, text] : shape.files)
            disc_set_shapes::writeIn(native(programFile("guangpan")), name, text);
        write(programFile("red.ini"), shape.mirrors);
        recovery::Planned<DeleteDiscPlan> planned = DeleteDiscPlan::make(ProgramFolder, "abc");
        ASSERT_TRUE(planned.plan) << planned.refusal;
        // The index last.
        EXPECT_EQ(planned.plan->files().size(), shape.files.size());
        EXPECT_EQ(planned.plan->files().back(), shape.files.front().first);
        const testsupport::PlanRun run =
            testsupport::runPlan(ProgramFolder, planned.plan->runnable());
        EXPECT_EQ(run.result, recovery::RunResult::Done);
        EXPECT_TRUE(run.told.empty());
        EXPECT_EQ(guangpan(), std::vector<std::string>{"other.wcd"});
        EXPECT_EQ(read(programFile("ini.ini")), "|音乐\r\n#other#1#r&&d#\r\n|电影\r\n");
        EXPECT_EQ(read(programFile("red.ini")), "other\r\n");
    }
}

}  // namespace
}  // namespace catalogue
