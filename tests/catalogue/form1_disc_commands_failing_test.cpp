// Changing, deleting, importing and scanning a disc with a change failing
// as on a full disk or a failing device: a failure before the catalogue's
// new name takes effect leaves the old state, one after it the new state,
// told once; after the next start the whole command is old or new, every
// file together.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/disc_commands_steps.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "support/fail_points.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using namespace disc_commands_test;

// Each change of the command fails in turn with the error `number` (61 a
// full disk, 57 a device error): a failure before the catalogue's new name
// takes effect leaves the old state and one message of the command naming
// the reason; one after it leaves the new state (the next start finishing
// what is left), told with the file that waits and why. A
// link the file system refuses is made a copy. A folder sync is tried again:
// failing once it changes nothing of the command, failing on both tries the
// command goes through and the file the disk did not confirm is named once.
// Never a bare runtime error.
void failAtEveryChange(const Scenario& s, int number, std::string_view failedPrefix) {
    const Ends ends = runWhole(s);
    namespace files = platform::files;
    using testsupport::Tries;
    std::size_t switchAt = ends.changes.size();
    for (std::size_t i = 0; i < ends.changes.size(); ++i)
        if (ends.changes[i].first == files::CommitStep::Rename &&
            fs::path(ends.changes[i].second).filename() == "ini.ini")
            switchAt = i;
    ASSERT_LT(switchAt, ends.changes.size());
    const std::string reason = platform::errorText(number);
    for (std::size_t failing = 0; failing < ends.changes.size(); ++failing) {
        const auto& [step, path] = ends.changes[failing];
        const bool sync = step == files::CommitStep::SyncFolder;
        for (const Tries tries : {Tries::Once, Tries::Twice}) {
            if (tries == Tries::Twice && !sync) continue;
            SCOPED_TRACE("change " + std::to_string(failing + 1) + " fails" +
                         (tries == Tries::Twice ? " twice: " : ": ") + path);
            // A link that fails is made a copy.
            const bool before = failing <= switchAt && step != files::CommitStep::Link && !sync;
            // After the switch: an old file that cannot be removed or a
            // mirror disc list that cannot be written is told when it
            // happens; the next start does it (the record's own removal is
            // silent).
            const bool afterSwitch =
                failing > switchAt && !sync && fs::path(path).filename() != "pending.ini";
            Harness h;
            s.prepare(h);
            h.ui.clearLog();
            {
                const testsupport::FailAtChange fail(
                    static_cast<int>(failing) + 1, number, tries,
                    [&](const testsupport::FailAtChange& c) {
                        if (c.kind == files::CommitStep::SyncFolder && tries == Tries::Twice)
                            h.ui.answerMsgBox(platform::MsgOK, c.unconfirmedBox());
                    });
                s.command(h, before || afterSwitch);
                EXPECT_TRUE(fail.failed);
                EXPECT_EQ(fail.retried, sync);
                EXPECT_EQ(fail.unconfirmed, tries == Tries::Twice);
            }
            h.ui.verifyAllUsed();
            for (const std::string& message : h.ui.messages())
                EXPECT_EQ(message.find("运行时错误"), std::string::npos) << message;
            const std::string told = h.ui.messages().empty() ? "" : h.ui.messages().back();
            if (sync) {
                EXPECT_EQ(storedFiles(h), ends.after);
                std::vector<std::string> expected = ends.messages;
                if (tries == Tries::Twice) expected.push_back(told);
                EXPECT_EQ(h.ui.messages(), expected);
            } else if (before) {
                EXPECT_EQ(told.rfind(failedPrefix, 0), 0u) << told;
                EXPECT_NE(told.find(reason), std::string::npos) << told;
            } else if (afterSwitch) {
                const std::string waits = step == files::CommitStep::Remove
                                              ? "不能删除文件: C:\\zelbrin\\guangpan\\"
                                              : "不能保存文件: C:\\zelbrin\\";
                EXPECT_EQ(told.rfind(waits, 0), 0u) << told;
                EXPECT_NE(
                    told.find(reason + "\r\n“" + s.caption + "”还没有做完，将在下次启动时完成。"),
                    std::string::npos)
                    << told;
            }
            bool toldAtStart = false;
            EXPECT_EQ(expectNextStartSettles(h, s, ends, toldAtStart), !before);
            if (sync) {
                EXPECT_FALSE(toldAtStart);
            }
        }
    }
}

TEST(DiscCommandsFailing, OnAFullDiskOrADeviceErrorEachCommandKeepsItsOldBytesAndSaysWhy) {
    for (const int number : {platform::err::DiskFull, platform::err::DeviceIO}) {
        SCOPED_TRACE(number);
        {
            SCOPED_TRACE("rename");
            failAtEveryChange(renameScenario("新名"), number, "改名失败：");
        }
        {
            SCOPED_TRACE("rename in letter case");
            failAtEveryChange(renameScenario("ABC"), number, "改名失败：");
        }
        {
            // Nothing is renamed: the failure is told as the catalogue's.
            SCOPED_TRACE("remark");
            failAtEveryChange(remarkScenario(), number, "不能保存文件: C:\\zelbrin\\ini.ini");
        }
        {
            SCOPED_TRACE("delete");
            failAtEveryChange(deleteScenario(), number, "不能保存文件: C:\\zelbrin\\");
        }
        {
            SCOPED_TRACE("import");
            failAtEveryChange(importScenario(), number, "导入失败：");
        }
        {
            SCOPED_TRACE("scan");
            failAtEveryChange(scanScenario(), number, "扫描失败：");
        }
    }
}

}  // namespace
