// The discs "abc" and "ABC" of a hand-edited catalogue, where only ABC has
// remark and usage files: no command takes ABC's files for abc's, whether it
// renames, stores a remark or a usage note, deletes, counts, searches or
// exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/scan_dialog.h"
#include "discpage/case_twins.h"
#include "discpage/notes_dialog.h"
#include "platform/ui/ui.h"
#include "search/find_dialog.h"

using namespace case_twins;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view UpperNotes = "@##note##@ABC\\E:\\up.txt==ABC's remark\r\n";
constexpr std::string_view UpperUsage = "@##exam##@ABC\\E:\\up.txt==ABC's usage\r\n";
const std::string Guangpan = "C:\\zelbrin\\guangpan";

class TwinDiscFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        writeTwins(h);
        writeIn(h, Guangpan, "ABC.note", UpperNotes);
        writeIn(h, Guangpan, "ABC.exam", UpperUsage);
        h.start();
        h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
    }

    // The bytes of the file of exactly that name in guangpan; "-" when
    // there is none.
    std::string own(std::string_view name) const {
        const fs::path path = fs::path(h.nativePath(Guangpan)) / std::string(name);
        return fs::exists(path) ? platform::text::fromCp936(testsupport::readBytes(path)) : "-";
    }
    std::vector<std::string> guangpan() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(h.nativePath(Guangpan)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void open(std::string_view disc) {
        h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, disc));
        h.form.TreeView1.userClickNode(
            disc_page_test::node(h.form.TreeView1, std::string(disc) + "\\E:"));
    }
    // Stores text as the remark (addnotes) or usage note (addexample) of
    // the row of that key, through the notes dialog.
    void note(std::string_view key, const char* item, std::string text) {
        h.ui.onModal<notes>([text](notes& d) {
            d.Text1.userType(text);
            d.OKButton.userClick();
        });
        h.ui.choosePopup(item);
        h.form.ListView1.userMouseDown(platform::RightButton, 0, 100, 100, &rowOfKey(h.form, key));
    }
    void deleteDisc(std::string_view disc) {
        h.form.TreeView1.setSelectedItem(&disc_page_test::node(h.form.TreeView1, disc));
        h.ui.answerMsgBox(platform::MsgOK);
        h.ui.choosePopup("DeleteThisCD");
        h.form.TreeView1.userMouseDown(platform::RightButton, 0, 100, 200);
    }

    testsupport::Harness h;
};

TEST_F(TwinDiscFiles, ARenameTakesOnlyTheDiscsOwnFiles) {
    // Only ABC has mirror copies: its line in red.ini is never abc's.
    h.write("C:\\zelbrin\\red.ini", "ABC\r\n");
    open(Lower);
    h.ui.onModal<Dialog>([this](Dialog& d) {
        d.Text1.userType("xyz");
        h.ui.answerMsgBox(platform::MsgYes);  // the summary of the changes
        d.OKButton.userClick();
    });
    h.form.Toolbar1.userClick("changeorder");
    h.ui.verifyAllUsed();
    // The summary of the changes alone.
    EXPECT_EQ(h.ui.messages().size(), 1u);
    EXPECT_EQ(guangpan(),
              (std::vector<std::string>{"ABC.exam", "ABC.note", "ABC.wcd", "[005]Folders.wcd",
                                        "twins_hard.wcd", "xyz.wcd"}));
    EXPECT_EQ(own("ABC.note"), UpperNotes);
    EXPECT_EQ(own("ABC.exam"), UpperUsage);
    EXPECT_EQ(own("xyz.wcd"), "E:\\low.txt[1]\r\n");
    EXPECT_EQ(h.read("C:\\zelbrin\\red.ini"), "ABC\r\n");
}

// Each disc's remarks and usage notes go to its own file, show on its own
// rows only, and go with it when it is deleted.
TEST_F(TwinDiscFiles, NotesGoToTheDiscsOwnFilesAndLeaveWithIt) {
    open(Lower);
    note("low.txt[1]", "addnotes", "abc's remark");
    note("low.txt[1]", "addexample", "abc's usage");
    h.ui.verifyAllUsed();
    EXPECT_TRUE(h.ui.messages().empty());
    EXPECT_EQ(own("abc.note"), "@##note##@abc\\E:\\low.txt==abc's remark\r\n");
    EXPECT_EQ(own("abc.exam"), "@##exam##@abc\\E:\\low.txt==abc's usage\r\n");
    EXPECT_EQ(own("ABC.note"), UpperNotes);
    EXPECT_EQ(own("ABC.exam"), UpperUsage);

    open(Upper);
    EXPECT_EQ(rowOfKey(h.form, "up.txt[2]").subItem(3), "ABC's remark");
    EXPECT_EQ(rowOfKey(h.form, "up.txt[2]").subItem(4), "ABC's usage");
    deleteDisc(Upper);
    h.ui.verifyAllUsed();
    EXPECT_EQ(own("ABC.note"), "-");
    EXPECT_EQ(own("ABC.exam"), "-");
    EXPECT_EQ(own("abc.note"), "@##note##@abc\\E:\\low.txt==abc's remark\r\n");
    EXPECT_EQ(own("abc.exam"), "@##exam##@abc\\E:\\low.txt==abc's usage\r\n");
    open(Lower);
    EXPECT_EQ(rowOfKey(h.form, "low.txt[1]").subItem(3), "abc's remark");
}

// abc's index gone: what reads it finds it missing, never ABC's.
TEST_F(TwinDiscFiles, ADiscWithoutItsIndexNeverReadsItsTwins) {
    fs::remove(fs::path(h.nativePath(Guangpan)) / "abc.wcd");
    writeIn(h, Guangpan, "ABC.wcd", "E:\\up.txt[2]($)\r\n");
    const std::string missing = "C:\\zelbrin\\guangpan\\abc.wcd";

    // Opening the disc.
    h.ui.answerMsgBox(platform::MsgOK);
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, Lower));
    ASSERT_EQ(h.ui.messages().size(), 1u);
    EXPECT_EQ(h.ui.messages().back(), "不能打开文件: " + missing + "文件未找到");
    EXPECT_EQ(disc_page_test::node(h.form.TreeView1, Lower).children(), 0);

    // A command on the disc the page names since (去掉所有标记).
    h.ui.clearLog();
    ASSERT_EQ(h.form.OpenedDisk, Lower);
    h.ui.answerMsgBox(platform::MsgOK);
    h.form.deleteAllred_Click();
    ASSERT_EQ(h.ui.messages().size(), 1u);
    EXPECT_EQ(h.ui.messages().back(), "不能打开文件: " + missing + "文件未找到");
    EXPECT_EQ(own("ABC.wcd"), "E:\\up.txt[2]($)\r\n");

    // Its properties.
    h.ui.clearLog();
    h.ui.answerMsgBox(platform::MsgOK);
    h.form.TreeView1.setSelectedItem(&disc_page_test::node(h.form.TreeView1, Lower));
    h.ui.choosePopup("property1");
    h.form.TreeView1.userMouseDown(platform::RightButton, 0, 100, 100);
    ASSERT_EQ(h.ui.messages().size(), 1u);
    EXPECT_EQ(h.ui.messages().back(), "不能打开文件: " + missing + "文件未找到");

    // Its export.
    h.ui.clearLog();
    h.form.OpenedDisk = std::string(Lower);
    h.ui.answerMsgBox(platform::MsgOK);
    h.form.Toolbar1.userClick("export");
    ASSERT_EQ(h.ui.messages().size(), 1u);
    EXPECT_EQ(h.ui.messages().back(), "找不到这张光盘的索引文件：" + missing);

    // A search of every disc's files finds ABC's line under ABC alone.
    h.ui.clearLog();
    h.ui.onModal<find1>([](find1& d) {
        d.Option2.userClick();
        d.Combo1.userType("txt");
        d.OKButton.userClick();
    });
    h.form.findItem.userClick();
    std::vector<std::string> discs;
    for (const auto& r : h.form.ListView2.items()) discs.push_back(r->text());
    EXPECT_EQ(std::count(discs.begin(), discs.end(), std::string(Upper)), 1);
    EXPECT_EQ(std::count(discs.begin(), discs.end(), std::string(Lower)), 0);
}

}  // namespace
