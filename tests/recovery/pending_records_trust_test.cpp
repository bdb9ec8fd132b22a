// A record of work left for the start is trusted only as far as the stored
// files agree with it: a record that names two catalogued discs, two filed
// software records, another disc's file, a CD's index or a file outside the
// scanned folder is set aside untouched; a record that cannot be read now is
// kept and finished once it can be.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pending_records_steps.h"
#include "recovery/pending_work.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Harness;

using namespace pending_records_test;

const std::string Catalogue =
    "|盘\r\n#abc#1#r#\r\n#ABC#2#r#\r\n#other#3#r#\r\n#pop_hard#4#r#\r\n#cd#5#r#\r\n";
const std::string Classes = "==工具\r\n=网络\r\n{#$}A\r\n{#$}B\r\n";

// The stored files, by native name below the harness's program folder and
// the music folder: written by their own spelling, each kept as written.
const StoredFiles Stored = {
    {"zelbrin/ini.ini", Catalogue},
    {"zelbrin/guangpan/abc.wcd", "E:\\a.txt[1]\r\n"},
    {"zelbrin/guangpan/ABC.wcd", "E:\\b.txt[2]\r\n"},
    {"zelbrin/guangpan/ABC.note", "@##note##@ABC\\E:\\b.txt==ABC's\r\n"},
    {"zelbrin/guangpan/other.wcd", "E:\\c.txt[3]\r\n"},
    {"zelbrin/guangpan/cd.wcd", "E:\\d.txt[4]\r\n"},
    {"zelbrin/guangpan/pop_hard.wcd",
     "C:\\music\\pop\\|live\r\nC:\\music\\pop\\live\\a.mp3[1]\r\n"
     "C:\\music\\pop2.mp3[1]\r\n"},
    {"zelbrin/class.ini", Classes},
    {"zelbrin/software/A.txt", "A's record"},
    {"zelbrin/software/B.txt", "B's record"},
    {"keep/k.txt", "keep"},
};

const std::string RenameRecord =
    "change disc\r\nold=abc\r\nnew=xyz\r\nmake=xyz.wcd\r\ndrop=abc.wcd\r\n";

// The stored files of a rename abc → xyz killed after its switch: xyz's
// index made, the catalogue filing xyz, abc's index left, the record left.
// Returns guangpan's native path.
fs::path renamedAfterSwitch(Harness& h) {
    writeStored(h, Stored);
    const fs::path guangpan = h.nativePath("C:\\zelbrin\\guangpan");
    fs::copy_file(guangpan / "abc.wcd", guangpan / "xyz.wcd");
    h.write("C:\\zelbrin\\ini.ini",
            "|盘\r\n#xyz#1#r#\r\n#ABC#2#r#\r\n#other#3#r#\r\n#pop_hard#4#r#\r\n#cd#5#r#\r\n");
    h.writeBytes(Pending, RenameRecord);
    return guangpan;
}

TEST(PendingRecordTrust, ARecordTheStoredFilesDoNotBearOutIsSetAsideUntouched) {
    struct Case {
        const char* what;
        std::string record;
    };
    const std::vector<Case> cases = {
        {"a rename between two catalogued discs dropping one's index",
         "change disc\r\nold=other\r\nnew=abc\r\ndrop=other.wcd\r\n"},
        {"a rename between two catalogued discs replacing one's index",
         "change disc\r\nold=other\r\nnew=abc\r\nfrom=other.wcd\r\nto=abc.wcd\r\n"},
        {"a rename of abc naming its twin's remarks",
         "change disc\r\nold=abc\r\nnew=xyz\r\nmake=xyz.note\r\ndrop=ABC.note\r\n"},
        {"a rename of abc moving its twin's remarks",
         "change disc\r\nold=abc\r\nnew=xyz\r\nfrom=ABC.note\r\nto=xyz.note\r\n"},
        {"a rename between two names the catalogue files neither of",
         "change disc\r\nold=gone\r\nnew=xyz\r\nmake=xyz.wcd\r\n"},
        {"a deletion naming its twin's remarks", "delete disc\r\nname=abc\r\ndrop=ABC.note\r\n"},
        {"a software rename between two filed records",
         "rename software record\r\nold=A\r\nnew=B\r\n"},
        {"a software rename between two records neither filed",
         "rename software record\r\nold=C\r\nnew=D\r\n"},
        {"a line drop from a CD's index",
         "drop file line\r\nindex=C:\\zelbrin\\guangpan\\cd.wcd\r\npath=E:\\d.txt\r\nsize=4\r\n"
         "file=E:\\d.txt\r\n"},
        {"a line drop of a file outside the scanned folder",
         "drop file line\r\nindex=C:\\zelbrin\\guangpan\\pop_hard.wcd\r\npath=C:\\music\\pop2.mp3"
         "\r\nsize=1\r\nfile=C:\\music\\pop2.mp3\r\n"},
        {"a line drop of a file that climbs out of the scanned folder",
         "drop file line\r\nindex=C:\\zelbrin\\guangpan\\pop_hard.wcd\r\npath=C:\\music\\pop\\"
         "..\\pop2.mp3\r\nsize=1\r\nfile=C:\\music\\pop\\..\\pop2.mp3\r\n"},
        {"a line drop from the index of a disc the catalogue does not file",
         "drop file line\r\nindex=C:\\zelbrin\\guangpan\\rock_hard.wcd\r\npath=C:\\music\\pop\\"
         "live\\a.mp3\r\nsize=1\r\nfile=C:\\music\\pop\\live\\a.mp3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        expectStartSetsAsideUntouched(h, Stored, c.record);
        EXPECT_FALSE(fs::exists(fs::path(h.nativePath("C:\\zelbrin\\guangpan")) / "xyz.note"));
    }
}

// A record of a software record deleted, its file gone: a twin record's
// file spelt alike but for letter case, which class.ini files, stays.
TEST(PendingRecordTrust, ADeletedSoftwareRecordNeverTakesItsFiledTwinsFile) {
    Harness h;
    writeStored(h, Stored);
    h.writeBytes(Pending, "delete software record\r\nname=a\r\n");
    h.start();
    h.ui.verifyAllUsed();
    EXPECT_TRUE(h.ui.messages().empty());
    EXPECT_FALSE(h.exists(Pending));
    expectStoredUnchanged(h, Stored);
}

// The genuine rename abc → xyz of a disc without remarks, killed after its
// switch: the next start finishes it and leaves ABC's remarks where they are.
TEST(PendingRecordTrust, AGenuineRenameIsFinishedWithoutTouchingTheTwinsFiles) {
    Harness h;
    const fs::path guangpan = renamedAfterSwitch(h);
    h.ui.answerMsgBox(platform::MsgOK,
                      recovery::pendingWorkReport("修改光盘名字、序号、备注和分类", true));
    h.start();
    h.ui.verifyAllUsed();
    EXPECT_FALSE(h.exists(Pending));
    EXPECT_FALSE(fs::exists(guangpan / "abc.wcd"));
    EXPECT_EQ(testsupport::readBytes(guangpan / "xyz.wcd"), "E:\\a.txt[1]\r\n");
    EXPECT_EQ(testsupport::readBytes(guangpan / "ABC.note"), "@##note##@ABC\\E:\\b.txt==ABC's\r\n");
    EXPECT_EQ(testsupport::readBytes(guangpan / "ABC.wcd"), "E:\\b.txt[2]\r\n");
}

// A rename killed after its switch, its record unreadable at the next start
// (no permission): the record stays and is told; the start after, able to
// read it, finishes the work. Run as a user without rights over the record:
// in a child process that gives up root where the tests run as root.
TEST(PendingRecordTrust, ARecordThatCannotBeReadIsKeptAndFinishedWhenItCan) {
    Harness h;
    const fs::path guangpan = renamedAfterSwitch(h);
    const std::string record = RenameRecord;
    const fs::path pending = h.nativePath(Pending);
    ASSERT_EQ(::chmod(pending.c_str(), 0), 0);

    const auto unreadableStart = [&] {
        Harness next(h, Harness::NextStart);
        next.ui.answerMsgBox(platform::MsgOK, "不能读取文件: " + Pending + "没有权限");
        next.start();
        next.ui.verifyAllUsed();
        return !::testing::Test::HasFailure() && fs::exists(pending) &&
               fs::exists(guangpan / "abc.wcd") && !fs::exists(fs::path(h.nativePath(SetAside)));
    };
    if (::getuid() != 0) {
        EXPECT_TRUE(unreadableStart());
    } else {
        const fs::path root = h.nativePath("C:\\");
        constexpr uid_t Nobody = 65534;
        for (fs::path p = root; !p.empty() && p != p.root_path(); p = p.parent_path())
            ASSERT_EQ(::chmod(p.c_str(), 0755), 0);
        for (const auto& e : fs::recursive_directory_iterator(root))
            ASSERT_EQ(::lchown(e.path().c_str(), Nobody, Nobody), 0);
        ASSERT_EQ(::chown(root.c_str(), Nobody, Nobody), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool ok = ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 && unreadableStart();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_EQ(::chmod(pending.c_str(), 0644), 0);
    EXPECT_EQ(h.readBytes(Pending), record);

    Harness later(h, Harness::NextStart);
    later.ui.answerMsgBox(platform::MsgOK,
                          recovery::pendingWorkReport("修改光盘名字、序号、备注和分类", true));
    later.start();
    later.ui.verifyAllUsed();
    EXPECT_FALSE(later.exists(Pending));
    EXPECT_FALSE(fs::exists(guangpan / "abc.wcd"));
    EXPECT_EQ(testsupport::readBytes(guangpan / "ABC.note"), "@##note##@ABC\\E:\\b.txt==ABC's\r\n");
}

}  // namespace
