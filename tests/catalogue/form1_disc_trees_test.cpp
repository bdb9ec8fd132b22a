// The disc list and the category tree: both builds from the stored files,
// mirror colouring, the reloads, expanding and folding, the pop-up menus and
// the number-plus-Enter jump. The window is not started: each test builds
// what it needs on the fresh main window, as start-up would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/disc_trees.h"
#include "support/harness.h"
#include "support/temp_folder.h"
#include "support/tree_text.h"

namespace {

using testsupport::Harness;

// The category tree is built from this file's lines: "|" starts a category, "@" a sub-category of
// the last category, and "#name#number#...#" a disc under whichever of the two came last.
constexpr const char* Catalogue = "C:\\zelbrin\\ini.ini";
// Disc names listed one per line here get the mirror colour in the disc list.
constexpr const char* MirrorList = "C:\\zelbrin\\red.ini";

// Each expected string shows a node's text with its parent's text before ">", its key in brackets,
// a number, and for categories a "+".
constexpr auto describe = testsupport::describeTree;

// Each file gets a one-line index holding only the drive root; names that are not index files are
// written too, so the disc list can be shown to skip them.
void addIndexFiles(Harness& h, const std::vector<std::string>& names) {
    h.makeFolder("C:\\zelbrin\\guangpan");
    for (const std::string& name : names) h.write("C:\\zelbrin\\guangpan\\" + name, "E:\\\r\n");
}

// A newline is sent as key code 13, so "2\n" types the digit and then Enter.
void typeKeys(platform::TreeView& tree, std::string_view keys) {
    for (char c : keys) tree.userKeyPress(c == '\n' ? 13 : c);
}

// ---- the category tree ----

TEST(CategoryTree, BuildsCategoriesSubCategoriesAndDiscsInFileOrder) {
    Harness h;
    // The blank line and "not a category" add nothing, and the lone "|" adds a category with an
    // empty name, which is the last expected node.
    h.write(Catalogue,
            "|音乐\r\n#[002]流行#2#演唱会&&2004-5-1#\r\n@外国\r\n#mp3_hard#3#硬盘&&2004-6-9#\r\n"
            "\r\nnot a category\r\n|软件\r\n#tools#1#&&#\r\n|\r\n");
    h.form.Treeview2Load();
    EXPECT_EQ(describe(h.form.TreeView2),
              (std::vector<std::string>{
                  "音乐 [音乐*] 3 +",
                  "音乐>[002]流行 [[002]流行*] 73",
                  "音乐>外国 [外国*] 3",
                  "外国>mp3_hard [mp3_hard*] 73",
                  // after a sub-category, a new category line takes the discs
                  "软件 [软件*] 3 +",
                  "软件>tools [tools*] 73",
                  " [*] 3 +",
              }));
}

TEST(CategoryTree, LinesThatCannotBeAddedAreSkipped) {
    Harness h;
    // Each skipped line names its reason: no parent yet, a parent never added, a disc key already
    // taken, or a category key clashing with a disc's.
    h.write(Catalogue,
            "#early#1#&&#\r\n"   // no category yet
            "@lost\r\n"          // no top-level category yet
            "#orphan#2#&&#\r\n"  // under the sub-category that was never added
            "|A\r\n#x#3#&&#\r\n"
            "|B\r\n#x#4#&&#\r\n"  // the same disc again
            "|x\r\n"              // a category named like a disc
            "|C\r\n#y#5#&&#\r\n");
    h.form.Treeview2Load();
    EXPECT_EQ(describe(h.form.TreeView2), (std::vector<std::string>{
                                              "A [A*] 3 +",
                                              "A>x [x*] 73",
                                              "B [B*] 3 +",
                                              "C [C*] 3 +",
                                              "C>y [y*] 73",
                                          }));
    // Skipped lines are dropped without any message.
    EXPECT_TRUE(h.ui.log().empty());
}

TEST(CategoryTree, MissingCatalogueGivesAnEmptyTree) {
    Harness h;
    // Unlike the mirror list, a missing catalogue is not created by the load.
    h.form.Treeview2Load();
    EXPECT_EQ(h.form.TreeView2.count(), 0);
    EXPECT_FALSE(h.exists(Catalogue));
}

// ---- the disc list ----

TEST(DiscList, OneTopLevelNodePerIndexFileInListOrder) {
    Harness h;
    // "gamma.WCD" is listed, so the extension matches regardless of letter case; "readme.txt" is
    // not, and each node's text drops the extension.
    addIndexFiles(h, {"beta.wcd", "Alpha.wcd", "[001]档案.wcd", "readme.txt", "gamma.WCD"});
    h.form.file1load();
    EXPECT_EQ(describe(h.form.TreeView1), (std::vector<std::string>{
                                              "[001]档案 [[001]档案*] 73",
                                              "Alpha [Alpha*] 73",
                                              "beta [beta*] 73",
                                              "gamma [gamma*] 73",
                                          }));
    // The load leaves the hidden file list at its default path and pattern.
    EXPECT_EQ(h.form.File1.path(), "C:\\");
    EXPECT_EQ(h.form.File1.pattern(), "*.*");
}

// A line means the disc the store map takes it for: its exact name, else
// the only disc spelt like it ignoring letter case ("BETA" is "beta"); of
// twins spelt alike ("Delta", "DELTA") a line spelt otherwise means neither,
// one spelt exactly only its own.
TEST(DiscList, DiscsOnTheMirrorListTakeTheMirrorColourByTheStoreMap) {
    Harness h;
    // Traced: "Alpha" matches exactly, "BETA" only "beta", the blank line and "none" match
    // nothing, and "gamma " fails because of its trailing space. "delta" matches neither twin,
    // while "EPS" matches only "EPS", not "eps".
    addIndexFiles(h, {"Alpha.wcd", "beta.wcd", "gamma.wcd", "档案.wcd", "Delta.wcd", "eps.wcd"});
    // Beside "Delta.wcd" and "eps.wcd", spelt exactly so.
    for (const char* twin : {"DELTA.wcd", "EPS.wcd"})
        testsupport::writeBytes(std::filesystem::path(h.nativePath("C:\\zelbrin\\guangpan")) / twin,
                                "E:\\\r\n");
    h.write(MirrorList, "Alpha\r\nBETA\r\n\r\nnone\r\ngamma \r\n档案\r\ndelta\r\nEPS\r\n");
    // The colour is set before the load because the load applies whatever CopyFileColor holds.
    h.form.CopyFileColor = platform::qbColor(9);
    h.form.file1load();
    EXPECT_EQ(h.form.TreeView1.item("Alpha*").foreColor(), platform::qbColor(9));
    EXPECT_EQ(h.form.TreeView1.item("beta*").foreColor(), platform::qbColor(9));
    EXPECT_EQ(h.form.TreeView1.item("gamma*").foreColor(), platform::DefaultColor);
    EXPECT_EQ(h.form.TreeView1.item("档案*").foreColor(), platform::qbColor(9));
    EXPECT_EQ(h.form.TreeView1.item("Delta*").foreColor(), platform::DefaultColor);
    EXPECT_EQ(h.form.TreeView1.item("DELTA*").foreColor(), platform::DefaultColor);
    EXPECT_EQ(h.form.TreeView1.item("eps*").foreColor(), platform::DefaultColor);
    EXPECT_EQ(h.form.TreeView1.item("EPS*").foreColor(), platform::qbColor(9));
}

TEST(DiscList, MissingMirrorListIsCreatedEmpty) {
    Harness h;
    addIndexFiles(h, {"Alpha.wcd"});
    h.form.file1load();
    // The created file has zero bytes, and creating it shows no message.
    EXPECT_EQ(h.readBytes(MirrorList), "");
    EXPECT_EQ(h.form.TreeView1.item("Alpha*").foreColor(), platform::DefaultColor);
    EXPECT_TRUE(h.ui.log().empty());
}

// ---- reloads ----

TEST(Reload, DiscListReloadRebuildsOnlyTheDiscList) {
    Harness h;
    addIndexFiles(h, {"a.wcd"});
    h.write(Catalogue, "|A\r\n");
    h.form.file1load();
    h.form.Treeview2Load();
    h.form.ListView1.add("row*", "row");
    h.form.StatusBar1.panel(2).setText("status");
    h.form.firstClick = h.form.firstClick2 = true;
    // The new index file and mirror line are added after the first load, so only a real rebuild
    // can show "b" in the mirror colour.
    addIndexFiles(h, {"b.wcd"});
    h.write(MirrorList, "b\r\n");

    // The choice is queued before the right click because the click itself shows the menu and
    // takes the queued item.
    h.ui.choosePopup("refresh1");
    h.form.TreeView1.userMouseDown(platform::RightButton, 0, 10, 20);

    EXPECT_EQ(describe(h.form.TreeView1), (std::vector<std::string>{"a [a*] 73", "b [b*] 73"}));
    EXPECT_EQ(h.form.TreeView1.item("b*").foreColor(), h.form.CopyFileColor);
    // The disc-list reload clears firstClick but leaves firstClick2, the category tree, the file
    // list and the status panel untouched.
    EXPECT_FALSE(h.form.firstClick);
    EXPECT_TRUE(h.form.firstClick2);
    EXPECT_EQ(h.form.TreeView2.count(), 1);
    EXPECT_EQ(h.form.ListView1.count(), 1);
    EXPECT_EQ(h.form.StatusBar1.panel(2).text(), "status");
}

TEST(Reload, CategoryReloadSkipsBadLinesAndToleratesAMissingFile) {
    Harness h;
    h.write(Catalogue, "|A\r\n");
    h.form.Treeview2Load();
    h.form.firstClick = h.form.firstClick2 = true;
    // On reload, "|d" is skipped because its key clashes with the disc "d".
    h.write(Catalogue, "|A\r\n#d#1#&&#\r\n|d\r\n|B\r\n");

    h.ui.choosePopup("refresh2");
    h.form.TreeView2.userMouseDown(platform::RightButton, 0, 0, 0);
    EXPECT_EQ(describe(h.form.TreeView2),
              (std::vector<std::string>{"A [A*] 3 +", "A>d [d*] 73", "B [B*] 3 +"}));
    EXPECT_FALSE(h.form.firstClick2);
    EXPECT_TRUE(h.form.firstClick);

    // Removing the catalogue between reloads shows that a reload on a missing file empties the
    // tree silently.
    std::remove(h.nativePath(Catalogue).c_str());
    h.ui.choosePopup("refresh2");
    h.form.TreeView2.userMouseDown(platform::RightButton, 0, 0, 0);
    EXPECT_EQ(h.form.TreeView2.count(), 0);
    EXPECT_TRUE(h.ui.messages().empty());
}

// ---- expanding and folding ----

TEST(ExpandTree, ExpandsCategoriesWithChildrenThenFoldsSubCategoriesOnly) {
    Harness h;
    // A has child B, B has the disc d, C has no children and D is a second top-level category.
    h.write(Catalogue, "|A\r\n@B\r\n#d#1#&&#\r\n@C\r\n|D\r\n");
    h.form.Treeview2Load();
    h.form.TreeView2.item("A*").setExpanded(false);
    h.form.TreeView2.item("d*").setExpanded(true);  // a disc node is left alone
    platform::TreeView& t = h.form.TreeView2;

    // Expanding opens only nodes that have children, so C stays folded.
    h.form.expandtree.userClick();
    EXPECT_TRUE(t.item("A*").expanded());
    EXPECT_TRUE(t.item("B*").expanded());
    EXPECT_FALSE(t.item("C*").expanded());
    EXPECT_EQ(h.form.expandtree.caption(), "把分类树收合");
    EXPECT_EQ(h.form.expandtree1.caption(), "把分类树收合");

    // Folding through the pop-up item folds only the sub-categories: A stays open and the disc
    // node d keeps the state set at the start.
    h.ui.choosePopup("expandtree1");
    t.userMouseDown(platform::RightButton, 0, 0, 0);
    EXPECT_TRUE(t.item("A*").expanded());  // top level keeps its state
    EXPECT_FALSE(t.item("B*").expanded());
    EXPECT_TRUE(t.item("d*").expanded());
    EXPECT_EQ(h.form.expandtree.caption(), "把分类树展开");
    EXPECT_EQ(h.form.expandtree1.caption(), "把分类树展开");
}

TEST(ExpandTree, CaptionsSwitchEvenWhenNothingExpands) {
    Harness h;
    h.write(Catalogue, "|A\r\n|B\r\n");
    h.form.Treeview2Load();
    // A and B have no children, so the captions are the only change.
    h.form.expandtree_Click();
    EXPECT_EQ(h.form.expandtree.caption(), "把分类树收合");
    EXPECT_EQ(h.form.expandtree1.caption(), "把分类树收合");
}

// ---- folding a node empties the file list ----

TEST(Collapse, FoldingAnyNodeOfEitherTreeEmptiesTheFileList) {
    Harness h;
    addIndexFiles(h, {"a.wcd", "b.wcd"});
    h.form.file1load();
    h.form.TreeView1.addChild("a*", "folder1", "folder", images::Folder);
    h.form.TreeView1.item("a*").setExpanded(true);
    h.write(Catalogue, "|A\r\n#a#1#&&#\r\n");
    h.form.Treeview2Load();

    // A row is added before each fold so that the emptying is seen for each tree separately.
    h.form.ListView1.add("x*", "x");
    h.form.TreeView1.userCollapse(h.form.TreeView1.item("a*"));
    EXPECT_EQ(h.form.ListView1.count(), 0);

    h.form.ListView1.add("x*", "x");
    h.form.Alreadystr2 = "E:\\docs";
    h.form.TreeView2.userCollapse(h.form.TreeView2.item("A*"));
    EXPECT_EQ(h.form.ListView1.count(), 0);
    // Folding in the category tree also clears Alreadystr2.
    EXPECT_EQ(h.form.Alreadystr2, "");
}

// ---- pop-up menus ----

std::vector<std::string> captions(const platform::MenuItem& menu) {
    std::vector<std::string> out;
    for (const platform::MenuItem* item : menu.items()) {
        std::string line = item->caption();
        for (const platform::MenuItem* sub : item->items()) line += " | " + sub->caption();
        out.push_back(line);
    }
    return out;
}

TEST(PopupMenus, ItemsAndCaptionsInOrder) {
    Harness h;
    // Both pop-up menus start hidden; their separators appear as "-" in the captions.
    EXPECT_FALSE(h.form.pop1.visible());
    EXPECT_FALSE(h.form.pop4.visible());
    EXPECT_EQ(
        captions(h.form.pop1),
        (std::vector<std::string>{"属性", "在这里查找", "-", "把分类树展开", "-", "修改目录名",
                                  "建立顶级目录", "建立子目录", "删除目录或光盘", "刷新"}));
    EXPECT_EQ(
        captions(h.form.pop4),
        (std::vector<std::string>{
            "生成当前目录的网页",
            "生成当前光盘的目录树网页",
            "生成当前光盘的目录索引网页",
            "使Zelbrin处于快速创建网页状态",
            "-",
            "选择网页模板",
            "查看网页代码",
            "生成网页时是否把光盘上的文件拷贝到对应位置以便下载 | 仅拷贝打勾的文件 | 拷贝所有文件",
            "生成网页时是否带备注",
            "-",
            "在这个光盘里查找文件",
            "-",
            "属性1(所有文件的大小)",
            "属性2(所有打勾文件的大小)",
            "修改光盘名字、序号、备注和分类",
            "删除这张光盘",
            "-",
            "删除光盘上的所有“钩”及映象文件的路径",
            "删除光盘上的“钩”",
            "刷新"}));
}

TEST(PopupMenus, RightButtonOpensAtTheOffsetPointerAndKeepsTheSelection) {
    Harness h;
    addIndexFiles(h, {"a.wcd", "b.wcd"});
    h.form.file1load();
    h.form.TreeView1.setSelectedItem(&h.form.TreeView1.item("a*"));

    h.form.TreeView1.userMouseDown(1, 0, 50, 60);  // left button: nothing
    h.ui.dismissPopup();
    h.form.TreeView1.userMouseDown(platform::RightButton, 0, 50, 60);
    h.ui.dismissPopup();
    h.form.TreeView2.userMouseDown(platform::RightButton, 0, 300, 1200);

    // The left click logs nothing, so the two entries are the two right clicks.
    ASSERT_EQ(h.ui.log().size(), 2u);
    EXPECT_EQ(h.ui.log()[0].prompt, "pop4");
    // Both menus open 100 to the right of the pointer and 800 below it: (50, 60) becomes (150,
    // 860), and (300, 1200) becomes (400, 2000).
    EXPECT_DOUBLE_EQ(h.ui.log()[0].x, 150);
    EXPECT_DOUBLE_EQ(h.ui.log()[0].y, 860);
    EXPECT_EQ(h.ui.log()[1].prompt, "pop1");
    EXPECT_DOUBLE_EQ(h.ui.log()[1].x, 400);
    EXPECT_DOUBLE_EQ(h.ui.log()[1].y, 2000);
    EXPECT_EQ(h.form.TreeView1.selectedItem(), &h.form.TreeView1.item("a*"));
}

TEST(PopupMenus, ItemsOfLaterCommandsDoNothingYet) {
    Harness h;
    addIndexFiles(h, {"a.wcd"});
    h.form.file1load();
    for (const char* item : {"createhtml111", "DeleteThisCD"}) {
        h.ui.choosePopup(item);
        h.form.TreeView1.userMouseDown(platform::RightButton, 0, 0, 0);
    }
    for (const char* item : {"property", "Delete"}) {
        h.ui.choosePopup(item);
        h.form.TreeView2.userMouseDown(platform::RightButton, 0, 0, 0);
    }
    // After choosing these items on a freshly loaded window, no message appears and the disc list
    // still holds its one node.
    EXPECT_TRUE(h.ui.messages().empty());
    EXPECT_EQ(h.form.TreeView1.count(), 1);
}

// ---- the number-plus-Enter jump ----

TEST(DiscJump, SelectsTheNthDiscOfTheList) {
    // The test writes `discs` index files and sets the same count; `bufferLeft` is the digit text
    // expected before "/count" in panel 2 ("" means an empty panel).
    struct Case {
        const char* keys;
        int discs;
        const char* selected;  // "" for none
        const char* bufferLeft;
    };
    // Traced: "72" is beyond 5 and selects the last disc; "1x2" keeps the digits "12", also beyond
    // 5; "0" alone is kept and shows "0/5"; the second "3" joins it as "03" and selects d3; "00"
    // is cleared and selects nothing.
    const Case cases[] = {
        {"2\n", 5, "d2", ""},    {"72\n", 5, "d5", ""},   // beyond the count: the last disc
        {"5\n", 5, "d5", ""},    {"1x2\n", 5, "d5", ""},  // other keys leave the digits alone
        {"0\n", 5, "", "0"},                              // "0" is not taken and stays
        {"0\n3\n", 5, "d3", ""},                          // "03"
        {"00\n", 5, "", ""},                              // taken, nothing to select
        {"\n", 5, "", ""},       {"1\n", 0, "", ""},      // no discs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h;
        std::vector<std::string> files;
        for (int i = 1; i <= c.discs; ++i) files.push_back("d" + std::to_string(i) + ".wcd");
        addIndexFiles(h, files);
        h.form.file1load();
        // The jump counts by Cdrom_Num, so it is set to match the files written.
        h.form.Cdrom_Num = c.discs;
        typeKeys(h.form.TreeView1, c.keys);
        const platform::Node* sel = h.form.TreeView1.selectedItem();
        EXPECT_EQ(sel ? sel->text() : "", c.selected);
        const std::string panel = h.form.StatusBar1.panel(2).text();
        EXPECT_EQ(panel,
                  *c.bufferLeft ? std::string(c.bufferLeft) + "/" + std::to_string(c.discs) : "");
    }
}

TEST(DiscJump, PanelShowsTheTypedNumberAndTheDiscCount) {
    Harness h;
    h.form.Cdrom_Num = 45;
    // Without Enter the digits only accumulate, shown as the typed number over the count.
    typeKeys(h.form.TreeView1, "12");
    EXPECT_EQ(h.form.StatusBar1.panel(2).text(), "12/45");
}

TEST(DiscJump, NeverSelectsAFolderNodeOfAnOpenedDisc) {
    Harness h;
    addIndexFiles(h, {"d1.wcd", "d2.wcd"});
    h.form.file1load();
    // d1 opened (its folders appended), then a disc scanned later.
    h.form.TreeView1.addChild("d1*", "E:\\*", "E:\\", images::Folder);
    h.form.TreeView1.addChild("E:\\*", "E:\\docs\\*", "docs", images::Folder);
    h.form.TreeView1.add("d3*", "d3", images::Disc);
    h.form.Cdrom_Num = 3;

    typeKeys(h.form.TreeView1, "3\n");
    EXPECT_EQ(h.form.TreeView1.selectedItem()->text(), "d3");
    typeKeys(h.form.TreeView1, "2\n");
    EXPECT_EQ(h.form.TreeView1.selectedItem()->text(), "d2");
    // A count of 9 lets "8" pass, but the list holds only three discs, so the last one, d3, is
    // selected.
    h.form.Cdrom_Num = 9;  // the count drifted from the list
    typeKeys(h.form.TreeView1, "8\n");
    EXPECT_EQ(h.form.TreeView1.selectedItem()->text(), "d3");
}

// ---- the hidden lists ----

TEST(HiddenLists, DriveMovesTheFolderListAndTheFolderMovesTheFileList) {
    Harness h;
    h.makeFolder("C:\\zelbrin\\guangpan");
    // Setting the folder list's path moves the file list to the same path.
    h.form.Dir1.setPath("C:\\zelbrin\\guangpan");
    EXPECT_EQ(h.form.File1.path(), "C:\\zelbrin\\guangpan");
    // Changing the drive moves the folder list onto drive E:, and the file list follows it.
    h.form.Drive1.setDrive("e:");
    EXPECT_EQ(h.form.Dir1.path().substr(0, 2), "E:");
    EXPECT_EQ(h.form.File1.path(), h.form.Dir1.path());
}

}  // namespace
