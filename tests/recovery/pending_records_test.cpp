// The record of a multi-file command in progress, its scope, its owner, and
// the start-up that deals with one the last run left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/index_line.h"
#include "discpage/disc_page_steps.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/instance_lock.h"
#include "platform/files/text_file.h"
#include "recovery/pending_work.h"
#include "recovery/recovery_state.h"
#include "software/record_deleting.h"
#include "software/software_steps.h"
#include "support/harness.h"
#include "support/kill_points.h"
#include "support/tree_text.h"

namespace {

using recovery::PendingWork;
using testsupport::Harness;

const std::string& Pending = testsupport::PendingRecord;
const std::string SetAside = "C:\\zelbrin\\guangpan\\pending-2024-5-6.bad";
const std::string Folder(Harness::ProgramFolder);

// A later command of the run begins its record and ends it.
bool beginsAndEnds(Harness& h) {
    auto begun = recovery::PendingWorkScope::begin(h.services.recoveryState, Folder,
                                                   software::recordDeleteWork("N"));
    if (!begun) return false;
    begun->done();
    return true;
}

// Another program running a command: a child process that holds a scope
// (its record and owner lock) until this goes.
class LiveHolder {
  public:
    LiveHolder() {
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0) throw std::runtime_error("pipe failed");
        child_ = ::fork();
        if (child_ < 0) throw std::runtime_error("fork failed");
        if (child_ == 0) {
            recovery::RecoveryState state;
            const auto scope =
                recovery::PendingWorkScope::begin(state, Folder, software::recordDeleteWork("N"));
            char c = 1;
            (void)!::write(ready_[1], &c, 1);
            (void)!::read(release_[0], &c, 1);
            ::_exit(0);
        }
        char c = 0;
        if (::read(ready_[0], &c, 1) != 1) throw std::runtime_error("no holder");
    }
    ~LiveHolder() {
        char c = 0;
        (void)!::write(release_[1], &c, 1);
        ::waitpid(child_, nullptr, 0);
        for (const int fd : {ready_[0], ready_[1], release_[0], release_[1]}) ::close(fd);
    }
    LiveHolder(const LiveHolder&) = delete;
    LiveHolder& operator=(const LiveHolder&) = delete;

  private:
    int ready_[2]{}, release_[2]{};
    pid_t child_ = -1;
};

TEST(PendingWorkText, ReadsBackWhatItWrites) {
    PendingWork work{"change disc", {}};
    work.add("old", "[001]光盘=甲").add("new", "").add("file", "a.wcd").add("file", "b.note");
    const std::string text = recovery::formatPendingWork(work);
    EXPECT_EQ(text, "change disc\r\nold=[001]光盘=甲\r\nnew=\r\nfile=a.wcd\r\nfile=b.note\r\n");
    const auto back = recovery::parsePendingWork(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->command, "change disc");
    EXPECT_EQ(back->field("old"), "[001]光盘=甲");
    EXPECT_EQ(back->field("missing"), "");
    EXPECT_EQ(back->valuesOf("file"), (std::vector<std::string>{"a.wcd", "b.note"}));
}

TEST(PendingWorkText, ATextThatIsNoRecordReadsAsNone) {
    for (const std::string_view text :
         {std::string_view(""), std::string_view("\r\n\r\n"),
          std::string_view("import\r\n\r\nname=a\r\n"), std::string_view("import\r\nname\r\n"),
          std::string_view("import\r\n=a\r\n"), std::string_view("import\r\nNAME=a\r\n"),
          std::string_view("import\r\nname=a\x01\r\n"), std::string_view("import\0\r\n", 8),
          std::string_view("\r\nimport\r\n")}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_FALSE(recovery::parsePendingWork(text));
    }
}

// A key the reader would refuse is refused as the record is made or
// written, never found unreadable at the next start.
TEST(PendingWorkText, AKeyTheReaderWouldRefuseIsRefusedWhenWritten) {
    for (const char* key : {"size2", "old_name", "Name", "", "na me", "键"}) {
        SCOPED_TRACE(key);
        PendingWork work{"import", {}};
        EXPECT_THROW(work.add(key, "a"), std::logic_error);
        EXPECT_FALSE(recovery::isPendingWorkKey(key));
        work.fields.emplace_back(key, "a");
        EXPECT_THROW((void)recovery::formatPendingWork(work), std::logic_error);
        EXPECT_FALSE(recovery::parsePendingWork("import\r\n" + std::string(key) + "=a\r\n"));
    }
    PendingWork work{"import", {}};
    work.add("name", "a").add("make", "a.wcd");
    EXPECT_EQ(recovery::parsePendingWork(recovery::formatPendingWork(work))->fields, work.fields);
}

// Every command of the table has a caption and a finisher, under one name
// (that each has a row of the kill table, the kill tests check).
TEST(PendingWorkTable, NamesEachCommandOnce) {
    std::vector<std::string_view> names;
    for (const recovery::PendingCommand& entry : recovery::pendingCommands()) {
        EXPECT_FALSE(entry.caption.empty());
        EXPECT_NE(entry.finish, nullptr);
        for (const std::string_view name : names) EXPECT_NE(name, entry.command);
        names.push_back(entry.command);
    }
}

// A record the program cannot read or understand: set aside under a new
// name with one message naming both files, nothing else touched, and the
// next command is not blocked.
TEST(PendingWorkStart, ARecordNotUnderstoodIsSetAsideToldOnceAndBlocksNothing) {
    struct Case {
        const char* what;
        std::string record;  // "" with folder: a folder of that name
        bool folder = false;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"blank lines", "\r\n\r\n"},
        {"a folder", "", true},
        {"binary", std::string("import\r\nname=\x01\x02\0x\r\n", 19)},
        {"unknown command", "something newer\r\nx=1\r\n"},
        {"missing keys", "change disc\r\nmake=b.wcd\r\n"},
        {"a key its command never writes",
         "delete software record\r\nname=A\r\nsweep=C:\\keep\r\n"},
        {"change disc making a live disc's index",
         "change disc\r\nold=x\r\nnew=b\r\nmake=a.wcd\r\n"},
        {"import making a live disc's index", "import\r\nname=b\r\nmake=a.wcd\r\n"},
        {"scan making a live disc's index", "scan\r\nname=b\r\nmake=a.wcd\r\n"},
        {"scan making its index spelt otherwise", "scan\r\nname=b\r\nmake=B.wcd\r\n"},
        {"delete disc dropping another file", "delete disc\r\nname=b\r\ndrop=C:\\keep\\k.txt\r\n"},
        {"line drop outside guangpan",
         "drop file line\r\nindex=C:\\keep\\k.txt\r\npath=C:\\a\\x\r\nsize=1\r\nfile=C:\\a\\x\r\n"},
        {"line drop of a file its line does not name",
         "drop file line\r\nindex=C:\\zelbrin\\guangpan\\a.wcd\r\npath=E:\\x.txt\r\nsize=1\r\n"
         "file=C:\\keep\\gone.txt\r\n"},
        {"software record with a path", "delete software record\r\nname=..\\..\\ini\r\n"},
        {"marks of another disc's index",
         "remove marks\r\ndisc=b\r\nindex=C:\\zelbrin\\guangpan\\a.wcd\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.write("C:\\zelbrin\\ini.ini", "|音乐\r\n#a#1#r#\r\n");
        h.write("C:\\zelbrin\\guangpan\\a.wcd", "E:\\\r\nE:\\x.txt[1]\r\n");
        h.write("C:\\keep\\k.txt", "keep");
        if (c.folder)
            h.makeFolder(Pending);
        else
            h.writeBytes(Pending, c.record);
        h.ui.answerMsgBox(platform::MsgOK);
        h.start();
        h.ui.verifyAllUsed();
        ASSERT_EQ(h.ui.messages().size(), 1u);
        const std::string message = h.ui.messages().front();
        EXPECT_NE(message.find(Pending), std::string::npos) << message;
        EXPECT_NE(message.find(SetAside), std::string::npos) << message;
        EXPECT_FALSE(h.exists(Pending));
        EXPECT_TRUE(h.exists(SetAside));
        if (!c.folder) {
            EXPECT_EQ(h.readBytes(SetAside), c.record);
        }
        EXPECT_EQ(h.read("C:\\zelbrin\\guangpan\\a.wcd"), "E:\\\r\nE:\\x.txt[1]\r\n");
        EXPECT_EQ(h.read("C:\\keep\\k.txt"), "keep");
        // A later command begins.
        EXPECT_TRUE(beginsAndEnds(h));
        EXPECT_FALSE(h.exists(Pending));
    }
}

// The record goes to the first free name, however many are taken.
TEST(PendingWorkStart, ARecordSetAsideTakesTheFirstFreeName) {
    struct Case {
        int taken;  // pending-<date>.bad, -2, … -taken there before
        std::string name;
    };
    for (const Case& c :
         {Case{0, "pending-2024-5-6.bad"}, Case{1, "pending-2024-5-6-2.bad"},
          Case{99, "pending-2024-5-6-100.bad"}, Case{150, "pending-2024-5-6-151.bad"}}) {
        SCOPED_TRACE(c.taken);
        Harness h;
        const auto nameOf = [](int n) {
            return "C:\\zelbrin\\guangpan\\pending-2024-5-6" +
                   (n == 1 ? std::string() : "-" + std::to_string(n)) + ".bad";
        };
        for (int n = 1; n <= c.taken; ++n) h.write(nameOf(n), "earlier " + std::to_string(n));
        h.write(Pending, "");
        h.ui.answerMsgBox(platform::MsgOK);
        h.start();
        h.ui.verifyAllUsed();
        for (int n = 1; n <= c.taken; ++n)
            EXPECT_EQ(h.read(nameOf(n)), "earlier " + std::to_string(n));
        EXPECT_FALSE(h.exists(Pending));
        const std::string aside = "C:\\zelbrin\\guangpan\\" + c.name;
        EXPECT_TRUE(h.exists(aside));
        EXPECT_NE(h.ui.messages().front().find("它已经改名为：\r\n" + aside + "\r\n"),
                  std::string::npos)
            << h.ui.messages().front();
        // A later command begins.
        EXPECT_TRUE(beginsAndEnds(h));
    }
}

TEST(PendingWorkStart, EveryKillLeavesWholeFilesAndTheNextStartEndsTheRecord) {
    const auto write = [] {
        recovery::RecoveryState state;
        auto scope =
            recovery::PendingWorkScope::begin(state, Folder, software::recordDeleteWork("N"));
        ASSERT_TRUE(scope);
        catalogue::openIndexFolder(Folder).write("a.txt", "a");
        scope->done();
    };
    int changes = 0;
    {
        Harness h;
        h.start();
        changes = testsupport::countChanges(write);
    }
    ASSERT_GT(changes, 2);
    for (int step = 1; step <= changes; ++step) {
        SCOPED_TRACE(step);
        Harness h;
        h.start();
        ASSERT_TRUE(testsupport::runKilledBefore(step, write));
        if (h.exists("C:\\zelbrin\\guangpan\\a.txt")) {
            EXPECT_EQ(h.readBytes("C:\\zelbrin\\guangpan\\a.txt"), "a");
        }
        Harness next(h, Harness::NextStart);
        next.start();
        next.ui.verifyAllUsed();
        EXPECT_FALSE(next.exists(Pending));
    }
    Harness h;
    h.start();
    EXPECT_FALSE(testsupport::runKilledBefore(changes + 1, write));
}

TEST(PendingWorkStart, ARecordLeftDuringTheRunIsDealtWithBeforeTheNextEvent) {
    Harness h;
    h.start();
    // A command that recorded its work and failed before ending it.
    {
        ASSERT_TRUE(recovery::PendingWorkScope::begin(h.services.recoveryState, Folder,
                                                      software::recordDeleteWork("N")));
    }
    EXPECT_TRUE(h.exists(Pending));
    EXPECT_TRUE(h.services.recoveryState.mayBeLeft());
    h.form.TabStrip1.userSelect(2);
    EXPECT_FALSE(h.exists(Pending));
    EXPECT_FALSE(h.services.recoveryState.mayBeLeft());
}

TEST(PendingWorkScope, ACommandNeverReplacesARecordLeftOver) {
    Harness h;
    h.start();
    h.write(Pending, "change disc\r\nold=a\r\nnew=b\r\n");
    const auto begun = recovery::PendingWorkScope::begin(h.services.recoveryState, Folder,
                                                         PendingWork{"delete disc", {}});
    EXPECT_FALSE(begun) << "the record left over was replaced";
    EXPECT_FALSE(begun.failure);
    EXPECT_EQ(begun.refusal, "上次没有做完的“修改光盘名字、序号、备注和分类”还没有完成");
    EXPECT_EQ(h.read(Pending), "change disc\r\nold=a\r\nnew=b\r\n");
}

// Whatever bears the record's name (a link that leads nowhere or loops, a
// folder) is left as it is: the command is refused, nothing is written
// through it or over it.
TEST(PendingWorkScope, ACommandNeverWritesOverWhatBearsTheRecordsName) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("missing.ini", p); }},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.start();
        const fs::path record = h.nativePath(Pending);
        c.make(record);
        const auto begun = recovery::PendingWorkScope::begin(h.services.recoveryState, Folder,
                                                             PendingWork{"delete disc", {}});
        EXPECT_FALSE(begun);
        EXPECT_FALSE(begun.refusal.empty());
        const fs::file_status status = fs::symlink_status(record);
        EXPECT_EQ(fs::is_symlink(status) || fs::is_directory(status), true);
        EXPECT_FALSE(fs::exists(record.parent_path() / "missing.ini"));
    }
}

// A change of disc that has switched, waiting to read red.ini (a folder of
// that name): the start says which file and why, a later command is refused
// naming them, and the event after the folder is gone completes it and
// says so.
TEST(PendingWorkStart, WorkThatWaitsForAFileSaysWhichAndWhyUntilItIsDone) {
    Harness h;
    h.write("C:\\zelbrin\\ini.ini", "|音乐\r\n#b#1#r#\r\n");
    h.write("C:\\zelbrin\\guangpan\\a.wcd", "E:\\\r\n");
    h.write("C:\\zelbrin\\guangpan\\b.wcd", "E:\\\r\n");
    h.makeFolder("C:\\zelbrin\\red.ini");
    h.write(Pending, "change disc\r\nold=a\r\nnew=b\r\nmake=b.wcd\r\ndrop=a.wcd\r\n");
    const std::string reason = [&] {
        try {
            platform::files::WholeFileRead("C:\\zelbrin\\red.ini");
        } catch (const platform::Error& e) {
            return e.description();
        }
        return std::string();
    }();
    ASSERT_FALSE(reason.empty());
    h.ui.answerMsgBox(platform::MsgOK, "不能读取文件: C:\\zelbrin\\red.ini" + reason +
                                           "\r\n“修改光盘名字、序号、备注和分类”还没有做完，"
                                           "程序将在下次启动时读取这个文件，再接着做"
                                           "“修改光盘名字、序号、备注和分类”。");
    // One box: the disc list reading red.ini tells no second one.
    h.start();
    h.ui.verifyAllUsed();
    EXPECT_TRUE(h.exists(Pending));
    EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\a.wcd"));
    const auto begun = recovery::PendingWorkScope::begin(h.services.recoveryState, Folder,
                                                         software::recordDeleteWork("N"));
    EXPECT_FALSE(begun) << "not refused";
    EXPECT_EQ(
        begun.refusal,
        "上次没有做完的“修改光盘名字、序号、备注和分类”还需要读取：C:\\zelbrin\\red.ini" + reason);
    // Tried again before each event, told only when something changed.
    h.form.TabStrip1.userSelect(2);
    h.ui.verifyAllUsed();
    EXPECT_TRUE(h.exists(Pending));
    std::filesystem::remove_all(h.nativePath("C:\\zelbrin\\red.ini"));
    h.write("C:\\zelbrin\\red.ini", "a\r\n");
    h.ui.answerMsgBox(platform::MsgOK, "上次没有做完的“修改光盘名字、序号、备注和分类”已经完成。");
    h.form.TabStrip1.userSelect(1);
    h.ui.verifyAllUsed();
    EXPECT_FALSE(h.exists(Pending));
    EXPECT_EQ(h.read("C:\\zelbrin\\red.ini"), "b\r\n");
}

// A deletion that waits to remove its disc's remark file, where the user
// made a folder of that name: the start and the refusal say that a folder
// is there, not that a file is missing.
TEST(PendingWorkStart, AFolderInTheFilesPlaceIsToldAsAFolder) {
    Harness h;
    h.write("C:\\zelbrin\\ini.ini", "|音乐\r\n#b#1#r#\r\n");
    h.write("C:\\zelbrin\\guangpan\\b.wcd", "E:\\\r\n");
    h.makeFolder("C:\\zelbrin\\guangpan\\x.note");
    h.write(Pending, "delete disc\r\nname=x\r\ndrop=x.note\r\n");
    const std::string folder = "它不是普通文件，而是一个文件夹";
    h.ui.answerMsgBox(platform::MsgOK);
    h.start();
    h.ui.verifyAllUsed();
    ASSERT_FALSE(h.ui.messages().empty());
    const std::string told = h.ui.messages().back();
    EXPECT_NE(told.find("C:\\zelbrin\\guangpan\\x.note" + folder), std::string::npos) << told;
    EXPECT_EQ(told.find("文件未找到"), std::string::npos) << told;
    EXPECT_TRUE(h.exists(Pending));
    const auto begun = recovery::PendingWorkScope::begin(h.services.recoveryState, Folder,
                                                         software::recordDeleteWork("N"));
    EXPECT_FALSE(begun);
    EXPECT_NE(begun.refusal.find("x.note" + folder), std::string::npos) << begun.refusal;
}

// A record a live process holds is never settled by another start; once it
// has died, the next start settles it.
TEST(PendingWorkOwner, ARecordALiveProcessHoldsIsLeftAndTold) {
    Harness h;
    h.start();
    {
        const LiveHolder holder;
        Harness second(h, Harness::NextStart);
        second.ui.answerMsgBox(
            platform::MsgOK,
            "“删除目录或软件”正在另一个运行中的程序里进行，它的记录留着不动：" + Pending);
        second.start();
        second.ui.verifyAllUsed();
        EXPECT_TRUE(second.exists(Pending));
        // Its commands are refused meanwhile.
        EXPECT_FALSE(recovery::PendingWorkScope::begin(second.services.recoveryState, Folder,
                                                       software::recordDeleteWork("M")));
    }
    Harness third(h, Harness::NextStart);
    third.start();
    third.ui.verifyAllUsed();
    EXPECT_FALSE(third.exists(Pending));
}

// Where no lock can be taken, the record's owner (process and start time)
// decides: a dead owner's record is settled, a live or unknown one is left
// and told.
TEST(PendingWorkOwner, WithoutLocksARecordNotProvedDeadIsLeftAndTold) {
    struct Unlocked {
        Unlocked() { platform::files::setFolderLocksUnavailable(true); }
        ~Unlocked() { platform::files::setFolderLocksUnavailable(false); }
    } unlocked;
    // A process that has ended.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string me = platform::files::processIdentity();
        (void)!::write(fds[1], me.data(), me.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    char buffer[256];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    ASSERT_GT(n, 0);
    const std::string dead(buffer, static_cast<std::size_t>(n));
    const std::string alive = platform::files::processIdentity(static_cast<long>(::getppid()));
    ASSERT_FALSE(alive.empty());
    EXPECT_EQ(platform::files::processRunning(dead), false);
    EXPECT_EQ(platform::files::processRunning(alive), true);

    struct Case {
        std::string owner;
        std::string told;
    };
    for (const Case& c :
         {Case{alive, "“删除目录或软件”正在另一个运行中的程序里进行，它的记录留着不动：" + Pending},
          Case{std::string(),
               "不能确定做“删除目录或软件”的程序是否已经结束，它的记录留着不动：" + Pending}}) {
        SCOPED_TRACE(c.owner);
        Harness h;
        h.write(Pending, "delete software record\r\nname=N\r\n" +
                             (c.owner.empty() ? std::string() : "owner=" + c.owner + "\r\n"));
        h.ui.answerMsgBox(platform::MsgOK, c.told);
        h.start();
        h.ui.verifyAllUsed();
        EXPECT_TRUE(h.exists(Pending));
    }
    Harness h;
    h.write(Pending, "delete software record\r\nname=N\r\nowner=" + dead + "\r\n");
    h.start();
    h.ui.verifyAllUsed();
    EXPECT_FALSE(h.exists(Pending));
}

// Without locks, a record a command of this run left (its owner this
// process, no command running) is finished before the next event.
TEST(PendingWorkOwner, WithoutLocksARecordThisRunLeftIsFinishedBeforeTheNextEvent) {
    struct Unlocked {
        Unlocked() { platform::files::setFolderLocksUnavailable(true); }
        ~Unlocked() { platform::files::setFolderLocksUnavailable(false); }
    } unlocked;
    Harness h;
    h.start();
    {
        ASSERT_TRUE(recovery::PendingWorkScope::begin(h.services.recoveryState, Folder,
                                                      software::recordDeleteWork("N")));
    }
    EXPECT_NE(h.read(Pending).find("owner=" + platform::files::processIdentity()),
              std::string::npos);
    h.form.TabStrip1.userSelect(2);
    h.ui.verifyAllUsed();
    EXPECT_FALSE(h.exists(Pending));
}

// While another running program holds a record (its command runs there
// now), or a record still waits for a file, each multi-file command is
// refused at its entry, before its question or dialog, with one box that
// says so; nothing changes. The other program is a live process that holds
// the owner lock, or, where the file system takes no lock, the live owner the
// record names; the waiting record's file has a folder in its place.
TEST(PendingWorkOwner, ACommandIsRefusedBeforeItsQuestionWhileARecordIsHeldOrWaits) {
    using disc_page_test::node;
    const std::string refused = "“删除目录或软件”正在另一个运行中的程序里进行，请等它做完后再试。";
    const auto openPop = [](Harness& h) {
        h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
        h.form.TreeView1.userClickNode(node(h.form.TreeView1, "pop_hard"));
        h.form.TreeView1.userClickNode(node(h.form.TreeView1, "pop_hard\\pop\\live"));
        h.form.ListView1.setSelectedItem(&disc_page_test::row(h.form, "a"));
    };
    const auto softwarePage = [](Harness& h) {
        h.form.TabStrip1.userSelect(software_test::SoftwareTab);
        h.form.softlist.userClick();
        h.form.TreeView3.userClickNode(h.form.TreeView3.item("A"));
    };
    const auto popup = [](Harness& h, std::string item) {
        h.ui.choosePopup(std::move(item));
        h.form.TreeView3.userMouseDown(platform::RightButton, 0, 100, 100);
    };
    struct Command {
        const char* what;
        std::function<void(Harness&)> gesture;
    };
    const std::vector<Command> commands = {
        {"delete a disc",
         [](Harness& h) {
             h.form.TabStrip1.userSelect(disc_page_test::CategoryTab);
             for (const char* path : {"音乐", "音乐\\流行", "音乐\\流行\\pop_hard"})
                 h.form.TreeView2.userClickNode(node(h.form.TreeView2, path));
             h.form.Delete_Click();
         }},
        {"change a disc",
         [&](Harness& h) {
             openPop(h);
             h.form.ChangeOrder_Click();
         }},
        {"import", [](Harness& h) { h.form.import_Click(); }},
        {"scan a disc", [](Harness& h) { h.form.maker_Click(); }},
        {"drop a hard-disk file with its line",
         [&](Harness& h) {
             openPop(h);
             h.form.DeleteFromMulu_Click();
         }},
        {"copy the ticked files",
         [&](Harness& h) {
             openPop(h);
             h.form.copytag.userClick();
         }},
        {"remove every mark of a disc",
         [&](Harness& h) {
             openPop(h);
             h.form.deleteAllred_Click();
         }},
        {"rename a file after the selected text",
         [&](Harness& h) {
             openPop(h);
             h.form.WebBrowser1.navigate("file://C:\\music\\pop\\live\\a.mp3");
             h.form.WebBrowser1.setVisible(true);
             h.form.WebBrowser1.userSelect("b");
             h.form.AlterFilename_Click();
         }},
        {"save a software record",
         [&](Harness& h) {
             softwarePage(h);
             h.form.SoftVersionT.userType("3.0");
             h.form.SaveSoft.userClick();
         }},
        {"delete a software record",
         [&](Harness& h) {
             softwarePage(h);
             popup(h, "deleteSoftN");
         }},
        {"rename a software record",
         [&](Harness& h) {
             softwarePage(h);
             popup(h, "ChangeSoftName");
             EXPECT_EQ(h.form.TreeView3.editingNode(), nullptr);
         }},
    };
    const auto prepare = [](Harness& h) {
        h.write(disc_page_test::indexPath(disc_page_test::Pop),
                disc_page_test::lines(disc_page_test::PopIndex));
        h.write("C:\\zelbrin\\ini.ini", disc_page_test::Catalogue);
        h.write("C:\\music\\pop\\live\\a.mp3", "x");
        h.write(software_test::ClassFile, software_test::lines({"==工具", "{#$}A"}));
        h.write(software_test::recordPath("A"), software_test::recordText("A", "工具"));
    };
    // Each command in turn on a program started after the earlier one, whose
    // start tells atStart.
    const auto refusesEach = [&](Harness& earlier, const std::string& atStart,
                                 const std::string& refusal) {
        const std::vector<std::pair<std::string, std::string>> files = {
            {"C:\\zelbrin\\ini.ini", std::string(disc_page_test::Catalogue)},
            {disc_page_test::indexPath(disc_page_test::Pop),
             disc_page_test::lines(disc_page_test::PopIndex)},
            {"C:\\music\\pop\\live\\a.mp3", "x"},
            {std::string(software_test::ClassFile), software_test::lines({"==工具", "{#$}A"})},
        };
        const std::string record = earlier.read(Pending);
        for (const Command& command : commands) {
            SCOPED_TRACE(command.what);
            Harness h(earlier, Harness::NextStart);
            h.ui.answerMsgBox(platform::MsgOK, atStart);
            h.start();
            h.ui.verifyAllUsed();
            h.ui.clearLog();
            // A wait may be given up: no.
            const bool asks = refusal.find("\r\n要放弃") != std::string::npos;
            h.ui.answerMsgBox(asks ? platform::MsgNo : platform::MsgOK, refusal);
            command.gesture(h);
            h.ui.verifyAllUsed();
            EXPECT_EQ(h.ui.messages(), std::vector<std::string>{refusal});
            for (const auto& [path, text] : files) EXPECT_EQ(h.read(path), text) << path;
            EXPECT_EQ(h.read(Pending), record);
        }
    };
    const std::string leftAtStart =
        "“删除目录或软件”正在另一个运行中的程序里进行，它的记录留着不动：" + Pending;
    {
        SCOPED_TRACE("another process holds the lock");
        Harness h;
        prepare(h);
        const LiveHolder holder;
        refusesEach(h, leftAtStart, refused);
    }
    {
        SCOPED_TRACE("no locks, the record's owner alive");
        struct Unlocked {
            Unlocked() { platform::files::setFolderLocksUnavailable(true); }
            ~Unlocked() { platform::files::setFolderLocksUnavailable(false); }
        } unlocked;
        const std::string alive = platform::files::processIdentity(static_cast<long>(::getppid()));
        ASSERT_FALSE(alive.empty());
        Harness h;
        prepare(h);
        h.write(Pending, "delete software record\r\nname=N\r\nowner=" + alive + "\r\n");
        refusesEach(h, leftAtStart, refused);
    }
    {
        SCOPED_TRACE("a record that waits for a file");
        Harness h;
        prepare(h);
        const std::string file = "C:\\zelbrin\\software\\N.txt";
        h.write(file + "\\inside.txt", "x");
        h.write(Pending, "delete software record\r\nname=N\r\n");
        // The reason, as a start tells it.
        Harness told(h, Harness::NextStart);
        told.ui.answerMsgBox(platform::MsgOK);
        told.start();
        const std::string waits = told.ui.messages().at(0);
        const std::string head = "不能删除文件: " + file;
        ASSERT_TRUE(waits.starts_with(head)) << waits;
        const std::string reason = waits.substr(head.size(), waits.find("\r\n") - head.size());
        ASSERT_FALSE(reason.empty());
        refusesEach(h, waits,
                    "上次没有做完的“删除目录或软件”还需要删除：" + file + reason +
                        "\r\n要放弃“删除目录或软件”还没有做的部分吗？选“是”，程序把它的记录改名"
                        "留着，不再按它修改任何文件，然后接着做现在的命令；选“否”，它的记录留着"
                        "不动，现在的命令不做。");
        EXPECT_TRUE(h.exists(file + "\\inside.txt"));
    }
}

}  // namespace
