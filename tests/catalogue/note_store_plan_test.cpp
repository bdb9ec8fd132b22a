// The store of a remark or usage note as a plan: built from the store as it
// is, the disc, the key and the text, and run by the runner without the
// window. A store on one file is one write; on a disc's set it is recorded,
// and every stop ends, after the next start, with every file old or new.
#include "catalogue/note_store_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/disc_set_shapes.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/text/digest.h"
#include "recovery/pending_record.h"
#include "support/commit_hooks.h"
#include "support/committed_temp_files.h"
#include "support/kill_points.h"
#include "support/plan_folder.h"
#include "support/plan_run.h"

namespace catalogue {
namespace {

using Strings = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;
constexpr std::string_view Note = "@##note##@";

class NoteStorePlanTest : public testsupport::PlanFolderTest {
  protected:
    // The store: disc_set_shapes' catalogue and files, and "other" with a
    // remark file of its own.
    void setUp(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const std::string& name : guangpan())
            std::filesystem::remove_all(native(programFile("guangpan")) / name);
        write(programFile("ini.ini"), disc_set_shapes::Stored);
        write(programFile("guangpan\\other.wcd"), "");
        write(programFile("guangpan\\other.note"), "@##note##@other\\E:\\a.txt==别的盘\r\n");
        for (const auto& [name, text] : files)
            disc_set_shapes::writeIn(native(programFile("guangpan")), name, text);
    }
    // Every file of "guangpan" by its own name, with its text.
    static Files stored() {
        Files out;
        for (const std::string& name : guangpan())
            if (!testsupport::isTempFile(name))
                out[name] = disc_set_shapes::readIn(native(programFile("guangpan")), name);
        return out;
    }
    // What the readers show of the disc's remarks (or usage notes).
    static std::string shown(const DiscFileKind& kind = NoteFileKind) {
        DiscOwnFiles own(ProgramFolder);
        return readDiscNotes(own, "abc", kind, "abc").text;
    }
    static NoteStorePlan plan(std::string_view disc, std::string_view key, std::string text,
                              const DiscFileKind& kind = NoteFileKind) {
        recovery::Planned<NoteStorePlan> planned =
            NoteStorePlan::make(ProgramFolder, disc, kind, key, std::move(text));
        EXPECT_TRUE(planned.plan) << planned.refusal;
        return std::move(*planned.plan);
    }
    static std::string guangpanPath(std::string_view name) {
        return "C:\\zelbrin\\guangpan\\" + std::string(name);
    }
};

std::string record(std::string_view disc, std::string_view file, std::string_view text) {
    return std::string(Note) + std::string(disc) + "\\E:\\" + std::string(file) +
           "==" + std::string(text) + "\r\n";
}

TEST_F(NoteStorePlanTest, OneFileSpeltLikeTheDiscIsOneWriteWithoutARecord) {
    setUp({{"abc.wcd", ""}, {"abc.note", record("abc", "a.txt", "甲")}});
    NoteStorePlan store = plan("ABC", "ABC\\E:\\b.txt", "乙");
    EXPECT_EQ(store.file(), "abc.note");
    EXPECT_TRUE(store.removed().empty());
    EXPECT_FALSE(store.work());
    EXPECT_EQ(store.textAfter(), record("abc", "a.txt", "甲") + record("abc", "b.txt", "乙"));
    Strings commits;
    const testsupport::PlanRun run = testsupport::runPlanWith(
        ProgramFolder, std::move(store).runnable(), testsupport::recordCommits(commits));
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_TRUE(run.told.empty());
    EXPECT_EQ(commits, Strings{"abc.note"});
    const auto* value = std::any_cast<NoteStored>(&run.value);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->text, "乙");
    EXPECT_EQ(value->after, record("abc", "a.txt", "甲") + record("abc", "b.txt", "乙"));
    EXPECT_EQ(stored().at("abc.note"), value->after);
}

TEST_F(NoteStorePlanTest, ASetBecomesOneFileUnderItsRecord) {
    setUp({{"ABC.wcd", ""},
           {"abc.note", record("abc", "a.txt", "甲")},
           {"ABC.note", record("ABC", "b.txt", "乙")}});
    NoteStorePlan store = plan("ABC", "ABC\\E:\\c.txt", "丙");
    EXPECT_EQ(store.file(), "abc.note");
    EXPECT_EQ(store.removed(), Strings{"ABC.note"});
    const std::string after =
        record("abc", "a.txt", "甲") + record("abc", "b.txt", "乙") + record("abc", "c.txt", "丙");
    EXPECT_EQ(store.textAfter(), after);
    const std::optional<recovery::PendingWork> work = store.work();
    ASSERT_TRUE(work);
    EXPECT_EQ(work->command, RemarkStoreCommand);
    EXPECT_EQ(work->field("disc"), "abc");
    EXPECT_EQ(work->field("file"), "abc.note");
    EXPECT_EQ(work->valuesOf("drop"), Strings{"ABC.note"});
    EXPECT_EQ(work->field("sum"), platform::text::digest(after));

    Strings commits;
    const testsupport::PlanRun run = testsupport::runPlanWith(
        ProgramFolder, std::move(store).runnable(), testsupport::recordCommits(commits));
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_TRUE(run.told.empty());
    EXPECT_EQ(commits, (Strings{"pending.ini", "abc.note", "-ABC.note", "-pending.ini"}));
    EXPECT_EQ(stored().at("abc.note"), after);
    EXPECT_FALSE(stored().contains("ABC.note"));
    EXPECT_EQ(stored().at("other.note"), "@##note##@other\\E:\\a.txt==别的盘\r\n");
    ASSERT_TRUE(std::any_cast<NoteStored>(&run.value));
    EXPECT_EQ(std::any_cast<NoteStored>(run.value).text, "丙");
}

// A row twice in the one file spelt like the disc: one file changes, so one
// write and no record; the row is left once, both its texts kept.
TEST_F(NoteStorePlanTest, ARowTwiceInTheOneFileIsOneWrite) {
    setUp({{"abc.wcd", ""},
           {"abc.note", record("ABC", "a.txt", "先") + record("abc", "a.txt", "后") +
                            record("abc", "b.txt", "乙")}});
    NoteStorePlan store = plan("abc", "abc\\E:\\b.txt", "");
    EXPECT_FALSE(store.work());
    Strings commits;
    const testsupport::PlanRun run = testsupport::runPlanWith(
        ProgramFolder, std::move(store).runnable(), testsupport::recordCommits(commits));
    EXPECT_EQ(run.result, recovery::RunResult::Done);
    EXPECT_EQ(commits, Strings{"abc.note"});
    EXPECT_EQ(stored().at("abc.note"), record("abc", "a.txt", "后；先"));
}

// The write of the one file fails: nothing took effect, the record goes, and
// the file that could not be written is named.
TEST_F(NoteStorePlanTest, AFailedWriteChangesNothingAndNamesTheFile) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"ABC.wcd", ""},
        {"abc.note", record("abc", "b.txt", "乙")},
        {"ABC.note", record("ABC", "a.txt", "甲")}};
    setUp(files);
    const Files before = stored();
    bool failed = false;
    const testsupport::PlanRun run =
        testsupport::runPlanWith(ProgramFolder, plan("abc", "abc\\E:\\a.txt", "丙").runnable(),
                                 testsupport::failAt(testsupport::PuttingInPlace, "abc.note",
                                                     platform::err::DiskFull, 1, &failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(run.result, recovery::RunResult::Failed);
    EXPECT_EQ(run.told, Strings{"不能保存文件: " + guangpanPath("abc.note") +
                                platform::errorText(platform::err::DiskFull)});
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(nextStart(), Strings{});
}

// A removal after the write fails: the message says the remark is stored and
// which file could not be removed; the record keeps the rest, and the next
// start removes it and says so.
TEST_F(NoteStorePlanTest, AFailedRemovalSaysTheRemarkIsStoredAndTheStartFinishes) {
    setUp({{"ABC.wcd", ""},
           {"abc.note", record("abc", "b.txt", "乙")},
           {"ABC.note", record("ABC", "a.txt", "甲")}});
    const testsupport::PlanRun run =
        testsupport::runPlanWith(ProgramFolder, plan("abc", "abc\\E:\\a.txt", "").runnable(),
                                 testsupport::failAt(platform::files::CommitStep::Remove,
                                                     "ABC.note", platform::err::DeviceIO));
    EXPECT_EQ(run.result, recovery::RunResult::Waiting);
    EXPECT_EQ(run.told, Strings{"备注已经保存在这个文件里：" + guangpanPath("abc.note") +
                                "\r\n不能删除文件: " + guangpanPath("ABC.note") +
                                platform::errorText(platform::err::DeviceIO) +
                                "\r\n“修改或添加备注”还没有做完，将在下次启动时完成。"});
    ASSERT_TRUE(std::any_cast<NoteStored>(&run.value));
    EXPECT_EQ(std::any_cast<NoteStored>(run.value).text, "");
    EXPECT_TRUE(pendingLeft());
    EXPECT_EQ(nextStart(), Strings{"上次没有做完的“修改或添加备注”已经完成。"});
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(shown(), record("abc", "b.txt", "乙"));
    EXPECT_FALSE(stored().contains("ABC.note"));
}

// Each set of disc_set_shapes, a.txt's remark and usage note stored or
// edited and cleared, killed before each change: after the next start every file is as
// it was or as the whole store leaves it, and the start says "已经完成" only
// where it finished the store.
TEST_F(NoteStorePlanTest, KilledAtEveryChangeEveryFileIsOldOrNew) {
    int points = 0, finished = 0;
    for (const disc_set_shapes::Shape& shape : disc_set_shapes::shapes())
        for (const DiscFileKind* kind : {&NoteFileKind, &UsageFileKind})
            for (const std::string& text : {std::string("新的"), std::string()}) {
                SCOPED_TRACE(std::string(shape.what) + " / " + std::string(kind->extension) +
                             " / \"" + text + "\"");
                // The row the set's files hold most often.
                const std::string key = "abc\\E:\\a.txt";
                setUp(shape.files);
                const Files old = stored();
                testsupport::runPlan(ProgramFolder, plan("abc", key, text, *kind).runnable());
                const Files fresh = stored();
                if (fresh == old) continue;
                for (int step = 1;; ++step) {
                    SCOPED_TRACE("killed before change " + std::to_string(step));
                    setUp(shape.files);
                    NoteStorePlan store = plan("abc", key, text, *kind);
                    const bool recorded = store.work().has_value();
                    if (!testsupport::runKilledBefore(step, [&] {
                            testsupport::runPlan(ProgramFolder, std::move(store).runnable());
                        }))
                        break;
                    ++points;
                    const Strings told = nextStart();
                    const Files after = stored();
                    EXPECT_TRUE(after == old || after == fresh);
                    EXPECT_FALSE(pendingLeft());
                    if (!told.empty()) {
                        EXPECT_TRUE(recorded);
                        EXPECT_EQ(after, fresh);
                        EXPECT_EQ(told, Strings{"上次没有做完的“" +
                                                std::string(&*kind == &UsageFileKind
                                                                ? "修改或添加[使用情况]"
                                                                : "修改或添加备注") +
                                                "”已经完成。"});
                        ++finished;
                    }
                }
            }
    EXPECT_GT(points, 0);
    EXPECT_GT(finished, 0);
}

// A record that names a file of another disc, or a file spelt otherwise, is
// set aside and nothing is removed.
TEST_F(NoteStorePlanTest, ARecordNamingAnotherDiscsFileIsNotUnderstood) {
    setUp({{"ABC.wcd", ""},
           {"abc.note", record("abc", "a.txt", "甲")},
           {"ABC.note", record("ABC", "b.txt", "乙")}});
    const std::string sum = platform::text::digest(record("abc", "a.txt", "甲"));
    for (const auto& [file, drop] : {std::pair<std::string, std::string>{"abc.note", "other.note"},
                                     {"ABC.note", "abc.note"},
                                     {"abc.note", "abc.exam"}}) {
        SCOPED_TRACE(file + " / " + drop);
        const auto recordsLeft = [] {
            Files files = stored();
            std::erase_if(files,
                          [](const auto& file) { return file.first.starts_with("pending"); });
            return files;
        };
        const Files before = recordsLeft();
        recovery::PendingWork work{std::string(RemarkStoreCommand), {}};
        work.add("disc", "abc").add("file", file).add("drop", drop).add("sum", sum);
        write(programFile("guangpan\\pending.ini"), recovery::formatPendingWork(work));
        const Strings told = nextStart();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told.front().find("记录里有不是这张光盘的文件"), std::string::npos)
            << told.front();
        EXPECT_EQ(recordsLeft(), before);
    }
}

TEST_F(NoteStorePlanTest, ANameSeveralDiscsSpellIsRefused) {
    write(programFile("ini.ini"), "|音乐\r\n#abc#1#&&#\r\n#ABC#2#&&#\r\n");
    const recovery::Planned<NoteStorePlan> planned =
        NoteStorePlan::make(ProgramFolder, "Abc", NoteFileKind, "Abc\\E:\\a.txt", "甲");
    EXPECT_FALSE(planned.plan);
    EXPECT_NE(planned.refusal.find("有几张光盘的名字只是大小写不同，无法确定是哪一张：Abc"),
              std::string::npos)
        << planned.refusal;
    EXPECT_EQ(guangpan(), Strings{});
}

}  // namespace
}  // namespace catalogue
