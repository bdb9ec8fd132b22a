// A catalogue that files one disc twice (two lines of exactly its name, a
// hand edit): the commands that change or delete the disc's line cannot tell
// which line is meant, so they refuse at their entry, before any question or
// dialog, naming the disc and the catalogue file, and no stored byte
// changes. An import never touches a line already there: a name that is
// filed, or whose index file is there, is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue_steps.h"
#include "support/harness.h"
#include "support/outside_snapshot.h"

namespace {

using catalogue_test::Catalogue;
using catalogue_test::clickCategory;
using catalogue_test::discFile;
using catalogue_test::MirrorList;
using testsupport::Harness;

// "abc" filed under 音乐 and again under 电影.
constexpr std::string_view FiledTwice =
    "|音乐\r\n"
    "#abc#1#上&&2004-1-2#\r\n"
    "#x#2#&&#\r\n"
    "|电影\r\n"
    "#abc#3#下&&#\r\n";

constexpr std::string_view Refusal =
    "光盘目录文件里有不止一行是光盘“abc”，没有做任何修改：C:\\zelbrin\\ini.ini\r\n"
    "请先在这个文件里删去多余的行，再试一次。";

void choose(Harness& h, platform::TreeView& tree, const char* node, const char* item) {
    tree.setSelectedItem(&tree.item(node));
    h.ui.choosePopup(item);
    tree.userMouseDown(platform::RightButton, 0, 100, 200);
}

TEST(DiscFiledTwice, EveryCommandOnItsLineRefusesBeforeAskingAndChangesNothing) {
    struct Case {
        const char* what;
        std::string opened;  // the disc open on the page 光盘
        std::function<void(Harness&)> run;
        std::string message;
    };
    const std::string refusal(Refusal);
    const std::vector<Case> cases = {
        {"修改 from the toolbar", "abc",
         [](Harness& h) { h.form.Toolbar1.userClick("changeorder"); }, refusal},
        {"修改 from the disc list", "abc",
         [](Harness& h) { choose(h, h.form.TreeView1, "abc*", "ChangeOrder1"); }, refusal},
        // The open disc spelt otherwise is the disc its lines spell.
        {"修改 of the disc opened as ABC", "ABC",
         [](Harness& h) { h.form.ChangeOrder.userClick(); }, refusal},
        {"删除 from the disc list", "",
         [](Harness& h) { choose(h, h.form.TreeView1, "abc*", "DeleteThisCD"); }, refusal},
        {"删除 from the category tree", "",
         [](Harness& h) { choose(h, h.form.TreeView2, "abc*", "Delete"); }, refusal},
        {"导入 under the same name", "",
         [](Harness& h) {
             h.ui.answerOpen("C:\\backup\\abc.wcd");
             h.ui.onModal<Dialog>([](Dialog& d) {
                 clickCategory(d, "音乐");
                 d.Text3.userType("又一张");
                 d.Text1.userType("abc");
                 d.OKButton.userClick();
             });
             h.form.import.userClick();
         },
         "光盘名已经存在！请另起一个名字！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.write(Catalogue, FiledTwice);
        h.write(discFile("abc", ".wcd"), "E:\\a.txt[5]\r\n");
        h.write(discFile("abc", ".note"), "@##note##@abc\\E:\\a.txt==a\r\n");
        h.write(discFile("abc", ".exam"), "@##exam##@abc\\E:\\a.txt==u\r\n");
        h.write(discFile("x", ".wcd"), "");
        h.write(MirrorList, "abc\r\n");
        h.write("C:\\backup\\abc.wcd", "E:\\b.txt[1]\r\n");
        h.start();
        h.form.TreeView1.setVisible(true);
        h.form.OpenedDisk = c.opened;
        h.ui.clearLog();
        const auto before = testsupport::outsideSnapshot(h.nativePath("C:\\"));

        h.ui.answerMsgBox(platform::MsgOK, c.message);
        c.run(h);
        h.ui.verifyAllUsed();

        EXPECT_EQ(testsupport::outsideSnapshot(h.nativePath("C:\\")), before);
        EXPECT_EQ(h.ui.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(h.ui.log().back().title, "提示");
        EXPECT_EQ(h.form.OpenedDisk, c.opened);
        EXPECT_EQ(h.form.DialogFromWhere, "");
    }
}

TEST(DiscFiledTwice, TwoLinesOfExactlyTheDiscsSpelling) {
    const std::string text =
        "|abc\r\n#abc#1#&&#\r\n#ABC#2#see #abc# too&&#\r\n@Abc\r\n#abc#3#&&#\r\n#xyz#4#&&#\r\n";
    EXPECT_TRUE(catalogue::DiscFiledTwice(text, "abc"));
    // "ABC" is a disc of its own, filed once; "Abc" finds no one line (two
    // spellings), and a field or a category of the name is no disc line.
    EXPECT_FALSE(catalogue::DiscFiledTwice(text, "ABC"));
    EXPECT_FALSE(catalogue::DiscFiledTwice(text, "Abc"));
    EXPECT_FALSE(catalogue::DiscFiledTwice(text, "xyz"));
    EXPECT_FALSE(catalogue::DiscFiledTwice(text, "new"));
    // The only spelling alike, twice.
    EXPECT_TRUE(catalogue::DiscFiledTwice("|m\r\n#abc#1#&&#\r\n#abc#2#&&#\r\n", "ABC"));
    // A last line without its line end counts too.
    EXPECT_TRUE(catalogue::DiscFiledTwice("#abc#1#&&#\r\n#abc#2#&&#", "abc"));
}

}  // namespace
