// The page of a folder ("生成当前目录的网页"): where it goes, its lines in
// the list, table and template layouts, the names escaped, the download
// copies, the folders an imported index cannot lead out of, and quick page
// mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/failing_step.h"
#include "support/outside_snapshot.h"
#include "web_steps.h"
#include "webpages/page_template_defaults.h"

using namespace web_test;
using Strings = std::vector<std::string>;

namespace {

// These lines open and close the rows of the list layout and are shared by the expected pages
// below; the table and template layouts have neither.
const std::string ListOpen = "<tr><td width=\"100%\"><br><UL>";
const std::string ListClose = "</ul></td></tr>";

TEST_F(WebPages, DefaultListPageOfAFolder) {
    clickDiscList(
        {"[003]Tools", "[003]Tools\\E:", "[003]Tools\\E:\\docs", "[003]Tools\\E:\\docs\\img"});
    generate();
    // The page is compared line by line: htmlText1, then the rows, then htmlText3. The subfolder
    // old comes first, in red and linked to its own page, then b.gif in blue followed by its size
    // line.
    EXPECT_EQ(
        page("[003]Tools\\docs\\img\\"),
        (Strings{f().htmlText1, ListOpen,
                 "<li><a href=\"old\\ZelbrinIndex.html\"><font color=\"#ff0000\">old</font></a>",
                 "<li><a href=\"b.gif\"><font color=\"#0000ff\">b.gif</font></a>",
                 "<font color=\"#0000ff\">&nbsp;大小：2K</font>", ListClose, f().htmlText3}));
    // Only the selected folder gets a page; the folders above it on the path are made to hold it
    // and stay empty.
    EXPECT_EQ(pageTree(), (Strings{"[003]Tools/", "[003]Tools/docs/", "[003]Tools/docs/img/",
                                   "[003]Tools/docs/img/ZelbrinIndex.html"}));
    EXPECT_TRUE(h.ui.messages().empty());
}

// A page is published to readers elsewhere: every link in it leads to a
// page or a file beside it, none to the publisher's disk (the program's help
// page included); the footer names the program.
TEST_F(WebPages, APublishedPageLinksNothingOnThePublishersDisk) {
    clickDiscList(
        {"[003]Tools", "[003]Tools\\E:", "[003]Tools\\E:\\docs", "[003]Tools\\E:\\docs\\img"});
    generate();
    const std::string text = h.read(pagePath("[003]Tools\\docs\\img\\"));
    Strings links;
    const std::string_view key = "href=";
    // Each search starts where the previous link's text begins. A link runs from after href= to
    // the first space or '>', so it keeps its quotes: <a href="b.gif"> gives "b.gif" with the
    // quotes.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        at += key.size();
        const std::size_t end = text.find_first_of(" >", at);
        links.push_back(text.substr(at, end - at));
    }
    EXPECT_EQ(links, (Strings{"\"old\\ZelbrinIndex.html\"", "\"b.gif\""}));
    // No file: address and no native path of the program folder appear, so nothing points back to
    // the publisher's disk.
    EXPECT_EQ(text.find("file:"), std::string::npos);
    EXPECT_EQ(text.find(h.nativePath("C:\\zelbrin")), std::string::npos);
    // The last line is exactly the default footer, and that footer names the program.
    EXPECT_EQ(splitCrlfLines(text).back(), webpages::DefaultPartC);
    EXPECT_NE(splitCrlfLines(text).back().find(">Zelbrin网页版制作</font></td>"),
              std::string::npos);
}

TEST_F(WebPages, ScanRootPagesTakeTheFolderNameOfTheDiscOrTheScannedFolder) {
    // The title holds the folder-name token twice, so each case also shows that only the first one
    // is replaced.
    f().htmlText1 = "<title>文件夹名字|文件夹名字</title>";
    struct Case {
        std::vector<std::string_view> clicks;
        std::string page;
        std::string head;
    };
    // A disc root takes the disc's name, a scanned hard-disk folder (pop_hard\pop) takes the
    // folder's own name, and a scanned drive root (d_hard\D:) takes the entry's name.
    for (const Case& c : std::vector<Case>{
             {{"[003]Tools", "[003]Tools\\E:"},
              pagePath("[003]Tools\\"),
              "<title>[003]Tools|文件夹名字</title>"},
             {{"pop_hard", "pop_hard\\pop"},
              pagePath("pop_hard\\"),
              "<title>pop|文件夹名字</title>"},
             {{"d_hard", "d_hard\\D:"}, pagePath("d_hard\\"), "<title>d_hard|文件夹名字</title>"},
         }) {
        clickDiscList(c.clicks);
        generate();
        EXPECT_EQ(splitCrlfLines(h.read(c.page)).front(), c.head) << c.page;
    }
}

TEST_F(WebPages, NothingToListOrADiscNodeWritesNoPage) {
    generate();  // nothing selected, nothing listed
    // Generating with nothing selected still makes the webhtml folder but writes nothing in it.
    EXPECT_TRUE(h.exists("C:\\zelbrin\\webhtml"));
    EXPECT_EQ(pageTree(), Strings{});
    clickDiscList({"[003]Tools"});  // the disc's information rows
    generate();
    // A disc node makes only the disc's folder, with no page in it.
    EXPECT_EQ(pageTree(), Strings{"[003]Tools/"});
}

TEST_F(WebPages, ListAndTableLayoutsWithSizesAndRemarks) {
    // Each remark is keyed by the item's full list path after the @##note##@ marker. The remark of
    // b.gif holds HTML, which the expected rows show goes into the page as it is.
    h.write(discFile(Tools, ".note"),
            "@##note##@[003]Tools\\E:\\docs\\img\\b.gif==<b>蓝</b> 图\r\n"
            "@##note##@[003]Tools\\E:\\docs\\img\\old.文件夹==旧\r\n");
    clickDiscList(
        {"[003]Tools", "[003]Tools\\E:", "[003]Tools\\E:\\docs", "[003]Tools\\E:\\docs\\img"});
    // Turns remarks on, so the rows below carry them.
    f().createnote1.userClick();
    struct Case {
        bool table, sizes;
        Strings rows;
    };
    const std::string tdOld =
        "<tr><td height=\"10\"><a href=\"old\\ZelbrinIndex.html\"><font "
        "color=\"#ff0000\">old</font></a></td>";
    const std::string tdB =
        "<tr><td height=\"10\"><a href=\"b.gif\"><font color=\"#0000ff\">b.gif</font></a></td>";
    // There are three layouts: list with sizes, table with sizes, and table without sizes. In the
    // table, the folder row gets an empty size cell only when sizes are shown, and the remark cell
    // takes the row's colour, while in the list the remark is black.
    for (const Case& c : std::vector<Case>{
             {false,
              true,
              {ListOpen,
               "<li><a href=\"old\\ZelbrinIndex.html\"><font color=\"#ff0000\">old</font></a>",
               "&nbsp;&nbsp;<font color=\"#000000\">旧</font>",
               "<li><a href=\"b.gif\"><font color=\"#0000ff\">b.gif</font></a>",
               "<font color=\"#0000ff\">&nbsp;大小：2K</font>",
               "<font color=\"#000000\">&nbsp;<b>蓝</b> 图</font>", ListClose}},
             {true,
              true,
              {tdOld, "<td height=\"10\">&nbsp;&nbsp;</td>",
               "<td height=\"10\"><font color=\"#ff0000\">旧&nbsp;</font></td>", "</tr>", tdB,
               "<td height=\"10\"><font color=\"#0000ff\">2K&nbsp;</font></td>",
               "<td height=\"10\"><font color=\"#0000ff\"><b>蓝</b> 图&nbsp;</font></td>",
               "</tr>"}},
             {true,
              false,
              {tdOld, "<td height=\"10\"><font color=\"#ff0000\">旧&nbsp;</font></td>", "</tr>",
               tdB, "<td height=\"10\"><font color=\"#0000ff\"><b>蓝</b> 图&nbsp;</font></td>",
               "</tr>"}},
         }) {
        f().ListOrTable = c.table;
        f().orSize = c.sizes;
        generate();
        Strings expected{f().htmlText1};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        expected.push_back(f().htmlText3);
        EXPECT_EQ(page("[003]Tools\\docs\\img\\"), expected);
    }
    // Without remarks the table has no remark cells.
    f().createnotes.userClick();
    f().orSize = true;
    generate();
    EXPECT_EQ(page("[003]Tools\\docs\\img\\"),
              (Strings{f().htmlText1, tdOld, "<td height=\"10\">&nbsp;&nbsp;</td>", "</tr>", tdB,
                       "<td height=\"10\"><font color=\"#0000ff\">2K&nbsp;</font></td>", "</tr>",
                       f().htmlText3}));
}

TEST_F(WebPages, TemplateRowsLinkedAndPlain) {
    clickDiscList(
        {"[003]Tools", "[003]Tools\\E:", "[003]Tools\\E:\\docs", "[003]Tools\\E:\\docs\\img"});
    // Each case puts its row template in htmlText2; the first case keeps the one the form already
    // holds.
    f().Web2Text = true;
    struct Case {
        std::string partB;
        bool plain, sizes, remarks;
        std::string folderRow, fileRow;
    };
    // The custom template holds the name token twice and every other token once. In linked rows
    // only the first name token takes the linked name and the counter token stays. The remark
    // token becomes &nbsp; when remarks are on with none written, and nothing when they are off.
    const std::string custom =
        "<td>Zelbrin加计数 Zelbrin文件名|Zelbrin文件名 <i>Zelbrin文件大小</i> Zelbrin文件备注</td>";
    // In the plain case the file row fills every token (the counter with 2 and both names with
    // b.gif) and adds no &nbsp;, while the folder row stays linked. A folder's size is always
    // &nbsp;.
    for (const Case& c : std::vector<Case>{
             {f().htmlText2, false, true, false,
              "<tr><td height=\"10\"><a href=\"old\\ZelbrinIndex.html\"><font "
              "color=\"#ff0000\">old&nbsp;</font></a></td><td height=\"10\">&nbsp;&nbsp;</td><td "
              "height=\"10\"><font color=\"#ff0000\"> &nbsp;</font></td></tr>",
              "<tr><td height=\"10\"><a href=\"b.gif\"><font "
              "color=\"#ff0000\">b.gif&nbsp;</font></a></td><td "
              "height=\"10\">2K&nbsp;&nbsp;</td><td height=\"10\"><font color=\"#ff0000\"> "
              "&nbsp;</font></td></tr>"},
             {custom, false, true, false,
              "<td>Zelbrin加计数 <a href=\"old\\ZelbrinIndex.html\">old&nbsp;</a>|Zelbrin文件名 "
              "<i>&nbsp;</i>  </td>",
              "<td>Zelbrin加计数 <a href=\"b.gif\">b.gif&nbsp;</a>|Zelbrin文件名 <i>2K&nbsp;</i>  "
              "</td>"},
             {custom, false, false, true,
              "<td>Zelbrin加计数 <a href=\"old\\ZelbrinIndex.html\">old&nbsp;</a>|Zelbrin文件名 "
              "<i>&nbsp;</i> &nbsp;</td>",
              "<td>Zelbrin加计数 <a href=\"b.gif\">b.gif&nbsp;</a>|Zelbrin文件名 <i>&nbsp;</i> "
              "&nbsp;</td>"},
             {custom, true, false, false,
              "<td>Zelbrin加计数 <a href=\"old\\ZelbrinIndex.html\">old&nbsp;</a>|Zelbrin文件名 "
              "<i>&nbsp;</i>  </td>",
              "<td>2 b.gif|b.gif <i>2K</i> </td>"},
             {"<td>Zelbrin文件大小</td>", false, true, false, "<td>&nbsp;</td>",
              "<td>2K&nbsp;</td>"},
         }) {
        f().htmlText2 = c.partB;
        // userClick toggles the mark, so an item is clicked only when its mark differs from what
        // the case wants.
        if (f().add_link.checked() != c.plain) f().add_link.userClick();
        if (f().createnote1.checked() != c.remarks) f().createnote1.userClick();
        f().orSize = c.sizes;
        generate();
        EXPECT_EQ(page("[003]Tools\\docs\\img\\"),
                  (Strings{f().htmlText1, c.folderRow, c.fileRow, f().htmlText3}))
            << c.partB;
    }
}

TEST_F(WebPages, NamesAreEscapedInTextAndKeptInLinks) {
    f().htmlText1 = "<title>文件夹名字</title>";
    f().htmlText3 = "end";
    clickDiscList({"[010]Odd", "[010]Odd\\E:"});
    generate();
    // The folder name is escaped in the text (&amp;, &#39;), but in the link only '#' becomes %23.
    // A folder literally named .. is listed like any other.
    EXPECT_EQ(
        page("[010]Odd\\"),
        (Strings{"<title>[010]Odd</title>", ListOpen,
                 "<li><a href=\"a&b 'c' %231\\ZelbrinIndex.html\"><font "
                 "color=\"#ff0000\">a&amp;b &#39;c&#39; #1</font></a>",
                 "<li><a href=\"..\\ZelbrinIndex.html\"><font color=\"#ff0000\">..</font></a>",
                 "<li><a href=\"top.txt\"><font color=\"#0000ff\">top.txt</font></a>",
                 "<font color=\"#0000ff\">&nbsp;大小：1K</font>", ListClose, "end"}));
    clickDiscList({"[010]Odd\\E:\\a&b 'c' #1"});
    generate();
    // In the link q&a %1.txt the %1 is kept, since a '%' followed by fewer than two hex digits
    // cannot start an escape. The title takes the escaped folder name.
    EXPECT_EQ(
        page("[010]Odd\\a&b 'c' #1\\"),
        (Strings{"<title>a&amp;b &#39;c&#39; #1</title>", ListOpen,
                 "<li><a href=\"q&a %1.txt\"><font color=\"#0000ff\">q&amp;a %1.txt</font></a>",
                 "<font color=\"#0000ff\">&nbsp;大小：1K</font>",
                 "<li><a href=\"图 片.jpg\"><font color=\"#0000ff\">图 "
                 "片.jpg</font></a>",
                 "<font color=\"#0000ff\">&nbsp;大小：2K</font>", ListClose, "end"}));
}

TEST_F(WebPages, AFolderNamedDotDotGetsNoPageAndNoCopies) {
    // This gives the all-files copy a file to find; the checks below show that neither a copy of
    // it nor a page reached the program folder.
    h.write("E:\\x.txt", "x");
    clickWithMessage(f().htmlcopyall,
                     "现在将把目录下的 [所有] "
                     "文件\r\n拷贝到与生成网页相对应的位置，\r\n如果文件比较大，请耐心等待。");
    clickDiscList({"[010]Odd", "[010]Odd\\E:", "[010]Odd\\E:\\.."});
    ASSERT_EQ(f().ListView1.count(), 1);
    h.ui.clearLog();
    generate();
    // Only the disc's folder is made: the .. folder gets no page, no copy is made and no box is
    // shown.
    EXPECT_EQ(pageTree(), Strings{"[010]Odd/"});
    EXPECT_FALSE(h.exists("C:\\zelbrin\\ZelbrinIndex.html"));
    EXPECT_FALSE(h.exists("C:\\zelbrin\\x.txt"));
    EXPECT_TRUE(h.ui.messages().empty());
}

TEST_F(WebPages, DownloadCopiesOfAllOrTickedFiles) {
    h.write("E:\\docs\\img\\b.gif", "GIF89a");
    h.write("E:\\docs\\Readme.TXT", "read me");
    h.write("E:\\docs\\a.txt", "text of a");
    // README sits beside Readme.TXT and a.txt; when only ticked files are copied, it must stay
    // behind.
    h.write("E:\\docs\\README", "read me too");
    clickWithMessage(f().htmlcopyall,
                     "现在将把目录下的 [所有] "
                     "文件\r\n拷贝到与生成网页相对应的位置，\r\n如果文件比较大，请耐心等待。");
    clickDiscList(
        {"[003]Tools", "[003]Tools\\E:", "[003]Tools\\E:\\docs", "[003]Tools\\E:\\docs\\img"});
    generate();
    EXPECT_EQ(h.read("C:\\zelbrin\\webhtml\\[003]Tools\\docs\\img\\b.gif"), "GIF89a");
    // The hourglass is shown for the copies, and the default pointer is put back after them.
    EXPECT_EQ(h.ui.pointers(),
              (std::vector<int>{platform::PointerHourglass, platform::PointerDefault}));
    // Again: the copy exists, which is told with its path and reason; the
    // page is written all the same.
    h.write("C:\\zelbrin\\webhtml\\[003]Tools\\docs\\img\\ZelbrinIndex.html", "old page");
    h.ui.answerMsgBox(platform::MsgOK,
                      "不能保存文件: C:\\zelbrin\\webhtml\\[003]Tools\\docs\\img\\b.gif文件已存在");
    generate();
    EXPECT_EQ(h.ui.log().back().title, "提示");
    // The refused copy keeps its earlier bytes.
    EXPECT_EQ(h.read("C:\\zelbrin\\webhtml\\[003]Tools\\docs\\img\\b.gif"), "GIF89a");
    EXPECT_EQ(page("[003]Tools\\docs\\img\\").front(), f().htmlText1);

    // Ticked files only: Readme.TXT and a.txt are ticked, 誠遊許.jpeg ticked
    // twice (not).
    clickWithMessage(f().htmlcopygou1,
                     "现在将把目录下的 [打勾] "
                     "文件\r\n拷贝到与生成网页相对应的位置，\r\n如果文件比较大，请耐心等待。");
    clickDiscList({"[003]Tools\\E:\\docs"});
    h.ui.clearLog();
    generate();
    EXPECT_TRUE(h.ui.messages().empty());
    // The copy takes the name the page links to: the file's own, as its
    // index line spells it.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        h.nativePath("C:\\zelbrin\\webhtml\\[003]Tools\\docs") + "/Readme.TXT"));
    EXPECT_EQ(h.read("C:\\zelbrin\\webhtml\\[003]Tools\\docs\\Readme.TXT"), "read me");
    EXPECT_EQ(h.read("C:\\zelbrin\\webhtml\\[003]Tools\\docs\\a.txt"), "text of a");
    EXPECT_FALSE(h.exists("C:\\zelbrin\\webhtml\\[003]Tools\\docs\\README"));

    // No disc in the drive: the copies of setup.exe and 1.txt fail (the
    // disc page does not list ".profile"), told once at the end.
    clickWithMessage(f().htmlcopyall1,
                     "现在将把目录下的 [所有] "
                     "文件\r\n拷贝到与生成网页相对应的位置，\r\n如果文件比较大，请耐心等待。");
    clickDiscList({"[003]Tools\\E:"});
    // With the disc gone the copies fail, yet one FileError box answers for all of them, and the
    // pointer ends at the default.
    h.setCdReady(false);
    h.ui.clearLog();
    h.ui.answerMsgBox(platform::MsgOK, FileError);
    generate();
    EXPECT_EQ(h.ui.messages().size(), 1u);
    EXPECT_EQ(h.ui.log().back().title, ErrorTitle);
    EXPECT_EQ(h.ui.mousePointer(), platform::PointerDefault);
}

TEST_F(WebPages, DownloadCopiesOfHardDiskFolders) {
    // Hard-disk folders copy from their scanned source: pop_hard\pop\live comes from
    // C:\music\pop\live, and d_hard\D:\sub comes from D:\sub.
    h.write("C:\\music\\pop\\live\\a.mp3", "live a");
    h.write("C:\\music\\pop\\live\\b.mp3", "live b");
    h.write("D:\\sub\\f.txt", "f of d");
    clickWithMessage(f().htmlcopyall,
                     "现在将把目录下的 [所有] "
                     "文件\r\n拷贝到与生成网页相对应的位置，\r\n如果文件比较大，请耐心等待。");
    clickDiscList({"pop_hard", "pop_hard\\pop", "pop_hard\\pop\\live"});
    generate();
    EXPECT_EQ(h.read("C:\\zelbrin\\webhtml\\pop_hard\\live\\a.mp3"), "live a");
    EXPECT_EQ(h.read("C:\\zelbrin\\webhtml\\pop_hard\\live\\b.mp3"), "live b");
    clickDiscList({"d_hard", "d_hard\\D:", "d_hard\\D:\\sub"});
    generate();
    EXPECT_EQ(h.read("C:\\zelbrin\\webhtml\\d_hard\\sub\\f.txt"), "f of d");
    // An unreadable index of a hard-disk folder: no page.
    clickDiscList({"pop_hard", "pop_hard\\pop"});
    std::filesystem::remove(h.nativePath(indexPath(Pop)));
    generate();
    EXPECT_FALSE(h.exists(pagePath("pop_hard\\")));
}

TEST_F(WebPages, QuickPageModeWritesThePageOfEveryListedFolder) {
    // Ticking one twin of quick page mode ticks the other. From then on, each click in the disc
    // list writes that item's page without a generate call.
    f().CreateHtmlTrue1.userClick();
    EXPECT_TRUE(f().CreateHtmlTrue.checked());
    clickDiscList({"[003]Tools"});
    // A disc node alone writes nothing.
    EXPECT_EQ(pageTree(), Strings{});
    clickDiscList({"[003]Tools\\E:", "[003]Tools\\E:\\pics"});
    EXPECT_EQ(pageTree(), (Strings{"[003]Tools/", "[003]Tools/ZelbrinIndex.html",
                                   "[003]Tools/pics/", "[003]Tools/pics/ZelbrinIndex.html"}));
    // Unticking through the other twin clears both, and the next click writes no page.
    f().CreateHtmlTrue.userClick();
    EXPECT_FALSE(f().CreateHtmlTrue1.checked());
    clickDiscList({"[003]Tools\\E:\\2004"});
    EXPECT_FALSE(h.exists(pagePath("[003]Tools\\2004\\")));
}

TEST_F(WebPages, PageOptionsKeepTwinsEqualAndCopyOptionsExclusive) {
    const std::string all =
        "现在将把目录下的 [所有] "
        "文件\r\n拷贝到与生成网页相对应的位置，\r\n如果文件比较大，请耐心等待。";
    const std::string ticked =
        "现在将把目录下的 [打勾] "
        "文件\r\n拷贝到与生成网页相对应的位置，\r\n如果文件比较大，请耐心等待。";
    const std::string none = "现在只生成目录网页，不拷贝文件。";
    // The four copy marks come in a fixed order: the two ticked-files twins, then the two
    // all-files twins.
    auto marks = [&] {
        return std::vector<bool>{f().htmlcopygou.checked(), f().htmlcopygou1.checked(),
                                 f().htmlcopyall.checked(), f().htmlcopyall1.checked()};
    };
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false}));
    struct Step {
        platform::MenuItem& item;
        std::string message;
        std::vector<bool> after;
    };
    // Each click ticks both twins of its option and clears the other option's. Clicking an option
    // that is already ticked clears all four and shows the no-copy message instead.
    for (const Step& s : std::vector<Step>{
             {f().htmlcopygou, ticked, {true, true, false, false}},
             {f().htmlcopyall1, all, {false, false, true, true}},
             {f().htmlcopyall, none, {false, false, false, false}},
             {f().htmlcopygou1, ticked, {true, true, false, false}},
             {f().htmlcopygou1, none, {false, false, false, false}},
         }) {
        clickWithMessage(s.item, s.message);
        EXPECT_EQ(marks(), s.after) << s.item.name();
    }
    h.ui.clearLog();
    f().createnotes.userClick();
    EXPECT_TRUE(f().createnote1.checked() && f().createnotes.checked());
    f().createnote1.userClick();
    EXPECT_FALSE(f().createnote1.checked() || f().createnotes.checked());
    f().add_link.userClick();
    EXPECT_TRUE(f().add_link.checked());
    f().add_link.userClick();
    EXPECT_FALSE(f().add_link.checked());
    // Neither the remark twins nor add_link shows any box.
    EXPECT_TRUE(h.ui.log().empty());
}

}  // namespace

namespace {

// A link at each level of the page's path or the copy's source that leads
// out of webhtml\<disc> or out of the CD: nothing outside changes (bytes,
// modes, new folders), each refusal is told with its path, and what stays
// inside is still written.
TEST_F(WebPages, PagesAndCopiesNeverLeaveTheirFolders) {
    namespace fs = std::filesystem;
    h.write("E:\\docs\\img\\b.gif", "GIF89a");
    clickWithMessage(f().htmlcopyall,
                     "现在将把目录下的 [所有] "
                     "文件\r\n拷贝到与生成网页相对应的位置，\r\n如果文件比较大，请耐心等待。");
    // disc is the disc's page folder in native form, and outside is a folder beyond webhtml that
    // the links may point to. Its snapshot is compared before and after each run.
    const std::string disc = h.nativePath("C:\\zelbrin\\webhtml") + "/[003]Tools";
    const std::string outside = h.nativePath("C:\\outside");
    const std::string Refused = "路径不在允许的文件夹里：";
    struct Case {
        const char* name;
        std::function<void()> link;  // made before the page
        std::string refused;         // the start of the one message; "" for none
        bool copied;                 // b.gif copied beside the page
        bool pageWritten;
    };
    // Each case puts one symbolic link at a different level: the disc folder, a folder between it
    // and the page, the page file, the copy's own name, or the source on the CD.
    const Case cases[] = {
        {"disc folder", [&] { fs::create_directory_symlink(outside, disc); },
         Refused + "C:\\zelbrin\\webhtml\\[003]Tools", false, false},
        {"folder on the way",
         [&] {
             fs::create_directories(disc);
             fs::create_directory_symlink(outside, disc + "/docs");
         },
         Refused + "C:\\zelbrin\\webhtml\\[003]Tools\\docs", false, false},
        {"page file",
         [&] {
             fs::create_directories(disc + "/docs/img");
             fs::create_symlink(outside + "/page.html", disc + "/docs/img/ZelbrinIndex.html");
         },
         Refused + "C:\\zelbrin\\webhtml\\[003]Tools\\docs\\img\\ZelbrinIndex.html", true, false},
        {"copy's name, a link to nothing outside",
         [&] {
             fs::create_directories(disc + "/docs/img");
             fs::create_symlink(outside + "/none.gif", disc + "/docs/img/b.gif");
         },
         Refused + "C:\\zelbrin\\webhtml\\[003]Tools\\docs\\img\\b.gif", false, true},
        {"source file",
         [&] {
             fs::remove(h.cdFolder() + "/docs/img/b.gif");
             // The source on the CD becomes a link to a read-only file outside, so following it
             // would copy bytes from outside the CD.
             fs::create_symlink(outside + "/secret.gif", h.cdFolder() + "/docs/img/b.gif");
         },
         Refused + "E:\\docs\\img\\b.gif", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state: no webhtml, fresh outside files, and b.gif on the
        // disc as a plain file. This matters because the source case replaced b.gif with a link,
        // and fs::remove takes away the link itself.
        fs::remove_all(h.nativePath("C:\\zelbrin\\webhtml"));
        fs::remove_all(outside);
        h.write("C:\\outside\\page.html", "outside page");
        h.write("C:\\outside\\secret.gif", "secret");
        fs::permissions(outside + "/secret.gif", fs::perms::owner_read);
        fs::remove(h.cdFolder() + "/docs/img/b.gif");
        h.write("E:\\docs\\img\\b.gif", "GIF89a");
        fs::create_directories(h.nativePath("C:\\zelbrin\\webhtml"));
        c.link();
        const auto before = testsupport::outsideSnapshot(outside);
        clickDiscList(
            {"[003]Tools", "[003]Tools\\E:", "[003]Tools\\E:\\docs", "[003]Tools\\E:\\docs\\img"});
        h.ui.clearLog();
        // A box is scripted only when a refusal is expected.
        if (!c.refused.empty()) h.ui.answerMsgBox(platform::MsgOK);
        generate();
        EXPECT_EQ(testsupport::outsideSnapshot(outside), before);
        ASSERT_EQ(h.ui.messages().size(), c.refused.empty() ? 0u : 1u);
        if (!c.refused.empty()) {
            // rfind at position 0 matches only at the start, so this checks that the message
            // begins with the refusal and its path.
            EXPECT_EQ(h.ui.messages()[0].rfind(c.refused, 0), 0u) << h.ui.messages()[0];
        }
        EXPECT_EQ(fs::is_regular_file(disc + "/docs/img/b.gif"), c.copied);
        // symlink_status does not follow a link, so a link left at the page's name counts as no
        // page written.
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(disc + "/docs/img/ZelbrinIndex.html")),
                  c.pageWritten);
    }
}

}  // namespace

namespace {

const std::string CopyAll =
    "现在将把目录下的 [所有] "
    "文件\r\n拷贝到与生成网页相对应的位置，\r\n如果文件比较大，请耐心等待。";
// The page of the docs folder of the [003]Tools disc.
const std::string DocsPage = "C:\\zelbrin\\webhtml\\[003]Tools\\docs\\ZelbrinIndex.html";

// The error text follows the path with no separator, as in the box for the refused copy of b.gif;
// number is the failure code from platform::err.
std::string cannotSave(const std::string& path, int number) {
    return "不能保存文件: " + path + platform::errorText(number);
}

// The page's write failing at each step before its rename (a full disk, a
// device error): the old page keeps its bytes, no temporary file is left,
// and the user is told the page and the reason.
TEST_F(WebPages, APageThatCannotBeWrittenKeepsTheOldOneAndIsTold) {
    clickDiscList({"[003]Tools", "[003]Tools\\E:", "[003]Tools\\E:\\docs"});
    h.write(DocsPage, "old page");
    // There is one run per step of the committed write that can fail. FailingStep is scoped to the
    // inner block, so the checks read the files with the hook gone.
    for (const testsupport::StepFailure& failure : testsupport::commitFailures()) {
        SCOPED_TRACE(failure.name());
        h.ui.clearLog();
        {
            const testsupport::FailingStep failing(failure);
            h.ui.answerMsgBox(platform::MsgOK);
            generate();
        }
        EXPECT_EQ(h.ui.messages(), Strings{cannotSave(DocsPage, failure.number)});
        EXPECT_EQ(h.ui.log().back().title, "提示");
        EXPECT_EQ(h.read(DocsPage), "old page");
        // After any failing step, no temporary file is left anywhere under webhtml.
        EXPECT_EQ(testsupport::tempFilesIn(h.nativePath("C:\\zelbrin\\webhtml")), Strings{});
    }
}

// A disk that fills up after the first two copies: the copies after them and
// the page fail, and one box at the end names the page first and then each
// copy with the reason; a copy whose source is missing from the disc is no
// failed write: the file error text says so once, after the list.
TEST_F(WebPages, AFullDiskTellsThePageAndEachCopyWithItsReason) {
    for (const char* name : {"Readme.TXT", "a.txt", "a.txt.bak", "README", "誠遊許.jpeg"})
        h.write("E:\\docs\\" + std::string(name), name);
    clickWithMessage(f().htmlcopyall, CopyAll);
    clickDiscList({"[003]Tools", "[003]Tools\\E:", "[003]Tools\\E:\\docs"});
    h.ui.clearLog();
    {
        // From the third temporary file on, creation fails as on a full disk. The first two copies
        // are made, and the page and three copies are told.
        const testsupport::FailingStep failing(
            {platform::files::CommitStep::CreateTemp, platform::err::DiskFull, 3});
        h.ui.answerMsgBox(platform::MsgOK);
        // The answers are used in order: first the list of failed saves, then the FileError box.
        h.ui.answerMsgBox(platform::MsgOK, FileError);
        generate();
    }
    const std::string docs = "C:\\zelbrin\\webhtml\\[003]Tools\\docs\\";
    const int full = platform::err::DiskFull;
    ASSERT_EQ(h.ui.messages().size(), 2u);
    // The page comes first, then each failed copy, joined by CR LF.
    EXPECT_EQ(h.ui.messages()[0], cannotSave(DocsPage, full) + "\r\n" +
                                      cannotSave(docs + "README", full) + "\r\n" +
                                      cannotSave(docs + "誠遊許.jpeg", full) + "\r\n" +
                                      cannotSave(docs + "a.txt.bak", full));
    Strings titles;
    for (const testsupport::Shown& shown : h.ui.log())
        if (shown.kind == testsupport::ShownKind::MsgBox) titles.push_back(shown.title);
    EXPECT_EQ(titles, (Strings{"提示", std::string(ErrorTitle)}));
    EXPECT_EQ(h.read(docs + "Readme.TXT"), "Readme.TXT");
    EXPECT_EQ(h.read(docs + "a.txt"), "a.txt");
    // Only the two copies made before the disk filled are in the tree; nothing else was left.
    EXPECT_EQ(pageTree(), (Strings{"[003]Tools/", "[003]Tools/docs/", "[003]Tools/docs/Readme.TXT",
                                   "[003]Tools/docs/a.txt"}));
    EXPECT_EQ(h.ui.mousePointer(), platform::PointerDefault);
}

// A folder of the page that cannot be made (the disk full): told once with
// the page, and nothing is copied.
TEST_F(WebPages, APageFolderThatCannotBeMadeIsToldOnce) {
    h.write("E:\\docs\\img\\b.gif", "GIF89a");
    // The disc's folder exists beforehand, so the folder that fails to be made is one below it.
    h.makeFolder("C:\\zelbrin\\webhtml\\[003]Tools");
    clickWithMessage(f().htmlcopyall, CopyAll);
    clickDiscList(
        {"[003]Tools", "[003]Tools\\E:", "[003]Tools\\E:\\docs", "[003]Tools\\E:\\docs\\img"});
    h.ui.clearLog();
    {
        const testsupport::FailingStep failing(
            {platform::files::CommitStep::MakeFolder, platform::err::DiskFull});
        h.ui.answerMsgBox(platform::MsgOK);
        generate();
    }
    EXPECT_EQ(h.ui.messages(),
              Strings{cannotSave(pagePath("[003]Tools\\docs\\img\\"), platform::err::DiskFull)});
    // Nothing was made below the disc folder, so b.gif was not copied.
    EXPECT_EQ(pageTree(), Strings{"[003]Tools/"});
}

}  // namespace
