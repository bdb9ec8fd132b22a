// A disc whose files are spelt otherwise than its catalogue line (a program
// folder brought from Windows): the line "abc", the index "ABC.wcd" and the
// remarks "abc.note". The disc list names it "ABC" after its index file, the
// category tree "abc" after its line; both open the same disc, show the
// same remarks, and every command takes its files whatever their spelling.
// And a rename in letter case only of a disc whose remark files are spelt
// the new way ends with the catalogue, the files and the keys all spelt so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/scan_dialog.h"
#include "discpage/case_twins.h"
#include "discpage/notes_dialog.h"
#include "platform/ui/ui.h"

using namespace case_twins;
namespace fs = std::filesystem;

namespace {

const std::string Guangpan = "C:\\zelbrin\\guangpan";
constexpr std::string_view Remark = "@##note##@abc\\E:\\low.txt==abc's remark\r\n";

class DiscSpeltOtherwise : public ::testing::Test {
  protected:
    void SetUp() override {
        h.write("C:\\zelbrin\\ini.ini", "|盘\r\n#abc#6#小写#\r\n");
        writeIn(h, Guangpan, "ABC.wcd", "E:\\low.txt[1]\r\n");
        writeIn(h, Guangpan, "abc.note", Remark);
        h.start();
    }
    std::vector<std::string> guangpan() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(h.nativePath(Guangpan)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string own(std::string_view name) const {
        const fs::path path = fs::path(h.nativePath(Guangpan)) / std::string(name);
        return fs::exists(path) ? platform::text::fromCp936(testsupport::readBytes(path)) : "-";
    }
    // Opens the disc's root folder from the disc list ("ABC") or the
    // category tree ("盘\abc").
    void open(bool discList) {
        platform::TreeView& tree = discList ? h.form.TreeView1 : h.form.TreeView2;
        h.form.TabStrip1.userSelect(discList ? disc_page_test::DiscTab
                                             : disc_page_test::CategoryTab);
        const std::string disc = discList ? "ABC" : "盘\\abc";
        tree.userClickNode(disc_page_test::node(tree, disc));
        tree.userClickNode(disc_page_test::node(tree, disc + "\\E:"));
    }
    std::string shownRemark() { return rowOfKey(h.form, "low.txt[1]").subItem(3); }

    testsupport::Harness h;
};

TEST_F(DiscSpeltOtherwise, BothTreesOpenTheSameDiscAndItsRemarks) {
    for (const bool discList : {true, false}) {
        SCOPED_TRACE(discList ? "disc list" : "category tree");
        open(discList);
        EXPECT_EQ(h.form.ListView1.count(), 1);
        EXPECT_EQ(shownRemark(), "abc's remark");
    }
    EXPECT_TRUE(h.ui.messages().empty());
}

// A remark stored from the disc list goes to the disc's own remark file,
// under the key of its catalogue name.
TEST_F(DiscSpeltOtherwise, ARemarkFromTheDiscListGoesToTheDiscsOwnFile) {
    open(true);
    h.ui.onModal<notes>([](notes& d) {
        d.Text1.userType("new remark");
        d.OKButton.userClick();
    });
    h.ui.choosePopup("addnotes");
    h.form.ListView1.userMouseDown(platform::RightButton, 0, 100, 100,
                                   &rowOfKey(h.form, "low.txt[1]"));
    h.ui.verifyAllUsed();
    EXPECT_TRUE(h.ui.messages().empty());
    EXPECT_EQ(guangpan(), (std::vector<std::string>{"ABC.wcd", "abc.note"}));
    EXPECT_EQ(own("abc.note"), "@##note##@abc\\E:\\low.txt==new remark\r\n");
    open(false);
    EXPECT_EQ(shownRemark(), "new remark");
}

TEST_F(DiscSpeltOtherwise, DeletingItFromEitherTreeTakesAllItsFiles) {
    for (const char* item : {"DeleteThisCD", "Delete"}) {
        SCOPED_TRACE(item);
        testsupport::Harness other;
        other.write("C:\\zelbrin\\ini.ini", "|盘\r\n#abc#6#小写#\r\n");
        writeIn(other, Guangpan, "ABC.wcd", "E:\\low.txt[1]\r\n");
        writeIn(other, Guangpan, "abc.note", Remark);
        other.start();
        const bool discList = std::string(item) == "DeleteThisCD";
        platform::TreeView& tree = discList ? other.form.TreeView1 : other.form.TreeView2;
        other.form.TabStrip1.userSelect(discList ? disc_page_test::DiscTab
                                                 : disc_page_test::CategoryTab);
        platform::Node& disc = disc_page_test::node(tree, discList ? "ABC" : "盘\\abc");
        tree.userClickNode(disc);
        tree.setSelectedItem(&disc);
        other.ui.answerMsgBox(platform::MsgOK);
        other.ui.choosePopup(item);
        tree.userMouseDown(platform::RightButton, 0, 100, 200);
        other.ui.verifyAllUsed();
        EXPECT_EQ(other.ui.messages().size(), 1u);  // the question alone
        EXPECT_TRUE(fs::is_empty(other.nativePath(Guangpan)));
        EXPECT_EQ(other.read("C:\\zelbrin\\ini.ini"), "|盘\r\n");
        EXPECT_EQ(other.form.OpenedDisk, "");
    }
}

// Opened from the disc list and renamed ABC → xyz: every file goes with
// it, the remark keys too, and xyz shows the remark.
TEST_F(DiscSpeltOtherwise, ARenameFromTheDiscListCarriesEveryFile) {
    open(true);
    h.ui.onModal<Dialog>([this](Dialog& d) {
        d.Text1.userType("xyz");
        h.ui.answerMsgBox(platform::MsgYes);  // the summary of the changes
        d.OKButton.userClick();
    });
    h.form.Toolbar1.userClick("changeorder");
    h.ui.verifyAllUsed();
    EXPECT_EQ(h.ui.messages().size(), 1u);
    EXPECT_EQ(guangpan(), (std::vector<std::string>{"xyz.note", "xyz.wcd"}));
    EXPECT_EQ(own("xyz.note"), "@##note##@xyz\\E:\\low.txt==abc's remark\r\n");
    h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, "xyz"));
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, "xyz\\E:"));
    EXPECT_EQ(shownRemark(), "abc's remark");
}

// abc → ABC, its remark and usage files spelt "ABC.*" already.
TEST(CaseOnlyRename, EndsWithTheCatalogueTheFilesAndTheKeysSpeltTheNewWay) {
    testsupport::Harness h;
    h.write("C:\\zelbrin\\ini.ini", "|盘\r\n#abc#6#小写#\r\n");
    writeIn(h, Guangpan, "abc.wcd", "E:\\low.txt[1]\r\n");
    writeIn(h, Guangpan, "ABC.note", Remark);
    writeIn(h, Guangpan, "ABC.exam", "@##exam##@abc\\E:\\low.txt==abc's usage\r\n");
    h.start();
    h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, "abc"));
    ASSERT_EQ(h.form.OpenedDisk, "abc");
    h.ui.onModal<Dialog>([&h](Dialog& d) {
        d.Text1.userType("ABC");
        h.ui.answerMsgBox(platform::MsgYes);  // the summary of the changes
        d.OKButton.userClick();
    });
    h.form.Toolbar1.userClick("changeorder");
    // The next event finds nothing left to finish.
    h.form.TabStrip1.userSelect(disc_page_test::CategoryTab);
    h.ui.verifyAllUsed();
    EXPECT_EQ(h.ui.messages().size(), 1u) << h.ui.messages().back();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(h.nativePath(Guangpan)))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ABC.exam", "ABC.note", "ABC.wcd"}));
    const fs::path guangpan = h.nativePath(Guangpan);
    EXPECT_EQ(platform::text::fromCp936(testsupport::readBytes(guangpan / "ABC.note")),
              "@##note##@ABC\\E:\\low.txt==abc's remark\r\n");
    EXPECT_EQ(platform::text::fromCp936(testsupport::readBytes(guangpan / "ABC.exam")),
              "@##exam##@ABC\\E:\\low.txt==abc's usage\r\n");
    EXPECT_EQ(h.read("C:\\zelbrin\\ini.ini"), "|盘\r\n#ABC#6#小写&&2024-5-6#\r\n");
}

}  // namespace
