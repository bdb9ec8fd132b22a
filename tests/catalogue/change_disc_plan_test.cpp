// The change of a disc as a plan: built from the catalogue's text, the store
// and the dialog's answers, and run by the runner without the window.
#include "catalogue/change_disc_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/scan_command.h"
#include "platform/error.h"
#include "support/plan_folder.h"
#include "support/plan_run.h"

namespace catalogue {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;

constexpr std::string_view Stored =
    "|音乐\r\n"
    "#other#abc#r&&d#\r\n"
    "@外国\r\n"
    "#abc#3#演唱会&&2004-1-2#\r\n"
    "|电影\r\n"
    "#y#2#y&&#\r\n"
    "|软件\r\n";
constexpr std::string_view Index = "E:\\|docs@\r\nE:\\a.txt[5]\r\n";
constexpr std::string_view Notes = "@##note##@abc\\E:\\a.txt==about abc\\E:\\a.txt\r\n";
constexpr std::string_view Usage = "@##exam##@abc\\E:\\a.txt==used\r\n";
constexpr std::string_view Mirrors = "other\r\nabc\r\ny\r\n";

// A program folder with the discs "other", "abc" (index, remarks and usage
// notes) and "y", and the mirror disc list.
class ChangeDiscPlanTest : public testsupport::PlanFolderTest {
  protected:
    ChangeDiscPlanTest() {
        write(programFile("ini.ini"), Stored);
        for (const char* disc : {"other", "y"})
            write(programFile("guangpan\\" + std::string(disc) + ".wcd"), "");
        write(programFile("guangpan\\abc.wcd"), Index);
        write(programFile("guangpan\\abc.note"), Notes);
        write(programFile("guangpan\\abc.exam"), Usage);
        write(programFile("red.ini"), Mirrors);
    }

    static ChangeDiscAnswers answers(std::string name, std::string category = "音乐\\外国",
                                     std::string remark = "演唱会&&2004-1-2") {
        return {std::move(name), "3", std::move(remark), std::move(category)};
    }
    static recovery::Planned<ChangeDiscPlan> plan(const ChangeDiscAnswers& a) {
        return ChangeDiscPlan::read(ProgramFolder, "abc", a);
    }
};

TEST_F(ChangeDiscPlanTest, ARenameMakesTheNewFilesSwitchesAndTakesTheOldAway) {
    recovery::Planned<ChangeDiscPlan> planned = plan(answers("新名", "电影"));
    ASSERT_TRUE(planned.plan) << planned.refusal;
    ASSERT_TRUE(planned.plan->renames());
    // The index linked, the remarks and usage notes written with new keys.
    const std::vector<DiscFileToMake>& files = planned.plan->files();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, "新名.wcd");
    EXPECT_EQ(files[0].linkOf, "abc.wcd");
    EXPECT_EQ(files[1].name, "新名.note");
    EXPECT_EQ(files[1].text, "@##note##@新名\\E:\\a.txt==about abc\\E:\\a.txt\r\n");
    EXPECT_EQ(files[2].text, "@##exam##@新名\\E:\\a.txt==used\r\n");

    std::vector<std::string> commits;
    const testsupport::PlanRun run = testsupport::runPlanWith(
        ProgramFolder, std::move(*planned.plan).runnable(), testsupport::recordCommits(commits));
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_TRUE(run.told.empty());
    EXPECT_EQ(read(programFile("ini.ini")),
              "|音乐\r\n#other#abc#r&&d#\r\n@外国\r\n|电影\r\n#新名#3#演唱会&&2004-1-2#\r\n"
              "#y#2#y&&#\r\n|软件\r\n");
    EXPECT_EQ(guangpan(), (std::vector<std::string>{"other.wcd", "y.wcd", "新名.exam", "新名.note",
                                                    "新名.wcd"}));
    EXPECT_EQ(read(programFile("guangpan\\新名.wcd")), Index);
    EXPECT_EQ(read(programFile("guangpan\\新名.note")),
              "@##note##@新名\\E:\\a.txt==about abc\\E:\\a.txt\r\n");
    EXPECT_EQ(read(programFile("red.ini")), "other\r\n新名\r\ny\r\n");
    EXPECT_EQ(commits, (std::vector<std::string>{"pending.ini", "+新名.wcd", "新名.note",
                                                 "新名.exam", "ini.ini", "-abc.exam", "-abc.note",
                                                 "-abc.wcd", "red.ini", "-pending.ini"}));
}

// The names are one file: the new remarks wait beside the old ones and the
// files are renamed in place after the switch.
TEST_F(ChangeDiscPlanTest, ANameInAnotherLetterCaseRenamesTheFilesInPlace) {
    recovery::Planned<ChangeDiscPlan> planned = plan(answers("ABC"));
    ASSERT_TRUE(planned.plan) << planned.refusal;
    const std::vector<DiscFileToMake>& files = planned.plan->files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "ABC.note.new");
    EXPECT_TRUE(files[0].staged);
    EXPECT_EQ(files[1].name, "ABC.exam.new");

    const testsupport::PlanRun run =
        testsupport::runPlan(ProgramFolder, std::move(*planned.plan).runnable());
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_TRUE(run.told.empty());
    EXPECT_EQ(guangpan(),
              (std::vector<std::string>{"ABC.exam", "ABC.note", "ABC.wcd", "other.wcd", "y.wcd"}));
    EXPECT_EQ(read(programFile("guangpan\\ABC.wcd")), Index);
    EXPECT_EQ(read(programFile("guangpan\\ABC.exam")), "@##exam##@ABC\\E:\\a.txt==used\r\n");
    EXPECT_NE(read(programFile("ini.ini")).find("\r\n#ABC#3#演唱会&&2004-1-2#\r\n"),
              std::string::npos);
    EXPECT_EQ(read(programFile("red.ini")), "other\r\nABC\r\ny\r\n");
}

TEST_F(ChangeDiscPlanTest, AChangeThatKeepsTheNameWritesTheCatalogueAlone) {
    recovery::Planned<ChangeDiscPlan> planned = plan(answers("abc", "音乐", "新的备注&&2004-1-2"));
    ASSERT_TRUE(planned.plan) << planned.refusal;
    EXPECT_FALSE(planned.plan->renames());
    EXPECT_FALSE(planned.plan->work());
    EXPECT_TRUE(planned.plan->files().empty());

    const std::vector<std::string> before = guangpan();
    std::vector<std::string> commits;
    const testsupport::PlanRun run = testsupport::runPlanWith(
        ProgramFolder, std::move(*planned.plan).runnable(), testsupport::recordCommits(commits));
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_TRUE(run.told.empty());
    EXPECT_EQ(commits, std::vector<std::string>{"ini.ini"});
    EXPECT_EQ(read(programFile("ini.ini")),
              "|音乐\r\n#abc#3#新的备注&&2004-1-2#\r\n#other#abc#r&&d#\r\n@外国\r\n|电影\r\n"
              "#y#2#y&&#\r\n|软件\r\n");
    EXPECT_EQ(guangpan(), before);
    EXPECT_EQ(read(programFile("red.ini")), Mirrors);
}

TEST_F(ChangeDiscPlanTest, ARefusedChangeIsToldAndChangesNothing) {
    struct Case {
        const char* what;
        const char* file;  // written first, when there is one
        std::string_view bytes;
        ChangeDiscAnswers answers;
        std::string refusal;
    };
    const Case cases[] = {
        {"a category's name", nullptr, "", answers("软件"), std::string(NameTakenMessage)},
        {"another disc's name", nullptr, "", answers("y"), std::string(NameTakenMessage)},
        {"a remark file of the name left behind", "guangpan\\新名.NOTE", "x", answers("新名"),
         std::string(NameTakenMessage)},
        {"the disc's line gone", "ini.ini", "|音乐\r\n#other#abc#r&&d#\r\n", answers("新名"),
         std::string(NoDiscToChangeMessage)},
        {"the category gone", nullptr, "", answers("新名", "书"),
         "改名失败：" + missingCategoryText("书")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) write(programFile(c.file), c.bytes);
        const std::string catalogue = read(programFile("ini.ini"));
        const std::vector<std::string> files = guangpan();
        const recovery::Planned<ChangeDiscPlan> planned = plan(c.answers);
        EXPECT_FALSE(planned.plan);
        EXPECT_EQ(planned.refusal, c.refusal);
        EXPECT_EQ(read(programFile("ini.ini")), catalogue);
        EXPECT_EQ(guangpan(), files);
        write(programFile("ini.ini"), Stored);
        fs::remove(native(programFile("guangpan\\新名.NOTE")));
    }
}

// A failure before the catalogue's write takes away the new files made and
// is told; the disc keeps its old name in every file.
TEST_F(ChangeDiscPlanTest, AFailureBeforeTheSwitchLeavesEverythingAsItWas) {
    struct Case {
        const char* failing;  // the file whose link or commit fails
        std::string name;     // the new name, or the same
        std::string told;
    };
    const std::string reason = platform::errorText(platform::err::PermissionDenied);
    const Case cases[] = {
        {"新名.wcd", "新名", "改名失败：" + reason},
        {"新名.exam", "新名", "改名失败：" + reason},
        {"ini.ini", "新名", "改名失败：" + reason},
        {"ini.ini", "abc", platform::cannotSave("C:\\zelbrin\\ini.ini", reason)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " of " + c.name);
        const std::vector<std::string> files = guangpan();
        recovery::Planned<ChangeDiscPlan> planned = plan(answers(c.name, "电影"));
        ASSERT_TRUE(planned.plan) << planned.refusal;
        bool failed = false;
        const testsupport::PlanRun run = testsupport::runPlanWith(
            ProgramFolder, std::move(*planned.plan).runnable(),
            testsupport::failAt(testsupport::PuttingInPlace, c.failing,
                                platform::err::PermissionDenied, 1, &failed));
        EXPECT_TRUE(failed);
        EXPECT_EQ(run.result, recovery::RunResult::Failed);
        EXPECT_EQ(run.told, std::vector<std::string>{c.told});
        EXPECT_EQ(read(programFile("ini.ini")), Stored);
        EXPECT_EQ(guangpan(), files);
        EXPECT_EQ(read(programFile("guangpan\\abc.note")), Notes);
        EXPECT_EQ(read(programFile("red.ini")), Mirrors);
    }
}

}  // namespace
}  // namespace catalogue
