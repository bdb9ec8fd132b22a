// The folder chooser in its two modes: the user's own send-to folder (menu
// caption and settings store) and the scan's folder (Form1::SearchPath).
#include "copies/sendto_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/text/text.h"
#include "support/harness.h"

namespace {

using testsupport::Harness;

// The prompt of the box shown when a drive without a disc is chosen; tests queue an OK answer for
// it.
constexpr const char* NoDiscInDrive = "你选择的光驱或软驱里没有盘";

std::string storedFolder(Harness& h) {
    return h.settings.get("Zelbrin", "Expiry", "yourfolder", "<none>");
}

// C:\work\sub is made before the start so the folder list can open it, and SearchPath starts as
// "before" so each test can see whether the scan's folder changed.
class SendToDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.makeFolder("C:\\work\\sub");
        h.start();
        h.form.SearchPath = "before";
    }

    // Sets the mode on the form, queues the script for the next modal sendto and then shows it;
    // the script runs while the dialog is up, so it must close the dialog itself.
    void show(bool fromMaker, std::function<void(sendto&)> script) {
        h.form.fromMaker = fromMaker;
        h.ui.onModal<sendto>(std::move(script));
        sendto s(h.form);
        s.showModal();
    }

    Harness h;
};

// The script ends with Cancel so the modal dialog returns and nothing is stored.
TEST_F(SendToDialogTest, DesignValues) {
    show(false, [](sendto& s) {
        EXPECT_EQ(s.caption(), "选择文件夹");
        // Large enough for the folder list to be read.
        EXPECT_EQ(s.scaleWidth(), 5400);
        EXPECT_EQ(s.scaleHeight(), 6375);
        EXPECT_EQ(s.Dir1.top(), 480);
        EXPECT_EQ(s.Dir1.width(), 5160);
        EXPECT_EQ(s.Dir1.height(), 5280);
        EXPECT_EQ(s.OKButton.caption(), "确定");
        EXPECT_EQ(s.CancelButton.caption(), "取消");
        EXPECT_EQ(s.CancelButton.left(), 4200);
        EXPECT_EQ(s.CancelButton.top() + s.CancelButton.height(), 6255);
        s.CancelButton.userClick();
    });
}

TEST_F(SendToDialogTest, SendToModeSetsTheCaptionAndTheSetting) {
    show(false, [](sendto& s) {
        s.Drive1.userChoose("c:");
        s.Dir1.userOpen("C:\\work\\sub");
        s.OKButton.userClick();
        // OK unloads the dialog before the script returns.
        EXPECT_FALSE(s.loaded());
    });
    EXPECT_EQ(h.form.SendToCustom.caption(), "C:\\work\\sub");
    EXPECT_EQ(storedFolder(h), "C:\\work\\sub");
    EXPECT_EQ(h.form.SearchPath, "before");

    // A drive root keeps its backslash.
    show(false, [](sendto& s) {
        s.Dir1.userOpen("E:\\");
        s.OKButton.userClick();
    });
    EXPECT_EQ(storedFolder(h), "E:\\");

    // The next start shows the stored folder.
    Harness next;
    // A fresh harness with only the saved value shows that the caption comes from the settings
    // store at start.
    next.settings.save("Zelbrin", "Expiry", "yourfolder", storedFolder(h));
    next.start();
    EXPECT_EQ(next.form.SendToCustom.caption(), "E:\\");
}

TEST_F(SendToDialogTest, ScanModeSetsOnlyTheSearchPath) {
    show(true, [](sendto& s) {
        s.Dir1.userOpen("C:\\work");
        s.OKButton.userClick();
    });
    EXPECT_EQ(h.form.SearchPath, "C:\\work");
    EXPECT_EQ(h.form.SendToCustom.caption(), "你的文件夹");
    EXPECT_EQ(storedFolder(h), "<none>");
    EXPECT_TRUE(h.form.fromMaker);  // the form never changes the mode
}

TEST_F(SendToDialogTest, CancelAndCloseBoxChangeNothing) {
    // Both modes run, each with Cancel and with the close box, after opening a folder that would
    // have been taken.
    for (const bool fromMaker : {false, true}) {
        show(fromMaker, [](sendto& s) {
            s.Dir1.userOpen("C:\\work");
            s.CancelButton.userClick();
        });
        show(fromMaker, [](sendto& s) {
            s.Dir1.userOpen("C:\\work");
            s.userClose();
        });
    }
    EXPECT_EQ(h.form.SearchPath, "before");
    EXPECT_EQ(h.form.SendToCustom.caption(), "你的文件夹");
    EXPECT_EQ(storedFolder(h), "<none>");
}

TEST_F(SendToDialogTest, DriveWithoutDiscIsReportedAndTheFolderStays) {
    // With the CD not ready, choosing e: shows the queued box while Dir1 keeps C:\work, which OK
    // then hands to SearchPath.
    h.setCdReady(false);
    show(true, [this](sendto& s) {
        s.Dir1.userOpen("C:\\work");
        h.ui.answerMsgBox(platform::MsgOK, NoDiscInDrive);
        s.Drive1.userChoose("e:");
        EXPECT_EQ(s.Drive1.drive(), "e:");
        EXPECT_EQ(s.Dir1.path(), "C:\\work");
        s.OKButton.userClick();
    });
    EXPECT_EQ(h.ui.log().back().title, "提示");
    EXPECT_EQ(h.form.SearchPath, "C:\\work");
}

// The chooser starts in the home folder C:, never in the process's current
// folder; then in the folder chosen last in this run (a Cancel chooses
// nothing), and in the home folder again when that folder is gone.
TEST_F(SendToDialogTest, ItStartsAtHomeThenAtTheFolderChosenLast) {
    // The process's current folder is moved to C:\work to show the chooser ignores it; it is put
    // back before sub is removed.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(h.nativePath("C:\\work"));
    const auto startsAt = [&](bool fromMaker, const std::string& expected) {
        show(fromMaker, [&](sendto& s) {
            EXPECT_EQ(s.Dir1.path(), expected);
            // The drive box shows the first two letters in lower case, e.g. "C:\work\sub" gives
            // "c:".
            EXPECT_EQ(s.Drive1.drive(), platform::text::lcase(expected.substr(0, 2)));
            s.CancelButton.userClick();
        });
    };
    startsAt(false, "C:\\");
    // A folder chosen in scan mode is also where the send-to mode starts, so the last choice is
    // shared by both modes.
    show(true, [](sendto& s) {
        s.Dir1.userOpen("C:\\work\\sub");
        s.OKButton.userClick();
    });
    startsAt(false, "C:\\work\\sub");
    startsAt(true, "C:\\work\\sub");
    show(false, [](sendto& s) {
        s.Dir1.userOpen("E:\\");
        s.OKButton.userClick();
    });
    startsAt(true, "E:\\");
    std::filesystem::current_path(before);
    std::filesystem::remove(h.nativePath("C:\\work\\sub"));
    // Pointing ChosenFolder at the removed folder makes the chooser fall back to C:\.
    h.form.ChosenFolder = "C:\\work\\sub";
    startsAt(false, "C:\\");
}

}  // namespace
