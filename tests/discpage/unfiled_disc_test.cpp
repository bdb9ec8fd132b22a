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
        h.write("C:\\zelbrin\\ini.ini", "|盘\r\n#abc#6#小写#\r\n");
        for (const char* index : c.indexes) writeIn(h, Guangpan, index, "E:\\low.txt[1]\r\n");
        h.start();
        h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
        h.form.TreeView1.userClickNode(disc_page_test::node(h.form.TreeView1, c.node));
        EXPECT_EQ(shownRows(h.form), c.rows);
        EXPECT_EQ(h.form.StatusBar1.panel(2).text(), c.status);
        EXPECT_TRUE(h.ui.messages().empty());
    }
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
