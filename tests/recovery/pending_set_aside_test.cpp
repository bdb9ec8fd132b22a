// Setting a record aside and giving its work up: a record is renamed onto
// the first name that is free, never onto or through a name that is taken
// or leads out; what cannot be set aside is told once; a link in the
// record's place is no record, whatever it leads to; every wait found again
// may be given up; the program's own record is named by its command.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/made_index.h"
#include "pending_records_steps.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "support/harness.h"
#include "support/temp_folder.h"
#include "support/unreadable_file.h"

namespace {

namespace fs = std::filesystem;
namespace files = platform::files;
using testsupport::Harness;

using namespace pending_records_test;

const std::string Guangpan = "C:\\zelbrin\\guangpan";
const std::string SetAside2 = Guangpan + "\\pending-2024-5-6-2.bad";
const std::string SetAside3 = Guangpan + "\\pending-2024-5-6-3.bad";
const std::string Outside = "C:\\outside\\kept.txt";

// A record of an unknown command: not understood, set aside.
const std::string Unknown = "no such command\r\n";

TEST(PendingSetAside, NamesTakenOrLeadingOutArePassedOverAndNeverFollowed) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> take;  // makes the names taken
        std::string lands;                   // where the record goes
    };
    const auto link = [](Harness& h, const std::string& name, const std::string& to) {
        fs::create_symlink(to, h.nativePath(name));
    };
    const std::vector<Case> cases = {
        {"a file", [](Harness& h) { h.write(SetAside, "someone's"); }, SetAside2},
        {"a folder", [](Harness& h) { h.makeFolder(SetAside); }, SetAside2},
        {"a link leading out", [&](Harness& h) { link(h, SetAside, h.nativePath(Outside)); },
         SetAside2},
        {"a link to nothing outside",
         [&](Harness& h) { link(h, SetAside, h.nativePath("C:\\outside\\none.txt")); }, SetAside2},
        {"a link inside, then a folder",
         [&](Harness& h) {
             link(h, SetAside, "pending.ini");
             h.makeFolder(SetAside2);
         },
         SetAside3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.write(Outside, "outside");
        h.makeFolder(Guangpan);
        c.take(h);
        const std::string taken = fs::is_symlink(fs::symlink_status(h.nativePath(SetAside)))
                                      ? fs::read_symlink(h.nativePath(SetAside)).string()
                                      : std::string();
        h.writeBytes(Pending, Unknown);
        h.ui.answerMsgBox(platform::MsgOK);
        h.start();
        h.ui.verifyAllUsed();
        ASSERT_EQ(h.ui.messages().size(), 1u);
        EXPECT_NE(h.ui.messages()[0].find("它已经改名为：\r\n" + c.lands + "\r\n"),
                  std::string::npos)
            << h.ui.messages()[0];
        EXPECT_FALSE(h.exists(Pending));
        EXPECT_EQ(h.readBytes(c.lands), Unknown);
        // What took the name is as it was; nothing was written through it.
        if (!taken.empty()) {
            EXPECT_EQ(fs::read_symlink(h.nativePath(SetAside)).string(), taken);
        }
        EXPECT_EQ(h.read(Outside), "outside");
        EXPECT_FALSE(h.exists("C:\\outside\\none.txt"));
    }
}

// A record that cannot be renamed at all is told at the start, once: no
// event tells it again.
TEST(PendingSetAside, ASetAsideThatFailsIsToldOncePerRun) {
    Harness h;
    h.writeBytes(Pending, Unknown);
    const files::ScopedCommitHook hook([](files::CommitStep step, const std::string& path) {
        if (step == files::CommitStep::Rename && path.ends_with(".bad"))
            platform::raise(platform::err::DeviceIO);
    });
    h.ui.answerMsgBox(platform::MsgOK);
    h.start();
    h.ui.verifyAllUsed();
    ASSERT_EQ(h.ui.messages().size(), 1u);
    EXPECT_TRUE(h.ui.messages()[0].ends_with("不能把它改名：设备 I/O 错误")) << h.ui.messages()[0];
    EXPECT_TRUE(h.exists(Pending));
    h.ui.clearLog();
    for (const int tab : {2, 1, 2}) h.form.TabStrip1.userSelect(tab);
    EXPECT_TRUE(h.ui.messages().empty());
    EXPECT_TRUE(h.exists(Pending));
}

// A link in the record's place is no record even when it leads to a file
// that reads as one: the link is renamed (never its target) and nothing is
// done on its word.
TEST(PendingSetAside, ALinkInTheRecordsPlaceIsNoRecordWhateverItLeadsTo) {
    const std::string deletion = "delete disc\r\nname=abc\r\ndrop=abc.wcd\r\n";
    struct Case {
        const char* what;
        std::string target;  // the record the link leads to
    };
    const std::vector<Case> cases = {
        {"a readable record outside", "C:\\outside\\record.ini"},
        {"a readable record inside", Guangpan + "\\record.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.write("C:\\zelbrin\\ini.ini", "|盘\r\n");
        h.write(Guangpan + "\\abc.wcd", "E:\\\r\n");
        h.writeBytes(c.target, deletion);
        h.makeFolder(Guangpan);
        fs::create_symlink(h.nativePath(c.target), h.nativePath(Pending));
        h.ui.answerMsgBox(platform::MsgOK, "不能读取文件: " + Pending +
                                               "它是一个链接，不是程序写下的记录\r\n"
                                               "它已经改名为：\r\n" +
                                               SetAside + "\r\n程序没有按它修改任何文件。");
        h.start();
        h.ui.verifyAllUsed();
        EXPECT_EQ(h.read(Guangpan + "\\abc.wcd"), "E:\\\r\n");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(h.nativePath(SetAside))));
        EXPECT_EQ(h.readBytes(c.target), deletion);
        EXPECT_FALSE(fs::exists(fs::symlink_status(h.nativePath(Pending))));
        // Told once.
        h.ui.clearLog();
        h.form.TabStrip1.userSelect(2);
        EXPECT_TRUE(h.ui.messages().empty());
    }
}

// The program's own record (it names its owner) that the files no longer
// agree with is set aside under its command's name, not as a record not
// understood; one without an owner stays "not understood".
TEST(PendingSetAside, TheProgramsOwnRecordIsNamedByItsCommand) {
    const std::string record = "change disc\r\nold=a\r\nnew=b\r\nmake=b.wcd\r\n";
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "own" : "hand-made");
        Harness h;
        // Neither name filed: no state the command leaves.
        h.write("C:\\zelbrin\\ini.ini", "|盘\r\n");
        h.writeBytes(Pending, record + (own ? "owner=1 2 boot\r\n" : ""));
        h.ui.answerMsgBox(platform::MsgOK);
        h.start();
        h.ui.verifyAllUsed();
        const std::string box = h.ui.messages().at(0);
        const std::string head = own ? "上次没有做完的“修改光盘名字、序号、备注和分类”不能接着做，"
                                       "它的记录和现在的文件不符：\r\n" +
                                           Pending + "\r\n（记录和光盘目录文件不符）\r\n"
                                     : "无法识别上次没有做完的操作的记录：\r\n" + Pending + "\r\n";
        EXPECT_TRUE(box.starts_with(head)) << box;
        EXPECT_TRUE(box.ends_with("程序没有按它修改任何文件。")) << box;
        EXPECT_FALSE(h.exists(Pending));
    }
}

// ---- giving a wait up ----

// A record whose finisher waits at the start, at each step.
struct Wait {
    const char* what;
    std::string caption;
    std::string verb;  // the step, as the refusal names it
    std::string path;  // the file it waits for
    std::function<void(Harness&)> prepare;
};

std::vector<Wait> waits() {
    const std::string changeDisc = "change disc\r\nold=a\r\nnew=b\r\nmake=b.wcd\r\ndrop=a.wcd\r\n";
    return {
        {"a write", "修改光盘名字、序号、备注和分类", "写入", "C:\\zelbrin\\red.ini",
         [=](Harness& h) {
             h.write("C:\\zelbrin\\ini.ini", "|盘\r\n#b#1#r#\r\n");
             h.write(Guangpan + "\\b.wcd", "E:\\\r\n");
             h.write("C:\\zelbrin\\red.ini", "a\r\n");
             h.writeBytes(Pending, changeDisc);
         }},
        {"a removal", "删除目录或软件", "删除", "C:\\zelbrin\\software\\N.txt",
         [](Harness& h) {
             h.write("C:\\zelbrin\\software\\N.txt\\inside.txt", "x");
             h.writeBytes(Pending, "delete software record\r\nname=N\r\n");
         }},
        {"a look", "导入光盘索引文件", "查看", Guangpan + "\\x.wcd",
         [](Harness& h) {
             h.write("C:\\zelbrin\\ini.ini", "|盘\r\n");
             h.makeFolder(Guangpan);
             if (::mkfifo(h.nativePath(Guangpan + "\\x.wcd").c_str(), 0600) != 0)
                 FAIL() << "mkfifo";
             h.writeBytes(Pending, "import\r\nname=x\r\nmake=x.wcd\r\nown=1:2\r\n");
         }},
        {"a read", "修改光盘名字、序号、备注和分类", "读取", "C:\\zelbrin\\red.ini",
         [=](Harness& h) {
             h.write("C:\\zelbrin\\ini.ini", "|盘\r\n#b#1#r#\r\n");
             h.write(Guangpan + "\\b.wcd", "E:\\\r\n");
             h.makeFolder("C:\\zelbrin\\red.ini");
             h.writeBytes(Pending, changeDisc);
         }},
    };
}

// The write of red.ini fails while the test runs.
files::CommitHook failingMirrorList() {
    return [](files::CommitStep step, const std::string& path) {
        if (step == files::CommitStep::Rename && path.ends_with("red.ini"))
            platform::raise(platform::err::DeviceIO);
    };
}

TEST(PendingGiveUp, AWaitAtAnyStepMayBeGivenUpAtACommand) {
    for (const Wait& w : waits()) {
        SCOPED_TRACE(w.what);
        const files::ScopedCommitHook hook(failingMirrorList());
        Harness h;
        w.prepare(h);
        const std::string record = h.readBytes(Pending);
        h.ui.answerMsgBox(platform::MsgOK);  // the wait, told at the start
        h.start();
        h.ui.verifyAllUsed();
        ASSERT_EQ(h.ui.messages().size(), 1u);
        h.ui.clearLog();
        h.ui.answerMsgBox(platform::MsgYes);
        h.ui.answerMsgBox(platform::MsgOK,
                          "已经放弃上次没有做完的“" + w.caption + "”。\r\n它停在" + w.verb +
                              "这个文件之前：" + w.path +
                              "\r\n这一步和它后面的步骤都没有做；前面已经做了的都留着，没有撤销。"
                              "\r\n它的记录已经改名为：\r\n" +
                              SetAside);
        h.ui.answerOpen(std::nullopt);  // the command goes on: its dialog, cancelled
        h.form.import_Click();
        h.ui.verifyAllUsed();
        const std::string question = h.ui.messages().at(0);
        EXPECT_TRUE(question.starts_with("上次没有做完的“" + w.caption + "”还需要" + w.verb + "：" +
                                         w.path))
            << question;
        EXPECT_TRUE(question.ends_with("\r\n要放弃“" + w.caption +
                                       "”还没有做的部分吗？选“是”，程序把它的记录改名留着，"
                                       "不再按它修改任何文件，然后接着做现在的命令；选“否”，"
                                       "它的记录留着不动，现在的命令不做。"))
            << question;
        EXPECT_FALSE(h.exists(Pending));
        EXPECT_EQ(h.readBytes(SetAside), record);
    }
}

// No at the question: the record stays, the command is not done (as the
// question said), and nothing else is told.
// Started on a record that waits to remove a file, the wait told.
void startWaitingToRemove(Harness& h) {
    waits().at(1).prepare(h);
    h.ui.answerMsgBox(platform::MsgOK);
    h.start();
    h.ui.clearLog();
}

TEST(PendingGiveUp, NoKeepsTheWaitAndTheCommandIsNotDone) {
    Harness h;
    startWaitingToRemove(h);
    h.ui.answerMsgBox(platform::MsgNo);
    h.form.import_Click();
    h.ui.verifyAllUsed();
    ASSERT_EQ(h.ui.messages().size(), 1u);
    EXPECT_TRUE(h.ui.messages()[0].ends_with("现在的命令不做。"));
    EXPECT_TRUE(h.exists(Pending));
}

// A give-up whose rename fails says that nothing was given up and that the
// command was not done; the command does not run.
TEST(PendingGiveUp, AGiveUpThatCannotRenameTheRecordSaysTheCommandWasNotDone) {
    Harness h;
    startWaitingToRemove(h);
    const files::ScopedCommitHook hook([](files::CommitStep step, const std::string& path) {
        if (step == files::CommitStep::Rename && path.ends_with(".bad"))
            platform::raise(platform::err::DeviceIO);
    });
    h.ui.answerMsgBox(platform::MsgYes);
    h.ui.answerMsgBox(platform::MsgOK,
                      "没有放弃上次没有做完的操作，它的记录不能改名：设备 I/O 错误\r\n"
                      "现在的命令没有做。");
    h.form.import_Click();
    h.ui.verifyAllUsed();
    EXPECT_TRUE(h.exists(Pending));
}

}  // namespace
