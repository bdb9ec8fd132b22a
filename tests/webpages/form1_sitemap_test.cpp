// The sitemap files of the open disc ("生成当前光盘的目录树网页",
// "生成当前光盘的目录索引网页"): the nested contents, the flat index, the
// support files copied without replacing, and the refusal of any selection
// but the open disc's node.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/failing_step.h"
#include "support/outside_snapshot.h"
#include "web_steps.h"

using namespace web_test;
using Strings = std::vector<std::string>;

namespace {

// Expected first line of every contents (.hhc) file; the frame parameter names the right-hand
// frame.
const std::string ContentsHeader =
    "<HTML><!-- Sitemap 1.0 --><OBJECT type=\"text/site properties\"><param name=\"FrameName\" "
    "value=\"right\"></OBJECT>";
// Expected first line of every index (.hhk) file; unlike the contents header it opens its single
// flat list at once.
const std::string IndexHeader =
    "<HTML><HEAD><!-- Sitemap 1.0 --></HEAD><BODY><OBJECT type=\"text/site properties\"><param "
    "name=\"FrameName\" value=\"right\"><param name=\"ImageList\" value=\"\"></OBJECT><UL>";

// One contents line. With first set it prepends "<UL>", so the first child of a node opens that
// node's child list, and a later "</UL>" line closes it after the last descendant.
std::string entry(const std::string& name, const std::string& local, bool first) {
    return std::string(first ? "<UL>" : "") +
           "<LI><OBJECT type=\"Text/sitemap\"><param name=\"Name\" value=\"" + name +
           "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT></LI>";
}
// One index line. Its type carries a trailing semicolon and it has no closing </LI>, matching the
// flat list the index command writes.
std::string indexEntry(const std::string& name, const std::string& local) {
    return "<LI><OBJECT type=\"Text/sitemap;\"><param name=\"Name\" value=\"" + name +
           "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>";
}

// Paths as the program names them, under the disc's own folder in webhtml.
const std::string Contents = "C:\\zelbrin\\webhtml\\[003]Tools\\zelbrinleft1.hhc";
const std::string Index = "C:\\zelbrin\\webhtml\\[003]Tools\\zelbrinleft1.hhk";

TEST_F(WebPages, ContentsAndIndexOfACd) {
    clickDiscList({"[003]Tools"});
    popup("createhtmlcontent");
    popup("createhtmlindex");
    // Nesting traced: root opens the top list; docs opens the root's children, img opens docs'
    // children, old opens img's; the first "</UL>" closes img's list, so me@home is img's sibling;
    // the next closes docs' list, so pics is a sibling of docs; 2004 follows pics' closed list,
    // and the last two lines close the root's children and the top list.
    EXPECT_EQ(splitCrlfLines(h.read(Contents)),
              (Strings{ContentsHeader, entry("[003]Tools", "ZelbrinIndex.html", true),
                       entry("docs", "docs\\ZelbrinIndex.html", true),
                       entry("img", "docs\\img\\ZelbrinIndex.html", true),
                       entry("old", "docs\\img\\old\\ZelbrinIndex.html", true), "</UL>",
                       entry("me@home", "docs\\me@home\\ZelbrinIndex.html", false), "</UL>",
                       entry("pics", "pics\\ZelbrinIndex.html", false),
                       entry("img", "pics\\img\\ZelbrinIndex.html", true), "</UL>",
                       entry("2004", "2004\\ZelbrinIndex.html", false), "</UL>", "</UL></HTML>"}));
    // The index lists every folder but leaves out the disc's root node, and it ends with "</HEAD>"
    // after the list closes.
    EXPECT_EQ(splitCrlfLines(h.read(Index)),
              (Strings{IndexHeader, indexEntry("docs", "docs\\ZelbrinIndex.html"),
                       indexEntry("img", "docs\\img\\ZelbrinIndex.html"),
                       indexEntry("old", "docs\\img\\old\\ZelbrinIndex.html"),
                       indexEntry("me@home", "docs\\me@home\\ZelbrinIndex.html"),
                       indexEntry("pics", "pics\\ZelbrinIndex.html"),
                       indexEntry("img", "pics\\img\\ZelbrinIndex.html"),
                       indexEntry("2004", "2004\\ZelbrinIndex.html"), "</UL></HEAD></HTML>"}));
    // Neither command shows a box in the ordinary case.
    EXPECT_TRUE(h.ui.messages().empty());
}

// Names stand as they are in both values; a Local value escapes only "#",
// "?" and a "%" before two hex digits.
TEST_F(WebPages, HardDiskFolderAndEscapedNames) {
    // A hard-disk folder is handled like a disc: the two folders both named live stay apart by
    // their paths.
    clickDiscList({"pop_hard"});
    popup("createhtmlcontent");
    EXPECT_EQ(splitCrlfLines(h.read("C:\\zelbrin\\webhtml\\pop_hard\\zelbrinleft1.hhc")),
              (Strings{ContentsHeader, entry("pop_hard", "ZelbrinIndex.html", true),
                       entry("kpop", "kpop\\ZelbrinIndex.html", true),
                       entry("live", "kpop\\live\\ZelbrinIndex.html", true), "</UL>",
                       entry("live", "live\\ZelbrinIndex.html", false), "</UL>", "</UL></HTML>"}));
    clickDiscList({"[010]Odd"});
    popup("createhtmlindex");
    // Only the "#" in the Local path becomes "%23"; the "&", quotes and the ".." folder name pass
    // through unchanged.
    EXPECT_EQ(splitCrlfLines(h.read("C:\\zelbrin\\webhtml\\[010]Odd\\zelbrinleft1.hhk")),
              (Strings{IndexHeader, indexEntry("a&b 'c' #1", "a&b 'c' %231\\ZelbrinIndex.html"),
                       indexEntry("..", "..\\ZelbrinIndex.html"), "</UL></HEAD></HTML>"}));
    // A whole drive catalogued: no subfolder below "sub".
    clickDiscList({"d_hard"});
    popup("createhtmlcontent");
    EXPECT_EQ(splitCrlfLines(h.read("C:\\zelbrin\\webhtml\\d_hard\\zelbrinleft1.hhc")),
              (Strings{ContentsHeader, entry("d_hard", "ZelbrinIndex.html", true),
                       entry("sub", "sub\\ZelbrinIndex.html", true), "</UL>", "</UL></HTML>"}));
}

TEST_F(WebPages, SupportFilesAreCopiedOnceAndNeverReplaced) {
    const char* files[] = {"cont.gif",           "nocont.gif",        "index.gif",
                           "noindex.gif",        "i386.cab",          "zelbrindefault.html",
                           "zelbrinindex1.html", "zelbrinindex2.html"};
    // Each source file holds its own name as content, so a read shows which source a copy came
    // from.
    for (const char* name : files)
        h.write("C:\\zelbrin\\webmodel\\treeviewimage\\" + std::string(name), name);
    // A copy already in place must survive: index.gif is the third name, hence the i == 2 case
    // below.
    h.write("C:\\zelbrin\\webhtml\\image\\index.gif", "mine");
    clickDiscList({"[003]Tools"});
    popup("createhtmlindex");
    // The first five names go to the shared image folder, the rest into the disc's folder.
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const std::string folder =
            i < 5 ? "C:\\zelbrin\\webhtml\\image\\" : "C:\\zelbrin\\webhtml\\[003]Tools\\";
        EXPECT_EQ(h.read(folder + files[i]), i == 2 ? "mine" : files[i]) << files[i];
    }
    // The index command writes no contents file.
    EXPECT_FALSE(h.exists(Contents));
    // The installed files of the program.
    const char* source = std::getenv("ZELBRIN_SOURCE_DIR");
    // ASSERT stops the test when the variable is unset, before any path is built from a null
    // pointer.
    ASSERT_NE(source, nullptr);
    for (const char* name : files)
        EXPECT_GT(std::filesystem::file_size(std::filesystem::path(source) /
                                             "webmodel/webmodel/treeviewimage" / name),
                  40u)
            << name;
}

TEST_F(WebPages, OnlyTheOpenDiscNodeHasASitemap) {
    const std::string message = "请选择光盘节点!";
    // Queues an OK answer for a box with exactly this message, runs the command, then checks that
    // the last box's title is the prompt title.
    auto refused = [&](const char* item) {
        h.ui.answerMsgBox(platform::MsgOK, message);
        popup(item);
        EXPECT_EQ(h.ui.log().back().title, "提示");
    };
    // With nothing selected, not even webhtml is created.
    refused("createhtmlcontent");  // nothing selected
    EXPECT_FALSE(h.exists("C:\\zelbrin\\webhtml"));
    clickDiscList({"[003]Tools"});
    popup("createhtmlcontent");
    // Kept so the refusals below can be shown to leave the earlier contents file untouched.
    const std::string before = h.read(Contents);
    // A folder node below the open disc is not the disc's node, so it is refused.
    clickDiscList({"[003]Tools\\E:\\docs"});
    refused("createhtmlindex");
    // pop_hard selected by its number, not opened.
    for (char c : std::to_string(f().TreeView1.find("pop_hard*")->index()))
        f().TreeView1.userKeyPress(c);
    // Typing the node's index digits and then Enter (13) selects pop_hard without opening it, so
    // the open disc is still [003]Tools and the selection does not match it.
    f().TreeView1.userKeyPress(13);
    ASSERT_EQ(f().TreeView1.selectedItem()->text(), "pop_hard");
    refused("createhtmlcontent");
    EXPECT_EQ(h.read(Contents), before);
    EXPECT_FALSE(h.exists("C:\\zelbrin\\webhtml\\pop_hard"));
    EXPECT_FALSE(h.exists(Index));
}

}  // namespace

namespace {

// Links out of webhtml at the disc's folder, the shared image folder, the
// sitemap file and a support file, and a support file's source leading out
// of the program folder: nothing outside changes (bytes, modes, new files),
// a refused folder is told once and a refused file by its path, and what
// stays inside is still written.
TEST_F(WebPages, SitemapsNeverWriteOutsideWebhtml) {
    namespace fs = std::filesystem;
    // Same order as the program's support files: indexes 0 to 4 are the shared images, the rest
    // belong to the disc folder.
    const char* support[] = {"cont.gif",           "nocont.gif",        "index.gif",
                             "noindex.gif",        "i386.cab",          "zelbrindefault.html",
                             "zelbrinindex1.html", "zelbrinindex2.html"};
    // Native paths are needed because std::filesystem works on the real tree, not on the program's
    // drive-letter names.
    const std::string web = h.nativePath("C:\\zelbrin\\webhtml");
    const std::string outside = h.nativePath("C:\\outside");
    const std::string model = h.nativePath("C:\\zelbrin\\webmodel\\treeviewimage");
    // Prefix of every refusal message; the refused path follows it directly.
    const std::string Refused = "路径不在允许的文件夹里：";
    struct Case {
        const char* name;
        std::function<void()> link;  // made before the command
        std::string told;            // the one message; "" none
        bool sitemap;                // the sitemap file written
        bool images;                 // the shared support files copied
        bool discFiles;              // the disc's support files copied
    };
    // Each case builds one link before the command and states what must then exist; "*" stands for
    // the sitemap's own path, which depends on the command.
    const Case cases[] = {
        {"nothing", [] {}, "", true, true, true},
        {"disc folder",
         [&] { fs::create_directory_symlink(outside + "/folder", web + "/[003]Tools"); },
         Refused + "C:\\zelbrin\\webhtml\\[003]Tools", false, true, false},
        {"image folder", [&] { fs::create_directory_symlink(outside + "/folder", web + "/image"); },
         Refused + "C:\\zelbrin\\webhtml\\image", true, false, true},
        {"sitemap file",
         [&] {
             fs::create_directories(web + "/[003]Tools");
             fs::create_symlink(outside + "/file", web + "/[003]Tools/zelbrinleft1.hhc");
             fs::create_symlink(outside + "/file", web + "/[003]Tools/zelbrinleft1.hhk");
         },
         "*", false, true, true},
        {"support file",
         [&] {
             fs::create_directories(web + "/[003]Tools");
             fs::create_symlink(outside + "/file", web + "/[003]Tools/zelbrinindex1.html");
         },
         Refused + "C:\\zelbrin\\webhtml\\[003]Tools\\zelbrinindex1.html", true, true, true},
        {"support file, a link to nothing outside",
         [&] {
             fs::create_directories(web + "/[003]Tools");
             fs::create_symlink(outside + "/none", web + "/[003]Tools/zelbrinindex2.html");
         },
         Refused + "C:\\zelbrin\\webhtml\\[003]Tools\\zelbrinindex2.html", true, true, true},
        {"support file's source",
         [&] {
             fs::remove(model + "/cont.gif");
             fs::create_symlink(outside + "/file", model + "/cont.gif");
         },
         Refused + "C:\\zelbrin\\webmodel\\treeviewimage\\cont.gif", true, true, true},
    };
    // Both commands run every case, because each writes its own sitemap and copies the same
    // support files.
    for (const char* item : {"createhtmlcontent", "createhtmlindex"}) {
        const std::string sitemap = web + "/[003]Tools/zelbrinleft1." +
                                    (item == std::string("createhtmlcontent") ? "hhc" : "hhk");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(item) + ": " + c.name);
            // Each case starts from empty trees, so a link left by one case cannot affect the
            // next.
            fs::remove_all(web);
            fs::remove_all(outside);
            fs::remove_all(model);
            for (const char* name : support)
                h.write("C:\\zelbrin\\webmodel\\treeviewimage\\" + std::string(name), name);
            h.write("C:\\outside\\file", "outside");
            // The outside file is made read-only, and the snapshot compares modes as well as
            // bytes, so a change of mode would also show.
            fs::permissions(outside + "/file", fs::perms::owner_read);
            h.makeFolder("C:\\outside\\folder");
            fs::create_directories(web);
            // The link is made before the snapshot, so the snapshot records the outside tree as
            // the link leaves it.
            c.link();
            const auto before = testsupport::outsideSnapshot(outside);
            clickDiscList({"[003]Tools"});
            h.ui.clearLog();
            // An OK answer is queued only when a box is expected, since verifyAllUsed below checks
            // the queue after the command.
            if (!c.told.empty()) h.ui.answerMsgBox(platform::MsgOK);
            popup(item);
            h.ui.verifyAllUsed();
            EXPECT_EQ(testsupport::outsideSnapshot(outside), before);
            // Resolves "*" from the sitemap's last three characters: for createhtmlindex the path
            // ends in "hhk", so the message names zelbrinleft1.hhk.
            const std::string told =
                c.told == "*" ? Refused + "C:\\zelbrin\\webhtml\\[003]Tools\\zelbrinleft1." +
                                    sitemap.substr(sitemap.size() - 3)
                              : c.told;
            EXPECT_EQ(h.ui.messages(), told.empty() ? Strings{} : Strings{told});
            // symlink_status does not follow links, so a refused sitemap left as a link counts as
            // not written.
            EXPECT_EQ(fs::is_regular_file(fs::symlink_status(sitemap)), c.sitemap);
            for (std::size_t i = 0; i < std::size(support); ++i) {
                const std::string file = web + (i < 5 ? "/image/" : "/[003]Tools/") + support[i];
                // Targets that are still links are skipped, because following them would read the
                // outside tree.
                const bool linkedOut = fs::is_symlink(file);
                // cont.gif (index 0) is also expected to be missing when the message names it, as
                // when its source is the refused link; the other files are still expected.
                const bool expected = (i < 5 ? c.images : c.discFiles) &&
                                      !(i == 0 && c.told.find("cont.gif") != std::string::npos);
                if (!linkedOut) {
                    EXPECT_EQ(fs::is_regular_file(file), expected) << support[i];
                }
            }
        }
    }
}

}  // namespace

namespace {

// A sitemap on a disk that fails, at each step of a commit before its rename
// (full, a device error): the sitemap and every support file are named with
// the reason in one box, the old sitemap keeps its bytes and no temporary
// file is left; a folder that cannot be made is told once and nothing goes
// into it; a support file whose source is missing is named as not read and
// the others are copied.
TEST_F(WebPages, SitemapFailuresAreToldWithTheirReasons) {
    namespace fs = std::filesystem;
    // Backslash paths, as they appear in the program's messages.
    const std::string web = "C:\\zelbrin\\webhtml\\";
    const std::string disc = web + "[003]Tools\\";
    // The error text follows the path with no separator, exactly as the expected message is built.
    const auto cannotSave = [](const std::string& path, int number) {
        return "不能保存文件: " + path + platform::errorText(number);
    };
    // Expected targets in the program's own order: the first SharedSupportFiles go to the image
    // folder, the rest to the disc's folder.
    const auto supportTargets = [&] {
        Strings out;
        for (std::size_t i = 0; i < std::size(webpages::SupportFiles); ++i)
            out.push_back((i < webpages::SharedSupportFiles ? web + "image\\" : disc) +
                          std::string(webpages::SupportFiles[i]));
        return out;
    };
    clickDiscList({"[003]Tools"});
    // Each commit step is failed in turn, from a start with an old sitemap and an existing image
    // folder.
    for (const testsupport::StepFailure& failure : testsupport::commitFailures()) {
        SCOPED_TRACE(failure.name());
        fs::remove_all(h.nativePath("C:\\zelbrin\\webhtml"));
        h.write(Contents, "old sitemap");
        h.makeFolder(web + "image");
        h.ui.clearLog();
        {
            // The failure is scoped to this block, so it hits only the command and not the checks
            // after it.
            const testsupport::FailingStep failing(failure);
            h.ui.answerMsgBox(platform::MsgOK);
            popup("createhtmlcontent");
        }
        // One box: the sitemap's line first, then one line per support target, joined by CRLF.
        std::string told = cannotSave(Contents, failure.number);
        for (const std::string& target : supportTargets())
            told += "\r\n" + cannotSave(target, failure.number);
        EXPECT_EQ(h.ui.messages(), Strings{told});
        EXPECT_EQ(h.read(Contents), "old sitemap");
        // Only what was there before remains, and no support file was written.
        EXPECT_EQ(pageTree(), (Strings{"[003]Tools/", "[003]Tools/zelbrinleft1.hhc", "image/"}));
        EXPECT_EQ(testsupport::tempFilesIn(h.nativePath("C:\\zelbrin\\webhtml")), Strings{});
    }

    // The folders cannot be made.
    fs::remove_all(h.nativePath("C:\\zelbrin\\webhtml"));
    // webhtml exists, but nothing below it can be made.
    h.makeFolder("C:\\zelbrin\\webhtml");
    h.ui.clearLog();
    {
        const testsupport::FailingStep failing(
            {platform::files::CommitStep::MakeFolder, platform::err::DiskFull});
        h.ui.answerMsgBox(platform::MsgOK);
        popup("createhtmlcontent");
    }
    // The image folder is told once instead of once per shared file, then the sitemap whose folder
    // could not be made.
    EXPECT_EQ(h.ui.messages(), Strings{cannotSave(web + "image", platform::err::DiskFull) + "\r\n" +
                                       cannotSave(Contents, platform::err::DiskFull)});
    EXPECT_EQ(pageTree(), Strings{});

    // A support file's source missing.
    fs::remove(h.nativePath("C:\\zelbrin\\webmodel\\treeviewimage\\cont.gif"));
    h.ui.clearLog();
    // The answer matches the exact text: the missing source is named as not read, with its reason
    // appended.
    h.ui.answerMsgBox(platform::MsgOK,
                      "不能读取文件: C:\\zelbrin\\webmodel\\treeviewimage\\cont.gif文件未找到");
    popup("createhtmlcontent");
    // Only the missing file is absent; the other shared and disc files are still copied.
    EXPECT_FALSE(h.exists(web + "image\\cont.gif"));
    EXPECT_EQ(h.read(web + "image\\nocont.gif"), "nocont.gif");
    EXPECT_EQ(h.read(disc + "zelbrinindex2.html"), "zelbrinindex2.html");
    // The sitemap is still written when a support source is missing.
    EXPECT_TRUE(h.exists(Contents));
}

}  // namespace

namespace {

// A disc filed as "abc" whose index file, brought from Windows, is
// "ABC.wcd": the disc list's node "ABC" opens it, and its sitemaps are made
// as any disc's, under the name the disc bears.
class SpeltOtherwise : public WebPages {
  protected:
    // The index file is written under the upper-case name, while the extra catalogue line files
    // the disc under the lower-case name.
    void prepare() override {
        h.write("C:\\zelbrin\\guangpan\\ABC.wcd", "E:\\|docs@\r\nE:\\docs\\a.txt[5]\r\n");
        extraCatalogue = "#abc#12#杂#\r\n";
    }
};

TEST_F(SpeltOtherwise, TheDiscListsNodeOfADiscSpeltOtherwiseHasItsSitemap) {
    clickDiscList({"ABC"});
    // The opened disc takes the catalogue's spelling, and the sitemap folder uses that spelling
    // too.
    ASSERT_EQ(f().OpenedDisk, "abc");
    popup("createhtmlcontent");
    // The streamed front() is evaluated only when the expectation fails, which is only when there
    // is a message.
    EXPECT_TRUE(h.ui.messages().empty()) << h.ui.messages().front();
    EXPECT_TRUE(h.exists("C:\\zelbrin\\webhtml\\abc\\zelbrinleft1.hhc"));
}

}  // namespace
