// The change of a disc as a plan: built from the catalogue's text, the store
// and the dialog's answers, and run by the runner without the window.
#include "catalogue/change_disc_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/disc_set_shapes.h"
#include "catalogue/pending_discs.h"
#include "catalogue/scan_command.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/text/digest.h"
#include "platform/text/text.h"
#include "recovery/pending_record.h"
#include "support/kill_points.h"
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
    // The record holds what each staged file holds and what each file it
    // replaces held as read, so the finisher replaces only that.
    const recovery::PendingWork& work = *planned.plan->work();
    EXPECT_EQ(recordedDigest(work, "made", "ABC.note.new"), platform::text::digest(files[0].text));
    EXPECT_EQ(recordedDigest(work, "held", "abc.note"), platform::text::digest(Notes));
    EXPECT_EQ(recordedDigest(work, "held", "abc.exam"), platform::text::digest(Usage));
    EXPECT_FALSE(recordedDigest(work, "held", "abc.wcd"));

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

// A store from Windows that holds several files of a kind, keys or red.ini
// lines of the disc "abc" (disc_set_shapes.h).
class ChangeDiscSetTest : public testsupport::PlanFolderTest {
  protected:
    void prepare(const disc_set_shapes::Shape& shape) {
        for (const std::string& name : guangpan())
            fs::remove(native(programFile("guangpan")) / name);
        write(programFile("ini.ini"), disc_set_shapes::Stored);
        write(programFile("guangpan\\other.wcd"), "");
        for (const auto& [name, text] : shape.files)
            disc_set_shapes::writeIn(native(programFile("guangpan")), name, text);
        write(programFile("red.ini"), shape.mirrors);
    }

    // The store after the rename of the shape to name: one file of each kind
    // it had, spelt like the name, holding every record; one red.ini line.
    void expectRenamed(const disc_set_shapes::Shape& shape, const std::string& name) {
        std::vector<std::string> expected{"other.wcd", name + ".wcd"};
        if (!shape.notes.empty()) expected.push_back(name + ".note");
        if (!shape.usage.empty()) expected.push_back(name + ".exam");
        std::ranges::sort(expected);
        EXPECT_EQ(guangpan(), expected);
        EXPECT_EQ(disc_set_shapes::readIn(native(programFile("guangpan")), name + ".wcd"),
                  "E:\\\r\n");
        if (!shape.notes.empty()) {
            EXPECT_EQ(disc_set_shapes::readIn(native(programFile("guangpan")), name + ".note"),
                      disc_set_shapes::keyedAs(shape.notes, name));
        }
        if (!shape.usage.empty()) {
            EXPECT_EQ(disc_set_shapes::readIn(native(programFile("guangpan")), name + ".exam"),
                      disc_set_shapes::keyedAs(shape.usage, name));
        }
        EXPECT_EQ(read(programFile("red.ini")), disc_set_shapes::keyedAs(shape.mirrorsAfter, name));
        EXPECT_EQ(read(programFile("ini.ini")),
                  "|音乐\r\n#" + name + "#3#演唱会&&2004-1-2#\r\n#other#1#r&&d#\r\n|电影\r\n");
    }

    // The store as the shape left it.
    void expectOld(const disc_set_shapes::Shape& shape) {
        std::vector<std::string> expected{"other.wcd"};
        for (const auto& file : shape.files) expected.push_back(file.first);
        std::ranges::sort(expected);
        EXPECT_EQ(guangpan(), expected);
        for (const auto& [name, text] : shape.files)
            EXPECT_EQ(disc_set_shapes::readIn(native(programFile("guangpan")), name), text) << name;
        EXPECT_EQ(read(programFile("red.ini")), shape.mirrors);
        EXPECT_EQ(read(programFile("ini.ini")), disc_set_shapes::Stored);
    }

    // The names a rename of the shape may take: a new one, and each spelling
    // of the set in another letter case than the line's.
    static std::vector<std::string> targets(const disc_set_shapes::Shape& shape) {
        std::vector<std::string> names{"xyz"};
        names.insert(names.end(), shape.spellings.begin(), shape.spellings.end());
        return names;
    }

    static recovery::PendingPlan planned(const std::string& name) {
        recovery::Planned<ChangeDiscPlan> p =
            ChangeDiscPlan::read(ProgramFolder, "abc", {name, "3", "演唱会&&2004-1-2", "音乐"});
        EXPECT_TRUE(p.plan) << p.refusal;
        return std::move(*p.plan).runnable();
    }
};

// The new name's file of each kind holds every record of the set under the
// new name, the set's other files go, and every red.ini line of the disc
// becomes one; nothing is lost, also where a spelling of the set is the new
// name (a rename in letter case only never renames one file over another).
TEST_F(ChangeDiscSetTest, ARenameCarriesTheWholeSet) {
    for (const disc_set_shapes::Shape& shape : disc_set_shapes::shapes())
        for (const std::string& name : targets(shape)) {
            SCOPED_TRACE(std::string(shape.what) + " renamed " + name);
            prepare(shape);
            const testsupport::PlanRun run = testsupport::runPlan(ProgramFolder, planned(name));
            EXPECT_EQ(run.result, recovery::RunResult::Done);
            EXPECT_TRUE(run.told.empty()) << run.told.front();
            expectRenamed(shape, name);
        }
}

// Cut short before any change, the next start (the finisher of the record
// left) ends with the old set or the new files, every record kept: two
// remark files renamed to a new name, in letter case onto the spelling of
// one of them and onto a new spelling, and three spellings renamed onto the
// remark file's.
TEST_F(ChangeDiscSetTest, ARenameCutShortEndsOldOrNewAsAWhole) {
    const std::vector<disc_set_shapes::Shape>& shapes = disc_set_shapes::shapes();
    const std::pair<std::size_t, std::string> cases[] = {
        {0, "xyz"}, {0, "ABC"}, {0, "Abc"}, {3, "aBc"}};
    for (const auto& [index, name] : cases) {
        const disc_set_shapes::Shape& shape = shapes.at(index);
        SCOPED_TRACE(std::string(shape.what) + " renamed " + name);
        {
            prepare(shape);
            const int points = testsupport::countChanges(
                [&] { testsupport::runPlan(ProgramFolder, planned(name)); });
            ASSERT_GT(points, 2);
            int old = 0, fresh = 0;
            for (int step = 1; step <= points; ++step) {
                SCOPED_TRACE(step);
                prepare(shape);
                recovery::PendingPlan plan = planned(name);
                ASSERT_TRUE(testsupport::runKilledBefore(
                    step, [&] { testsupport::runPlan(ProgramFolder, std::move(plan)); }));
                // The start sweeps the temporary files, then finishes.
                for (const char* folder : {"", "guangpan"})
                    for (const auto& e : fs::directory_iterator(native(programFile(folder))))
                        if (e.path().filename().string().starts_with(
                                platform::files::TempFilePrefix))
                            fs::remove(e.path());
                const std::optional<recovery::PendingWork> work =
                    recovery::readPendingWork(ProgramFolder);
                if (work) {
                    const recovery::FinishOutcome finished = finishChangeDisc(ProgramFolder, *work);
                    ASSERT_TRUE(finished.settled());
                    fs::remove(native(programFile("guangpan\\pending.ini")));
                }
                if (read(programFile("ini.ini")) == disc_set_shapes::Stored) {
                    expectOld(shape);
                    ++old;
                } else {
                    expectRenamed(shape, name);
                    ++fresh;
                }
            }
            EXPECT_GT(old, 0);
            EXPECT_GT(fresh, 0);
        }
    }
}

}  // namespace
}  // namespace catalogue
