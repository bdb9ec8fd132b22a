// A disc the catalogue does not file (an index file alone, shown in the disc
// list as a disc of its own) on the disc page: its info rows say so in one
// row, with nothing about a number it does not have. And a category node
// whose index exists only in several other spellings is told as a name
// several discs are spelt like, and nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "discpage/case_twins.h"
#include "platform/ui/ui.h"

using namespace case_twins;
namespace fs = std::filesystem;

namespace {

const std::string Guangpan = "C:\\zelbrin\\guangpan";
constexpr std::string_view Unfiled = "这张光盘没有归入任何分类。";

// The catalogue filing "abc", those index files, and the disc page shown.
void startOnTheDiscPage(testsupport::Harness& h, const std::vector<const char*>& indexes) {
    h.write("C:\\zelbrin\\ini.ini", "|盘\r\n#abc#6#小写#\r\n");
    for (const char* index : indexes) writeIn(h, Guangpan, index, "E:\\low.txt[1]\r\n");
    h.start();
    h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
}

std::vector<std::string> shownRows(const Form1& f) {
    std::vector<std::string> out;
    for (const auto& r : f.ListView1.items()) out.push_back(r->key() + " " + r->text());
    return out;
}

// The disc list's node of a disc without a line shows one row saying that
// it is filed in no category, and the status bar the same; a filed disc,
// also one named after its index file spelt otherwise, keeps its rows.
TEST(UnfiledDisc, ItsInfoRowsSayItIsFiledInNoCategory) {
    struct Case {
        const char* what;
        std::vector<const char*> indexes;
        const char* node;
        std::vector<std::string> rows;
        std::string status;
    };
    const std::vector<std::string> filedRows = {"bz1 6号光盘的备注：", "bz2 小写", "bz3 购买日期：",
                                                "bz4 "};
    const std::string filedStatus = "6号光盘的备注：小写；购买日期：";
    const std::vector<std::string> unfiledRows = {"bz1 " + std::string(Unfiled)};
    const std::vector<Case> cases = {
        {"an index file alone",
         {"ABC.wcd", "loose.wcd"},
         "loose",
         unfiledRows,
         std::string(Unfiled)},
        {"ABC.wcd copied beside abc.wcd",
         {"abc.wcd", "ABC.wcd"},
         "ABC",
         unfiledRows,
         std::string(Unfiled)},
        {"the filed disc beside it", {"abc.wcd", "ABC.wcd"}, "abc", filedRows, filedStatus},
        {"filed with ABC.wcd", {"ABC.wcd", "loose.wcd"}, "ABC", filedRows, filedStatus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::Harness h;
        startOnTheDiscPage(h, c.indexes);
        h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, c.node));
        EXPECT_EQ(shownRows(h.form), c.rows);
        EXPECT_EQ(h.form.StatusBar1.panel(2).text(), c.status);
        EXPECT_TRUE(h.ui.messages().empty());
    }
}

// The one info row is shown whole: the file list's first column is widened
// for it (room for its check box, its icon and each Chinese character at
// 16 pixels), and never narrowed again by a filed disc's rows.
TEST(UnfiledDisc, ItsInfoRowIsShownWhole) {
    testsupport::Harness h;
    startOnTheDiscPage(h, {"abc.wcd", "loose.wcd"});
    const double before = h.form.ListView1.column(1).width();
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, "loose"));
    const double wide = h.form.ListView1.column(1).width();
    EXPECT_GT(wide, before);
    EXPECT_GE(wide, 13 * 16 * platform::TwipsPerPixel + 40 * platform::TwipsPerPixel);
    EXPECT_LE(wide, h.form.ListView1.width());
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, "abc"));
    EXPECT_EQ(h.form.ListView1.column(1).width(), wide);
}

// A catalogue that cannot be read (a folder in its place): a click on a
// filed disc shows no half-made rows, only one that names the file and
// why, the status bar the same, and no box.
TEST(UnfiledDisc, ACatalogueThatCannotBeReadIsSaidOnceWithNoHalfMadeRows) {
    testsupport::Harness h;
    startOnTheDiscPage(h, {"abc.wcd"});
    fs::remove(h.nativePath("C:\\zelbrin\\ini.ini"));
    h.makeFolder("C:\\zelbrin\\ini.ini");
    h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, "abc"));
    const std::string told = "不能读取文件: C:\\zelbrin\\ini.ini它不是普通文件，而是一个文件夹";
    EXPECT_EQ(shownRows(h.form), std::vector<std::string>{"bz1 " + told});
    EXPECT_EQ(h.form.StatusBar1.panel(2).text(), told);
    EXPECT_TRUE(h.ui.messages().empty());
}

// The category node "[007]Solo" whose index exists only as "[007]solo.wcd"
// and "[007]SOLO.wcd": which one it means cannot be told; the disc list's
// text for a name several discs are spelt like says so, and no file changes.
TEST(UnfiledDisc, ALineWhoseIndexIsSpeltOnlyInSeveralOtherWaysIsToldAsAmbiguous) {
    testsupport::Harness h;
    h.write("C:\\zelbrin\\ini.ini", "|盘\r\n#[007]Solo#7#独奏#\r\n");
    writeIn(h, Guangpan, "[007]solo.wcd", "E:\\low.txt[1]\r\n");
    writeIn(h, Guangpan, "[007]SOLO.wcd", "E:\\up.txt[2]\r\n");
    h.start();
    h.form.TabStrip1.userSelect(disc_page_test::CategoryTab);
    h.ui.answerMsgBox(platform::MsgOK,
                      "不能打开文件: C:\\zelbrin\\guangpan\\[007]Solo.wcd"
                      "有几张光盘的名字只是大小写不同，无法确定是哪一张：[007]Solo");
    h.form.TreeView2.userClickNode(disc_page_test::node(h.form.TreeView2, "盘\\[007]Solo"));
    h.ui.verifyAllUsed();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(h.nativePath(Guangpan)))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"[007]SOLO.wcd", "[007]solo.wcd"}));
    EXPECT_EQ(h.read(Guangpan + "\\[007]solo.wcd"), "E:\\low.txt[1]\r\n");
    EXPECT_EQ(h.read(Guangpan + "\\[007]SOLO.wcd"), "E:\\up.txt[2]\r\n");
    EXPECT_EQ(h.read("C:\\zelbrin\\ini.ini"), "|盘\r\n#[007]Solo#7#独奏#\r\n");
}

}  // namespace
