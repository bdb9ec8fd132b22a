// Deleting a software record in the tree with a full disk or an I/O error at
// each of its changes: every failure told (never a runtime error box), the
// record filed with its file or gone with it after the next start; the
// whole deletion; a record whose file is spelt otherwise (the kill sweeps
// are in the kill table, tests/kills).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/text/text.h"
#include "software/record_delete_steps.h"
#include "support/fail_points.h"
#include "support/temp_folder.h"

using namespace record_delete_test;

namespace {

TEST(RecordDeleteRecovery, AFullDiskOrAnIoErrorAtEachChangeIsToldOnceAndNeverABox) {
    States states;
    testsupport::failAtEveryChange(
        12, prepare, record_delete_test::remove, 1,
        [&](testsupport::Harness& h, const testsupport::FailedChange& failure) {
            if (failure.toldByCommand()) {
                const std::string told = h.ui.messages().back();
                if (h.read(ClassFile) == OldClasses) {
                    // Before the switch: nothing changed, the node stays.
                    EXPECT_EQ(told.rfind("不能保存文件: C:\\zelbrin\\", 0), 0u) << told;
                    EXPECT_TRUE(h.exists(recordPath("A")));
                    EXPECT_NE(h.form.TreeView3.find("A"), nullptr);
                } else {
                    // The file that could not go, and that the next start
                    // removes it.
                    EXPECT_EQ(told.rfind("不能删除文件: C:\\zelbrin\\software\\A.txt", 0), 0u)
                        << told;
                    EXPECT_NE(told.find("将在下次启动时完成"), std::string::npos) << told;
                }
            }
            expectOldOrNewAfterNextStart(h, states);
        });
    EXPECT_GT(states.old, 0);
    EXPECT_GT(states.deleted, 0);
}

// The whole deletion, and a new record of the same name afterwards.
TEST(RecordDeleteRecovery, TheWholeDeletionLeavesNeitherFileNorLine) {
    testsupport::Harness h;
    prepare(h);
    remove(h);
    h.ui.verifyAllUsed();
    EXPECT_EQ(h.read(ClassFile), NewClasses);
    EXPECT_FALSE(h.exists(recordPath("A")));
    EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_EQ(h.form.TreeView3.find("A"), nullptr);
}

// A record whose file is spelt in another letter case (brought over from
// Windows: "a.txt" for the record A) is read under its name; deleting it or
// renaming it in the tree removes that file and leaves no work waiting.
TEST(RecordFileSpeltOtherwise, DeleteAndRenameTakeTheFileReadsFind) {
    namespace fs = std::filesystem;
    const auto names = [](const testsupport::Harness& h) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(h.nativePath("C:\\zelbrin\\software")))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Record A in "a.txt", record B in "B.txt", the software page shown.
    const auto prepareSpeltOtherwise = [](testsupport::Harness& h) {
        h.write(ClassFile, OldClasses);
        h.makeFolder("C:\\zelbrin\\software");
        testsupport::writeBytes(fs::path(h.nativePath("C:\\zelbrin\\software")) / "a.txt",
                                platform::text::toCp936(recordText("A", "工具\\网络")));
        h.write(recordPath("B"), recordText("B", "工具\\网络"));
        h.start();
        h.form.TabStrip1.userSelect(SoftwareTab);
        h.form.softlist.userClick();
    };
    {
        testsupport::Harness h;
        prepareSpeltOtherwise(h);
        remove(h);
        h.ui.verifyAllUsed();
        EXPECT_EQ(h.read(ClassFile), NewClasses);
        EXPECT_EQ(names(h), std::vector<std::string>{"B.txt"});
        EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    }
    {
        testsupport::Harness h;
        prepareSpeltOtherwise(h);
        h.form.TreeView3.userClickNode(h.form.TreeView3.item("A"));
        h.ui.choosePopup("ChangeSoftName");
        h.form.TreeView3.userMouseDown(platform::RightButton, 0, 100, 100);
        h.form.TreeView3.userEndLabelEdit(std::string("C"));
        h.ui.verifyAllUsed();
        EXPECT_EQ(h.read(ClassFile), lines({"==工具", "=网络", "{#$}C", "{#$}B", "==游戏"}));
        EXPECT_EQ(names(h), (std::vector<std::string>{"B.txt", "C.txt"}));
        EXPECT_EQ(h.read(recordPath("C")), recordText("C", "工具\\网络"));
        EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    }
}

}  // namespace
