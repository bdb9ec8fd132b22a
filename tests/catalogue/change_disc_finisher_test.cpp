// The finisher of a change of a disc's name against stores made while its
// record waited: a rename cut short anywhere, then a remark stored, edited
// or cleared on the disc as the catalogue then files it (as a store writes
// it: in the one file that holds the row, or the set gathered into one
// file), then the next start. The typed remark stays, no record is lost,
// what the start says is true, and no file is left that is no disc's.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/change_disc_plan.h"
#include "catalogue/disc_files.h"
#include "catalogue/disc_set_shapes.h"
#include "catalogue/note_file.h"
#include "catalogue/pending_discs.h"
#include "platform/files/committed_write.h"
#include "platform/files/confined.h"
#include "platform/files/program_folder.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "recovery/pending_record.h"
#include "support/kill_points.h"
#include "support/plan_folder.h"
#include "support/plan_run.h"

namespace catalogue {
namespace {

namespace fs = std::filesystem;
namespace files = platform::files;

constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;
constexpr std::string_view Stored =
    "|音乐\r\n#other#1#r&&d#\r\n#abc#3#演唱会&&2004-1-2#\r\n|电影\r\n";
constexpr std::string_view Caption = "修改光盘名字、序号、备注和分类";

// How a store writes the typed remark on a disc whose records stand in
// several files.
enum class Store {
    InPlace,   // in the file of the set that holds the row (else the first)
    Gathered,  // the set gathered into the file spelt like the disc, the others removed
};

// A remark typed for a row ("" clears it).
struct Typed {
    std::string row;
    std::string text;
};

class ChangeDiscFinisherTest : public testsupport::PlanFolderTest {
  protected:
    // Disc "abc" (index "ABC.wcd") with a.txt's remark in "abc.note" and
    // b.txt's in "ABC.note".
    void prepare() {
        for (const std::string& name : guangpan()) fs::remove(folder() / name);
        write(programFile("ini.ini"), Stored);
        write(programFile("guangpan\\other.wcd"), "");
        disc_set_shapes::writeIn(folder(), "ABC.wcd", "E:\\\r\n");
        disc_set_shapes::writeIn(folder(), "abc.note", "@##note##@abc\\E:\\a.txt==列甲\r\n");
        disc_set_shapes::writeIn(folder(), "ABC.note", "@##note##@ABC\\E:\\b.txt==表丙\r\n");
    }

    static fs::path folder() { return native(programFile("guangpan")); }

    static recovery::PendingPlan planned(const std::string& name) {
        recovery::Planned<ChangeDiscPlan> p =
            ChangeDiscPlan::read(ProgramFolder, "abc", {name, "3", "演唱会&&2004-1-2", "音乐"});
        EXPECT_TRUE(p.plan) << p.refusal;
        return std::move(*p.plan).runnable();
    }

    // The temporary files a kill left, as the start sweeps them.
    static void sweepTemporaries() {
        for (const char* place : {"", "guangpan"})
            for (const auto& e : fs::directory_iterator(native(programFile(place))))
                if (e.path().filename().string().starts_with(files::TempFilePrefix))
                    fs::remove(e.path());
    }

    // The name the catalogue files the disc under now.
    static std::string filedName() {
        const std::string catalogue = read(programFile("ini.ini"));
        for (const char* name : {"abc", "ABC", "Abc", "aBC", "新名"})
            if (FindDiscLineExactly(catalogue, name)) return name;
        return "";
    }

    // Stores the typed remark on the disc the name means, as a store writes it.
    static void store(const std::string& disc, const Typed& typed, Store how) {
        DiscOwnFiles own(ProgramFolder);
        const StoreDisc* stored = own.map().disc(disc);
        ASSERT_TRUE(stored) << disc;
        const std::string name = stored->name();
        const std::string key = name + "\\E:\\" + typed.row;
        const files::ConfinedRoot root = files::openIndexFolder(ProgramFolder);
        const DiscNotes notes = readDiscNotes(own, name, NoteFileKind, name);
        if (how == Store::Gathered) {
            std::string after = noteTextAfter(
                notes.text, planStoreNote(notes.text, NoteMarker, name, key, typed.text));
            if (after.empty()) after = "\r\n";
            const std::string target = discFileName(name, NoteFileExtension);
            for (const std::string& other : notes.files)
                if (other != target) root.remove(other);
            files::CommittedTextFile file(root, target, files::OnExisting::Replace);
            file.write(after);
            file.commit();
            return;
        }
        // The first file that holds the row (a clear: every one), else the
        // disc's file to write.
        std::vector<std::string> targets;
        for (std::size_t i = 0; i < notes.files.size(); ++i)
            if (readNote(own.map().keyedAs(*stored, notes.texts[i], NoteMarker, name), NoteMarker,
                         name, key) &&
                (targets.empty() || typed.text.empty()))
                targets.push_back(notes.files[i]);
        if (targets.empty()) targets.push_back(own.map().fileToWrite(*stored, NoteFileExtension));
        const StoreMap& map = own.map();
        for (const std::string& target : targets)
            StoreNote(root, target, NoteMarker, name, key, typed.text,
                      [&](std::string_view before) {
                          return map.keyedAs(*stored, before, NoteMarker, name);
                      });
    }

    // The remark of a row as the readers find it for the disc now filed.
    static std::optional<std::string> remark(const std::string& row) {
        DiscOwnFiles own(ProgramFolder);
        const std::string name = filedName();
        const DiscNotes notes = readDiscNotes(own, name, NoteFileKind, name);
        return readNote(notes.text, NoteMarker, name, name + "\\E:\\" + row);
    }

    // A rename to target killed before each of its changes, the temporary
    // files swept as the start sweeps them, then visit() on what the kill
    // left.
    void afterEachKill(const std::string& target, const std::function<void()>& visit) {
        prepare();
        const int points = testsupport::countChanges(
            [&] { testsupport::runPlan(ProgramFolder, planned(target)); });
        ASSERT_GT(points, 3);
        for (int step = 1; step <= points; ++step) {
            SCOPED_TRACE(step);
            prepare();
            recovery::PendingPlan plan = planned(target);
            ASSERT_TRUE(testsupport::runKilledBefore(
                step, [&] { testsupport::runPlan(ProgramFolder, std::move(plan)); }));
            sweepTemporaries();
            visit();
        }
    }

    // A rename to target killed at every change, then each typed remark
    // stored each way, then the next start.
    void sweepStores(const std::string& target);

    // Every file of "guangpan" is a disc's own file, and no work is left.
    static void expectNoStrayFile() {
        const StoreMap map = StoreMap::read(ProgramFolder);
        for (const std::string& name : guangpan()) {
            EXPECT_FALSE(name.ends_with(StagedFileSuffix)) << name;
            EXPECT_TRUE(map.ownerOf(name)) << name << " is no disc's";
        }
    }
};

// Killed at every change, then the remark typed on the disc as the
// catalogue files it, then the start: the remark stays as typed, the other
// rows keep theirs, and the start's sentence agrees with the catalogue.
void ChangeDiscFinisherTest::sweepStores(const std::string& target) {
    // A new row, a row of the file that carries the set and of one dropped
    // edited, a row of a file dropped cleared.
    const Typed typed[] = {
        {"c.txt", "新备注"}, {"a.txt", "改过"}, {"b.txt", "改过"}, {"a.txt", ""}};
    for (const Store how : {Store::InPlace, Store::Gathered})
        for (const Typed& t : typed) {
            SCOPED_TRACE(target + (how == Store::InPlace ? " in place " : " gathered ") + t.row +
                         "=" + t.text);
            int waited = 0;
            afterEachKill(target, [&] {
                if (pendingLeft() && filedName() == target) ++waited;
                store(filedName(), t, how);
                const std::vector<std::string> told = nextStart();
                EXPECT_FALSE(pendingLeft());
                const std::string filed = filedName();
                // What the start says is what the catalogue shows.
                for (const std::string& message : told) {
                    if (message.find("已经完成") != std::string::npos) {
                        EXPECT_EQ(filed, target) << message;
                    }
                    if (message.find("已经撤销") != std::string::npos) {
                        EXPECT_EQ(filed, "abc") << message;
                    }
                }
                // A store in place leaves another file's text of the row
                // beside the typed one: both show, the typed one first.
                const std::optional<std::string> shown = remark(t.row);
                if (t.text.empty() || how == Store::Gathered) {
                    EXPECT_EQ(shown,
                              t.text.empty() ? std::nullopt : std::optional<std::string>(t.text));
                } else {
                    ASSERT_TRUE(shown);
                    EXPECT_TRUE(*shown == t.text || shown->starts_with(t.text + "；")) << *shown;
                }
                const std::optional<std::string> a = remark("a.txt"), b = remark("b.txt");
                if (t.row != "a.txt") {
                    EXPECT_EQ(a, "列甲");
                }
                if (t.row != "b.txt") {
                    EXPECT_EQ(b, "表丙");
                }
                expectNoStrayFile();
            });
            EXPECT_GT(waited, 0);
        }
}

// Onto the spelling of the file that holds b.txt, onto one no file has (the
// first file carries), and to a new name.
TEST_F(ChangeDiscFinisherTest, AStoreWhileACaseRenameWaitsKeepsTheTypedRemark) {
    sweepStores("ABC");
}
TEST_F(ChangeDiscFinisherTest, AStoreWhileARenameOntoNoSpellingWaitsKeepsTheTypedRemark) {
    sweepStores("Abc");
}
TEST_F(ChangeDiscFinisherTest, AStoreWhileARenameToANewNameWaitsKeepsTheTypedRemark) {
    sweepStores("新名");
}

// Before the switch of a rename to a new name, the new name's index is a
// disc without a catalogue line: a remark stored on it lands in the remark
// file the rename made. The take-back gathers it into the disc's set
// before it removes that file, and says so truly.
TEST_F(ChangeDiscFinisherTest, ATakeBackGathersWhatWasStoredOnTheFileItMade) {
    int gathered = 0;
    afterEachKill("新名", [&] {
        if (!pendingLeft() || filedName() != "abc" || !exists(programFile("guangpan\\新名.wcd")) ||
            !exists(programFile("guangpan\\新名.note")))
            return;
        ++gathered;
        store("新名", {"c.txt", "新名上存的"}, Store::InPlace);
        const std::vector<std::string> told = nextStart();
        EXPECT_EQ(told, std::vector<std::string>{"上次没有做完的“" + std::string(Caption) +
                                                 "”已经撤销。"});
        EXPECT_FALSE(pendingLeft());
        EXPECT_EQ(filedName(), "abc");
        EXPECT_EQ(remark("c.txt"), "新名上存的");
        EXPECT_EQ(remark("a.txt"), "列甲");
        EXPECT_EQ(remark("b.txt"), "表丙");
        EXPECT_FALSE(exists(programFile("guangpan\\新名.note")));
        EXPECT_FALSE(exists(programFile("guangpan\\新名.wcd")));
        expectNoStrayFile();
    });
    EXPECT_GT(gathered, 0);
}

// Switched and the staged file placed, a file still to drop that another
// program gave a row's other text since: its records cannot all go into
// the carrier, so it stays, is named, and the carrier keeps its spelling.
TEST_F(ChangeDiscFinisherTest, AFileToDropChangedSinceIsKeptAndNamed) {
    int kept = 0;
    afterEachKill("ABC", [&] {
        if (!pendingLeft() || filedName() != "ABC" ||
            exists(programFile("guangpan\\ABC.note.new")) || !fs::exists(folder() / "abc.note"))
            return;
        ++kept;
        disc_set_shapes::writeIn(folder(), "abc.note", "@##note##@abc\\E:\\a.txt==别处改的\r\n");
        const std::vector<std::string> told = nextStart();
        EXPECT_EQ(told, std::vector<std::string>{"上次没有做完的“" + std::string(Caption) +
                                                 "”已经完成。\r\n" + std::string(KeptRecordsText) +
                                                 programFile("guangpan\\abc.note")});
        EXPECT_FALSE(pendingLeft());
        EXPECT_EQ(disc_set_shapes::readIn(folder(), "abc.note"),
                  "@##note##@abc\\E:\\a.txt==别处改的\r\n");
        EXPECT_EQ(remark("b.txt"), "表丙");
        expectNoStrayFile();
    });
    EXPECT_GT(kept, 0);
}

// A record the previous release wrote holds no digests: the staged text
// replaces the carrier only while it holds every record of the set; a
// remark stored meanwhile is gathered in. A file the take-back made that
// holds a row's other text than the set is kept and named.
TEST_F(ChangeDiscFinisherTest, ARecordWithoutDigestsIsJudgedByTheRecords) {
    prepare();
    disc_set_shapes::writeIn(
        folder(), "ABC.note.new",
        "@##note##@ABC\\E:\\a.txt==列甲\r\n@##note##@ABC\\E:\\b.txt==表丙\r\n");
    write(programFile("ini.ini"),
          "|音乐\r\n#other#1#r&&d#\r\n#ABC#3#演唱会&&2004-1-2#\r\n|电影\r\n");
    write(programFile("guangpan\\pending.ini"),
          "change disc\r\nold=abc\r\nnew=ABC\r\nmake=ABC.note.new\r\nfrom=ABC.note.new\r\n"
          "to=ABC.note\r\nfrom=ABC.wcd\r\nto=ABC.wcd\r\nfrom=ABC.note\r\nto=ABC.note\r\n"
          "drop=abc.note\r\n");
    store("ABC", {"c.txt", "新备注"}, Store::InPlace);
    const std::vector<std::string> told = nextStart();
    EXPECT_EQ(told,
              std::vector<std::string>{"上次没有做完的“" + std::string(Caption) + "”已经完成。"});
    EXPECT_EQ(guangpan(), (std::vector<std::string>{"ABC.note", "ABC.wcd", "other.wcd"}));
    EXPECT_EQ(remark("c.txt"), "新备注");
    EXPECT_EQ(remark("a.txt"), "列甲");
    EXPECT_EQ(remark("b.txt"), "表丙");

    // Taken back: the made file's own text for a row the set holds otherwise.
    prepare();
    write(programFile("guangpan\\新名.wcd"), "E:\\\r\n");
    disc_set_shapes::writeIn(folder(), "新名.note", "@##note##@新名\\E:\\a.txt==别的\r\n");
    write(programFile("guangpan\\pending.ini"),
          "change disc\r\nold=abc\r\nnew=新名\r\nmake=新名.wcd\r\nmake=新名.note\r\n"
          "drop=abc.note\r\ndrop=ABC.note\r\ndrop=ABC.wcd\r\n");
    const std::vector<std::string> back = nextStart();
    const std::string kept = programFile("guangpan\\新名.note");
    EXPECT_EQ(back,
              std::vector<std::string>{"上次没有做完的“" + std::string(Caption) +
                                       "”已经撤销。\r\n" + std::string(KeptRecordsText) + kept});
    EXPECT_EQ(disc_set_shapes::readIn(folder(), "新名.note"),
              "@##note##@新名\\E:\\a.txt==别的\r\n");
    EXPECT_FALSE(exists(programFile("guangpan\\新名.wcd")));
    EXPECT_EQ(remark("a.txt"), "列甲");
}

}  // namespace
}  // namespace catalogue
