// A scan, an import or a change of a disc's name takes back only the files it
// made: an index of the new name the user copies in while the command runs
// is kept, whether the command is cut short before any of its changes, or
// fails and its record then cannot be removed; so is one a record without
// the made file's identity names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/scan_dialog.h"
#include "catalogue_steps.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "support/harness.h"
#include "support/kill_points.h"
#include "support/temp_folder.h"

namespace {

namespace files = platform::files;
using catalogue_test::Catalogue;
using catalogue_test::clickCategory;
using catalogue_test::discFile;
using testsupport::Harness;

const std::string& Pending = testsupport::PendingRecord;
constexpr std::string_view UsersIndex = "E:\\|mine\r\nE:\\mine\\own.txt[7]\r\n";

// One command that makes the index file of a disc's name.
struct Command {
    std::string caption;
    std::string index;   // its index file
    std::string failed;  // its message when the name is taken meanwhile
    std::string left;    // what the next start says of the user's index
    std::function<void(Harness&)> prepare;
    // The gesture with its answers, and the answer to the command's failure
    // (any text when "") when it is told.
    std::function<void(Harness&, std::optional<std::string> failure)> gesture;
};

// The answer to a command's failure, when one is expected.
void answerFailure(Harness& h, const std::optional<std::string>& failure) {
    if (!failure) return;
    h.ui.answerMsgBox(platform::MsgOK,
                      failure->empty() ? std::nullopt : std::optional<std::string>(*failure));
}

const std::string Stored = "|电影\r\n#abc#1#r#\r\n";
const std::string AbcIndex = "E:\\|docs@\r\nE:\\docs\\a.txt[5]\r\n";

void prepareCatalogue(Harness& h) {
    h.write(Catalogue, Stored);
    h.write(discFile("abc", ".wcd"), AbcIndex);
    h.start();
    h.ui.clearLog();
}

void fillDialog(Harness& h) {
    h.ui.onModal<Dialog>([](Dialog& d) {
        clickCategory(d, "电影");
        d.Text3.userType("工具");
        d.OKButton.userClick();
    });
}

const std::vector<Command> commands = {
    {"扫描光盘生成索引文件", discFile("[002]DATA", ".wcd"), "扫描失败：文件已存在",
     "同名的索引文件不是它做的，留着没有删除：",
     [](Harness& h) {
         h.setCdLabel("DATA");
         h.writeBytes("E:\\b.bin", "abc");
         prepareCatalogue(h);
     },
     [](Harness& h, const std::optional<std::string>& failure) {
         answerFailure(h, failure);
         fillDialog(h);
         h.form.maker.userClick();
     }},
    {"导入光盘索引文件", discFile("tools", ".wcd"), "导入失败：文件已存在",
     "同名的索引文件不是它做的，留着没有删除：",
     [](Harness& h) {
         h.write("C:\\in\\tools.wcd", "E:\\|bin@\r\nE:\\bin\\x.exe[9]\r\n");
         prepareCatalogue(h);
     },
     [](Harness& h, const std::optional<std::string>& failure) {
         answerFailure(h, failure);
         h.ui.answerOpen("C:\\in\\tools.wcd");
         fillDialog(h);
         h.form.import.userClick();
     }},
    {"修改光盘名字、序号、备注和分类", discFile("新名", ".wcd"), "改名失败：文件已存在",
     "同名的文件不是它做的，留着没有删除：", prepareCatalogue,
     [](Harness& h, const std::optional<std::string>& failure) {
         h.form.TreeView1.setVisible(true);
         h.form.OpenedDisk = "abc";
         h.ui.onModal<Dialog>([&h, failure](Dialog& d) {
             d.Text1.userType("新名");
             h.ui.answerMsgBox(platform::MsgYes);  // the summary of the changes
             answerFailure(h, failure);
             d.OKButton.userClick();
         });
         h.form.ChangeOrder.userClick();
     }},
};

// The stored files but the user's index are as they were.
void expectOthersAsBefore(const Harness& h) {
    EXPECT_EQ(h.read(Catalogue), Stored);
    EXPECT_EQ(h.read(discFile("abc", ".wcd")), AbcIndex);
}

// Runs the gesture while the user copies an index of the same name into
// "guangpan" as soon as the command has recorded itself (not through the
// program, so it is no change of the command's). extra: a hook for the
// command's own changes, after that.
// InPlace: the user copies over the index the command placed, into the same
// file (as cp does: it keeps its device and inode), at the change after the
// one that placed it.
enum class Copy { Beside, InPlace };
void withUsersCopy(Harness& h, const Command& c, const std::function<void()>& gesture,
                   const files::CommitHook& extra = {}, Copy copy = Copy::Beside) {
    bool recorded = false, overwritten = false;
    const std::string index = h.nativePath(c.index);
    files::CommitHook previous = files::setCommitHook({});
    files::setCommitHook([&](files::CommitStep step, const std::string& path) {
        if (copy == Copy::Beside && recorded && !std::filesystem::exists(index))
            testsupport::writeBytes(index, UsersIndex);
        if (copy == Copy::InPlace && !overwritten && std::filesystem::exists(index)) {
            std::ofstream(index, std::ios::binary | std::ios::trunc) << UsersIndex;
            overwritten = true;
        }
        if (step == files::CommitStep::Rename && path.ends_with("pending.ini")) recorded = true;
        if (extra) extra(step, path);
        if (previous) previous(step, path);
    });
    try {
        gesture();
    } catch (...) {
        files::setCommitHook(std::move(previous));
        throw;
    }
    files::setCommitHook(std::move(previous));
}

// What the next start tells of a record whose index it leaves.
std::string leftIndexPrefix(const Command& c) {
    return "上次没有做完的“" + c.caption + "”已经撤销。\r\n";
}

TEST(MadeIndex, ACommandCutShortAnywhereKeepsTheUsersIndexOfItsName) {
    for (const Command& c : commands) {
        SCOPED_TRACE(c.caption);
        int copied = 0, told = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE("killed before change " + std::to_string(step));
            Harness h;
            c.prepare(h);
            const bool killed = testsupport::runKilledBefore(step, [&] {
                // The command's failure, if reached, answered.
                withUsersCopy(h, c, [&] { c.gesture(h, ""); });
            });
            if (!killed) break;
            if (!h.exists(c.index)) continue;
            ++copied;
            ASSERT_EQ(h.readBytes(c.index), UsersIndex);
            const bool recorded = h.exists(Pending);
            Harness next(h, Harness::NextStart);
            if (recorded) next.ui.answerMsgBox(platform::MsgOK);
            next.start();
            next.ui.verifyAllUsed();
            if (recorded) {
                ++told;
                const std::string box = next.ui.messages().at(0);
                EXPECT_TRUE(box.starts_with(leftIndexPrefix(c))) << box;
                EXPECT_TRUE(box.ends_with("留着没有删除：" + c.index)) << box;
            }
            EXPECT_EQ(next.readBytes(c.index), UsersIndex);
            EXPECT_FALSE(next.exists(Pending));
            expectOthersAsBefore(next);
        }
        EXPECT_GT(copied, 0);
        EXPECT_GT(told, 0);
    }
}

// Not cut short: the command meets the user's file and says so, and that
// the file is kept and is not its own; its record then cannot be removed
// once. The next start finds the record, keeps the user's file and says why.
TEST(MadeIndex, AFailedCommandWhoseRecordStaysKeepsTheUsersIndex) {
    for (const Command& c : commands) {
        SCOPED_TRACE(c.caption);
        Harness h;
        c.prepare(h);
        bool failedOnce = false;
        withUsersCopy(
            h, c, [&] { c.gesture(h, c.failed + "\r\n" + c.left + c.index); },
            [&](files::CommitStep step, const std::string& path) {
                if (step == files::CommitStep::Remove && path.ends_with("pending.ini") &&
                    !failedOnce) {
                    failedOnce = true;
                    platform::raise(platform::err::DeviceIO);
                }
            });
        h.ui.verifyAllUsed();
        ASSERT_TRUE(failedOnce);
        ASSERT_TRUE(h.exists(Pending));
        EXPECT_EQ(h.readBytes(c.index), UsersIndex);
        Harness next(h, Harness::NextStart);
        next.ui.answerMsgBox(platform::MsgOK, leftIndexPrefix(c) + c.left + c.index);
        next.start();
        next.ui.verifyAllUsed();
        EXPECT_EQ(next.readBytes(c.index), UsersIndex);
        EXPECT_FALSE(next.exists(Pending));
        expectOthersAsBefore(next);
        // Told once.
        next.ui.clearLog();
        next.form.TabStrip1.userSelect(2);
        EXPECT_TRUE(next.ui.messages().empty());
    }
}

// The user copies another index over the one the command placed, into the
// same file (as cp does: the file keeps its device and inode), before the
// catalogue names it. Cut short anywhere after that, or failing to write
// the catalogue, the command's take-back keeps the user's bytes: the record
// knows its file by its content too.
TEST(MadeIndex, AnIndexTheUserCopiedIntoThePlacedFileIsKept) {
    for (std::size_t i = 0; i < 2; ++i) {  // the scan and the import
        const Command& c = commands[i];
        SCOPED_TRACE(c.caption);
        int copied = 0, takenBack = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE("killed before change " + std::to_string(step));
            Harness h;
            c.prepare(h);
            // The command runs in a child process: the files tell whether
            // the user's copy was made.
            const bool killed = testsupport::runKilledBefore(step, [&] {
                withUsersCopy(
                    h, c, [&] { c.gesture(h, std::nullopt); }, {}, Copy::InPlace);
            });
            if (!killed) break;
            if (!h.exists(c.index) || h.readBytes(c.index) != UsersIndex) continue;
            ++copied;
            const bool recorded = h.exists(Pending);
            const bool filed = h.read(Catalogue) != Stored;
            Harness next(h, Harness::NextStart);
            // Filed, the disc is finished and nothing is told.
            if (recorded && !filed) next.ui.answerMsgBox(platform::MsgOK);
            next.start();
            next.ui.verifyAllUsed();
            if (recorded && !filed) {
                ++takenBack;
                const std::string box = next.ui.messages().at(0);
                EXPECT_TRUE(box.ends_with(c.left + c.index)) << box;
                EXPECT_EQ(next.read(Catalogue), Stored);
            }
            EXPECT_EQ(next.readBytes(c.index), UsersIndex);
            EXPECT_FALSE(next.exists(Pending));
        }
        EXPECT_GT(copied, 0);
        EXPECT_GT(takenBack, 0);
    }
}

// A record that does not hold the identity of the index it made (one written
// before the identity was kept, or one made by hand) never takes an index
// away: it may not be the command's.
TEST(MadeIndex, ARecordWithoutTheIdentityKeepsTheIndex) {
    for (const char* command : {"scan", "import"}) {
        SCOPED_TRACE(command);
        Harness h;
        h.write(Catalogue, "|电影\r\n");
        h.write(discFile("x", ".wcd"), "E:\\\r\n");
        h.write(Pending, std::string(command) + "\r\nname=x\r\nmake=x.wcd\r\n");
        h.ui.answerMsgBox(platform::MsgOK);
        h.start();
        h.ui.verifyAllUsed();
        const std::string box = h.ui.messages().at(0);
        EXPECT_TRUE(box.ends_with("\r\n不能确定同名的索引文件是它做的，留着没有删除：" +
                                  discFile("x", ".wcd")))
            << box;
        EXPECT_EQ(h.read(discFile("x", ".wcd")), "E:\\\r\n");
        EXPECT_FALSE(h.exists(Pending));
    }
}

}  // namespace
