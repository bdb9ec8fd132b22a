// A record of work left for the start is acted on only as far as the stored
// files agree with it: a rename whose new files are gone keeps the old ones,
// a rename by steps its command writes only for another kind of rename, a
// file rename in a CD's index or of a file outside the hard-disk disc's
// folder, and a record no read can follow (a link to itself, to a folder
// outside, to a device) are each told once and set aside untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pending_records_steps.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Harness;

using namespace pending_records_test;

// The catalogue files xyz (renamed from abc: the switch shows), the CD cd
// and the hard-disk disc docs_hard; abc's index and remarks are still there.
const StoredFiles Stored = {
    {"zelbrin/ini.ini", "|盘\r\n#xyz#1#r#\r\n#cd#2#r#\r\n#docs_hard#3#r#\r\n#orphan#4#r#\r\n"},
    {"zelbrin/guangpan/abc.wcd", "E:\\a.txt[1]\r\n"},
    {"zelbrin/guangpan/abc.note", "@##note##@abc\\E:\\a.txt==abc's\r\n"},
    {"zelbrin/guangpan/cd.wcd", "E:\\\r\nE:\\d.txt[4]\r\n"},
    {"zelbrin/guangpan/orphan.wcd", "E:\\o.txt[4]\r\n"},
    {"zelbrin/guangpan/docs_hard.wcd", "C:\\data\\docs\\|docs\r\nC:\\data\\docs\\a.txt[2]\r\n"},
    {"data/docs/a.txt", "aa"},
    {"outside/keep.txt", "keep"},
};

TEST(PendingRecordsAgree, ARecordTheFilesDoNotHoldIsToldOnceAndSetAsideUntouched) {
    struct Case {
        const char* what;
        std::string record;
    };
    const std::vector<Case> cases = {
        {"a rename switched whose new files are gone",
         "change disc\r\nold=abc\r\nnew=xyz\r\nmake=xyz.wcd\r\nmake=xyz.note\r\ndrop=abc.wcd\r\n"
         "drop=abc.note\r\n"},
        {"a rename switched whose new remarks are gone",
         "change disc\r\nold=abc\r\nnew=xyz\r\nmake=xyz.note\r\ndrop=abc.note\r\n"},
        {"a rename in place between names not alike but for letter case",
         "change disc\r\nold=abc\r\nnew=xyz\r\nfrom=abc.wcd\r\nto=xyz.wcd\r\n"},
        {"a rename moving remarks in place between names not alike",
         "change disc\r\nold=abc\r\nnew=xyz\r\nfrom=abc.note\r\nto=xyz.note\r\n"},
        {"a rename between names alike dropping the old files",
         "change disc\r\nold=xyz\r\nnew=XYZ\r\ndrop=xyz.wcd\r\n"},
        {"a rename between names alike dropping remarks no file renamed carries",
         "change disc\r\nold=xyz\r\nnew=XYZ\r\nfrom=xyz.wcd\r\nto=XYZ.wcd\r\n"
         "drop=xyz.note\r\n"},
        {"a file rename in a CD's index",
         "rename file\r\nindex=C:\\zelbrin\\guangpan\\cd.wcd\r\nold=E:\\d.txt\r\n"
         "new=E:\\e.txt\r\n"},
        {"a file rename in the index of a disc the catalogue does not file",
         "rename file\r\nindex=C:\\zelbrin\\guangpan\\abc.wcd\r\nold=E:\\a.txt\r\n"
         "new=E:\\b.txt\r\n"},
        {"a file rename in another folder of the hard-disk disc's drive",
         "rename file\r\nindex=C:\\zelbrin\\guangpan\\docs_hard.wcd\r\n"
         "old=C:\\outside\\old.txt\r\nnew=C:\\outside\\keep.txt\r\n"},
        {"a file rename in a folder beside the scanned one, its name begun alike",
         "rename file\r\nindex=C:\\zelbrin\\guangpan\\docs_hard.wcd\r\n"
         "old=C:\\data\\docs2\\a.txt\r\nnew=C:\\data\\docs2\\b.txt\r\n"},
        {"a file rename whose names climb out of the scanned folder",
         "rename file\r\nindex=C:\\zelbrin\\guangpan\\docs_hard.wcd\r\n"
         "old=C:\\data\\docs\\..\\..\\outside\\old.txt\r\n"
         "new=C:\\data\\docs\\..\\..\\outside\\keep.txt\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        expectStartSetsAsideUntouched(h, Stored, c.record);
    }
}

// The rename abc → xyz switched with its new files made: finished, the old
// files go once the new ones hold the disc.
TEST(PendingRecordsAgree, ARenameWhoseNewFilesHoldTheDiscIsFinished) {
    Harness h;
    writeStored(h, Stored);
    const fs::path guangpan = h.nativePath("C:\\zelbrin\\guangpan");
    fs::copy_file(guangpan / "abc.wcd", guangpan / "xyz.wcd");
    testsupport::writeBytes(guangpan / "xyz.note", "@##note##@xyz\\E:\\a.txt==abc's\r\n");
    h.writeBytes(Pending,
                 "change disc\r\nold=abc\r\nnew=xyz\r\nmake=xyz.wcd\r\nmake=xyz.note\r\n"
                 "drop=abc.wcd\r\ndrop=abc.note\r\n");
    h.ui.answerMsgBox(platform::MsgOK, "上次没有做完的“修改光盘名字、序号、备注和分类”已经完成。");
    h.start();
    h.ui.verifyAllUsed();
    EXPECT_FALSE(h.exists(Pending));
    EXPECT_FALSE(fs::exists(guangpan / "abc.wcd"));
    EXPECT_FALSE(fs::exists(guangpan / "abc.note"));
    EXPECT_EQ(testsupport::readBytes(guangpan / "xyz.wcd"), "E:\\a.txt[1]\r\n");
}

// pending.ini that no read can follow: a link to itself, to a folder outside
// "guangpan", to a device. The start tells it as a file it cannot read and
// sets the link aside (the link itself, nothing it leads to); the next
// command is not refused.
TEST(PendingRecordsAgree, ARecordNoReadCanFollowIsToldAndSetAside) {
    struct Case {
        const char* what;
        std::function<fs::path(const Harness&)> target;
    };
    const std::vector<Case> cases = {
        {"a link to itself",
         [](const Harness& h) { return fs::path(h.nativePath(Pending)).filename(); }},
        {"a link to a folder outside",
         [](const Harness& h) { return fs::path(h.nativePath("C:\\outside")); }},
        {"a link to a device", [](const Harness&) { return fs::path("/dev/null"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        writeStored(h, Stored);
        const fs::path pending = h.nativePath(Pending);
        fs::create_symlink(c.target(h), pending);
        h.ui.answerMsgBox(platform::MsgOK);
        h.start();
        h.ui.verifyAllUsed();
        ASSERT_EQ(h.ui.messages().size(), 1u);
        const std::string told = h.ui.messages().front();
        EXPECT_TRUE(told.starts_with("不能读取文件: " + Pending)) << told;
        EXPECT_NE(told.find(SetAside), std::string::npos) << told;
        EXPECT_FALSE(fs::is_symlink(pending));
        EXPECT_TRUE(fs::is_symlink(fs::path(h.nativePath(SetAside))));
        expectStoredUnchanged(h, Stored);
        EXPECT_TRUE(fs::exists("/dev/null"));
        // A multi-file command is no longer refused.
        EXPECT_FALSE(h.form.pendingWorkRefuses());
        h.ui.verifyAllUsed();
    }
}

}  // namespace
