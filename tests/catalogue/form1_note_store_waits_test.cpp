// A remark stored while the record of a rename waits (its step after the
// switch failing): the store asks nothing and writes nothing under the
// record (the notes dialog does not open; the give-up question refused
// leaves everything as it was), and once the events finish the rename the
// remark typed is stored for the renamed disc, stays after the next start,
// and what the start says is true.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/disc_commands_steps.h"
#include "discpage/disc_page_steps.h"
#include "discpage/notes_dialog.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "recovery/pending_work.h"

namespace {

namespace fs = std::filesystem;
using disc_commands_test::Files;
using disc_commands_test::storedFiles;
using testsupport::Harness;

constexpr std::string_view Caption = "修改光盘名字、序号、备注和分类";

// Every change after the catalogue's switch fails, but the record's own and
// the folder syncs.
class FailAfterTheSwitch {
  public:
    FailAfterTheSwitch()
        : hook_([this](platform::files::CommitStep step, const std::string& path) {
              if (!on) return;
              if (switched && step != platform::files::CommitStep::SyncFolder &&
                  !path.ends_with("/pending.ini"))
                  platform::raise(platform::err::DeviceIO);
              if (step == platform::files::CommitStep::Rename && path.ends_with("/ini.ini"))
                  switched = true;
          }) {}
    bool on = true;
    bool switched = false;

  private:
    platform::files::ScopedCommitHook hook_;
};

// The row a.txt of the disc listed as node in the disc list, selected.
void selectRow(Harness& h, const std::string& node) {
    h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, node));
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, node + "\\E:\\docs"));
    h.form.ListView1.setSelectedItem(&disc_page_test::row(h.form, "a"));
}

// What the disc's folder shows as a.txt's remark, from the category tree.
std::string remarkShown(Harness& h, const std::string& disc) {
    h.form.TabStrip1.userSelect(disc_page_test::CategoryTab);
    h.form.TreeView2.userClickNode(disc_page_test::node(h.form.TreeView2, "音乐\\" + disc));
    h.form.TreeView2.userClickNode(
        disc_page_test::node(h.form.TreeView2, "音乐\\" + disc + "\\E:\\docs"));
    return disc_page_test::row(h.form, "a").subItem(3);
}

TEST(NoteStoreWhileARenameWaits, TheStoreWaitsForTheRecordAndTheTypedRemarkStays) {
    // Case-only onto each spelling of the set, and to a new name.
    for (const std::string name : {"ABC", "Abc", "xyz"}) {
        SCOPED_TRACE(name);
        Harness h;
        disc_commands_test::prepareDiscSet(h);
        FailAfterTheSwitch fail;
        disc_commands_test::changeDisc(name, "")(h, true);
        ASSERT_TRUE(fail.switched);
        ASSERT_TRUE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
        h.ui.clearLog();
        // The disc listed again (the events try the record again, and the
        // same wait is not told twice): its index keeps its old name until
        // a case-only rename is done; a new name's index is made first.
        selectRow(h, name == "xyz" ? name : "abc");
        ASSERT_TRUE(h.ui.messages().empty());

        // The store, while the record waits: the question, refused; no
        // dialog, nothing written.
        const Files before = storedFiles(h);
        h.ui.answerMsgBox(platform::MsgNo);
        h.form.addnotes_Click();
        h.ui.verifyAllUsed();
        ASSERT_EQ(h.ui.messages().size(), 1u);
        EXPECT_NE(h.ui.messages().front().find("要放弃“" + std::string(Caption)), std::string::npos)
            << h.ui.messages().front();
        EXPECT_EQ(storedFiles(h), before);
        h.ui.clearLog();

        // The failure over: the event finishes the rename and says so, then
        // the dialog opens and the remark typed is stored.
        fail.on = false;
        h.ui.answerMsgBox(platform::MsgOK, recovery::pendingWorkReport(Caption, true));
        h.ui.onModal<notes>([](notes& d) {
            d.Text1.userType("等记录做完后写的注");
            d.OKButton.userClick();
        });
        h.ui.choosePopup("addnotes");
        h.form.ListView1.userMouseDown(platform::RightButton, 0, 100, 100,
                                       h.form.ListView1.selectedItem());
        h.ui.verifyAllUsed();
        EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
        h.ui.clearLog();

        // The next start says nothing, and the remark stays, stored for the
        // renamed disc in its one file.
        Harness next(h, Harness::NextStart);
        next.start();
        EXPECT_TRUE(next.ui.messages().empty());
        EXPECT_EQ(remarkShown(next, name), "等记录做完后写的注");
        std::vector<std::string> notes;
        for (const auto& e : fs::directory_iterator(next.nativePath("C:\\zelbrin\\guangpan")))
            if (e.path().extension() == ".note") notes.push_back(e.path().filename().string());
        EXPECT_EQ(notes, std::vector<std::string>{name + ".note"});
        next.ui.clearLog();
    }
}

}  // namespace
