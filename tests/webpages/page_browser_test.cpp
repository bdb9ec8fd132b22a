// Generated pages in a real browser (headless Chromium): every link of the
// pages and every page named by the sitemap contents, resolved by the
// browser's own URL rules ("\" as "/", percent escapes), names an existing
// file on this case-sensitive file system, and the names read back as they
// are.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/files/program_folder.h"
#include "platform/text/text.h"
#include "support/artifacts.h"
#include "web_steps.h"

using namespace web_test;

namespace {

namespace fs = std::filesystem;

// The Pics disc's index, written by prepare. Lines with "|" after the drive name the folders that
// the test clicks. The other lines name files, and the test writes each of them without its
// bracketed number. The names hold spaces, "%", "#", "&" and CJK text, so every link has to be
// escaped for the browser to reach the file.
constexpr std::string_view Pics = "[020]Pics";
const std::vector<std::string_view> PicsIndex = {
    "E:\\|Fotos 2024",
    "E:\\|图 集",
    "E:\\Read Me.txt[10]",
    "E:\\Fotos 2024\\A%20b #c.JPG[2048]",
    "E:\\Fotos 2024\\|Sub",
    "E:\\Fotos 2024\\Sub\\x&y.txt[3]",
    "E:\\图 集\\照&片 #2.png[5]",
    "E:\\图 集\\50% off.txt[1]",
};

// The first of the three program names found on the PATH. It is empty when none is found, and the
// test then skips.
std::string chromium() {
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"})
        if (installed(name)) return name;
    return "";
}

// Replaces each entity in turn, with "&amp;" last, so "&amp;lt;" becomes "&lt;" and not "<". Each
// search goes on one character past the last replacement; for example, "x&amp;y.txt" becomes
// "x&y.txt".
std::string htmlUnescape(std::string s) {
    for (const auto& [code, c] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        for (std::size_t at = s.find(code); at != std::string::npos; at = s.find(code, at + 1))
            s.replace(at, code.size(), c);
    return s;
}

std::string fileUrl(const fs::path& p) { return "file://" + p.string(); }

class PagesInBrowser : public WebPages {
  protected:
    // SetUp calls prepare before it writes ini.ini, so extraCatalogue must be set here for the
    // disc to join the catalogue.
    void prepare() override {
        h.write(indexPath(Pics), lines(PicsIndex));
        extraCatalogue = "#[020]Pics#20#图#\r\n";
    }
};

// Builds the pages of every folder and the disc's sitemap. It then has headless Chromium resolve
// each relative link and each sitemap entry, and checks that each resolves to a real file.
TEST_F(PagesInBrowser, LinksOfPagesAndSitemapResolve) {
    const std::string browser = chromium();
    if (browser.empty()) GTEST_SKIP() << "chromium is not installed";
    for (std::string_view f :
         {"E:\\Read Me.txt", "E:\\Fotos 2024\\A%20b #c.JPG", "E:\\Fotos 2024\\Sub\\x&y.txt",
          "E:\\图 集\\照&片 #2.png", "E:\\图 集\\50% off.txt"})
        h.write(f, "bytes");
    // The help page that each page's footer links.
    h.write("C:\\zelbrin\\help\\zelbrinhelp.htm", "<html></html>");
    // The answer is queued before the clicks; the run is expected to show exactly one message box.
    h.ui.answerMsgBox(platform::MsgOK);
    f().htmlcopyall.userClick();
    f().CreateHtmlTrue.userClick();
    // A click on each folder node builds that folder's page.
    clickDiscList({"[020]Pics", "[020]Pics\\E:", "[020]Pics\\E:\\Fotos 2024",
                   "[020]Pics\\E:\\Fotos 2024\\Sub", "[020]Pics\\E:\\图 集"});
    // The disc node is selected again, because popup acts on the node selected last.
    clickDiscList({"[020]Pics"});
    popup("createhtmlcontent");
    // Anything other than the one OK message means the run failed.
    ASSERT_TRUE(h.ui.messages().size() == 1) << "copies failed";

    // On disk the folders keep their names unescaped, such as "图 集" with its space.
    const fs::path disc = h.nativePath("C:\\zelbrin\\webhtml\\[020]Pics");
    const std::vector<fs::path> pages = {
        disc / "ZelbrinIndex.html", disc / "Fotos 2024" / "ZelbrinIndex.html",
        disc / "Fotos 2024" / "Sub" / "ZelbrinIndex.html", disc / "图 集" / "ZelbrinIndex.html"};
    for (const auto& p : pages) ASSERT_TRUE(fs::exists(p)) << p;

    // The check page asks the browser to load each page and the sitemap,
    // parse them as it would show them, and resolve each link.
    const fs::path check = h.nativePath("C:\\check.html");
    // Elements of a JavaScript array literal; the trailing comma is allowed there.
    std::string list;
    for (const auto& p : pages) list += "\"" + fileUrl(p) + "\",";
    {
        std::ofstream out(check);
        // A synchronous XHR reads each file and decodes it as GBK, and DOMParser then builds the
        // tree. Links starting with "http" are skipped, and each other href is resolved against
        // its page's URL. The output goes through textContent, so the dumped DOM escapes "&", "<"
        // and ">".
        out << "<html><head><meta charset=\"utf-8\"></head><body><pre id=\"out\"></pre><script>\n"
               "function load(u){var x=new XMLHttpRequest();x.open('GET',u,false);"
               "x.overrideMimeType('text/html; charset=gbk');x.send();"
               "return new DOMParser().parseFromString(x.responseText,'text/html');}\n"
               "var lines=[];\n"
               "["
            << list
            << "].forEach(function(u){var d=load(u);"
               "d.querySelectorAll('a[href]').forEach(function(a){"
               "if(a.getAttribute('href').indexOf('http')===0)return;"
               "lines.push('LINK '+new URL(a.getAttribute('href'),u).href+'\\t'+a.textContent);});"
               "});\n"
               "var hhc='"
            << fileUrl(disc / "zelbrinleft1.hhc")
            << "';load(hhc).querySelectorAll('param[name=Local]').forEach(function(p){"
               "lines.push('PAGE '+new URL(p.getAttribute('value'),hhc).href);});\n"
               "document.getElementById('out').textContent=lines.join('\\n');\n"
               "</script></body></html>\n";
    }
    // A separate profile folder inside the harness tree. The file-access flag lets the file page
    // read other files, and the virtual time budget lets the script finish before the DOM is
    // dumped.
    const fs::path profile = h.nativePath("C:\\chromium-profile");
    const std::string dom =
        run(browser +
            " --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
            "--user-data-dir='" +
            profile.string() + "' --virtual-time-budget=10000 --dump-dom '" + fileUrl(check) +
            "' 2>/dev/null");
    // Without this element the browser did not run or did not dump the page.
    ASSERT_NE(dom.find("<pre id=\"out\">"), std::string::npos) << dom;

    // The link counts as traced: the root page has three rows (two folders and Read Me.txt), Fotos
    // 2024 has two (Sub and the JPG), Sub has one, and 图 集 has two, which makes 8.
    std::vector<std::string> texts;
    int links = 0, sitemapPages = 0;
    const std::string pre = "<pre id=\"out\">";
    // Starts at the ">" of the pre tag. The first search stops there, and the ++ moves onto the
    // first output line.
    std::size_t at = dom.find(pre) + pre.size() - 1;
    while ((at = dom.find_first_of("\n>", at)) != std::string::npos) {
        ++at;
        const bool link = dom.compare(at, 5, "LINK ") == 0;
        const bool pageLine = dom.compare(at, 5, "PAGE ") == 0;
        // Other lines, such as the closing tags after the pre, are passed over, and the search
        // goes on from the moved position.
        if (!link && !pageLine) continue;
        // Each line ends at a newline or at the "<" of "</pre>".
        std::size_t end = dom.find_first_of("\n<", at);
        std::string line = dom.substr(at + 5, end - at - 5);
        // The text as the dump writes it: "&" as "&amp;".
        std::string url = htmlUnescape(line.substr(0, line.find('\t')));
        if (link) texts.push_back(line.substr(line.find('\t') + 1));
        // Only file URLs can name a file here; an "http" link would have been skipped by the
        // script.
        ASSERT_EQ(url.rfind("file://", 0), 0u) << url;
        // A "#" in a resolved link starts its anchor.
        const fs::path target = platform::text::decodeEscapes(url.substr(7, url.find('#') - 7));
        // A regular file, so each folder row has to point at that folder's ZelbrinIndex.html.
        EXPECT_TRUE(fs::is_regular_file(target)) << url;
        (link ? links : sitemapPages)++;
    }
    // Folder rows and file rows of the four pages (their footers link
    // nothing); the disc and its three folders in the sitemap.
    EXPECT_EQ(links, 8);
    EXPECT_EQ(sitemapPages, 4);
    // The texts are compared as dumped, so "&" appears as "&amp;". Sub is counted among the links
    // but not listed here.
    for (const char* name : {"Fotos 2024", "图 集", "Read Me.txt", "A%20b #c.JPG", "x&amp;y.txt",
                             "照&amp;片 #2.png", "50% off.txt"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
}

// ---- the sitemaps and the contents page, with names that need escaping ----

constexpr std::string_view Names = "[030]Names";
// Folder names with "#", a literal "%25", "%" with CJK, and "&". Each must come back from both
// sitemaps with its name intact and a Local value that opens its page.
const std::vector<std::string_view> NamesIndex = {
    "E:\\|C# 1",
    "E:\\|100%25",
    "E:\\|图 集",
    "E:\\top.txt[3]",
    "E:\\C# 1\\|R&D 图",
    "E:\\C# 1\\R&D 图\\x.txt[1]",
    "E:\\100%25\\y.txt[2]",
    "E:\\图 集\\|a b #x",
    "E:\\图 集\\a b #x\\z.txt[4]",
    "E:\\|50% 折",
    "E:\\50% 折\\|a&b",
    "E:\\50% 折\\a&b\\w.txt[1]",
};
// Every folder below the disc's root, with the name its entry must show.
const std::vector<std::string> NamedFolders = {"C# 1",   "R&D 图", "100%25", "图 集",
                                               "a b #x", "50% 折", "a&b"};

// ZELBRIN_SOURCE_DIR wins when it is set. Otherwise the tree is three levels above this file.
fs::path sourceTree() {
    const char* source = std::getenv("ZELBRIN_SOURCE_DIR");
    return source ? fs::path(source) : fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Builds the Names disc's pages and both sitemaps with the real support files, so the browser can
// run the contents page's own script.
class SitemapsInBrowser : public WebPages {
  protected:
    void prepare() override {
        h.write(indexPath(Names), lines(NamesIndex));
        extraCatalogue = "#[030]Names#30#名#\r\n";
    }
    // The program folder as installed, then every folder's page (quick page
    // mode, a click on each folder) and both sitemaps of the disc.
    void generateAll() {
        // The real support files in place of the fixture's stand-ins.
        fs::remove_all(h.nativePath("C:\\zelbrin\\webmodel\\treeviewimage"));
        // The folder removed above holds the files that SetUp wrote. Here it is refilled from the
        // source tree's webmodel.
        platform::files::installResources((sourceTree() / "webmodel").string(),
                                          h.nativePath("C:\\zelbrin"));
        f().CreateHtmlTrue.userClick();
        const std::string root = std::string(Names) + "\\E:";
        clickDiscList({Names, root});
        for (const char* below : {"\\C# 1", "\\C# 1\\R&D 图", "\\100%25", "\\图 集",
                                  "\\图 集\\a b #x", "\\50% 折", "\\50% 折\\a&b"})
            clickDiscList({root + below});
        // The disc node is selected again so that both commands act on the whole disc. Each
        // command must leave no message.
        clickDiscList({Names});
        popup("createhtmlcontent");
        popup("createhtmlindex");
        ASSERT_TRUE(h.ui.messages().empty());
    }
    // Without fileAccess the contents page cannot read the sitemap beside it; the second test
    // relies on that.
    std::string dumpDom(const std::string& browser, const std::string& url, bool fileAccess) {
        const fs::path profile = h.nativePath("C:\\chromium-profile");
        return run(browser + " --headless --no-sandbox --disable-gpu " +
                   (fileAccess ? "--allow-file-access-from-files " : "") + "--user-data-dir='" +
                   profile.string() + "' --virtual-time-budget=10000 --dump-dom '" + url +
                   "' 2>/dev/null");
    }
    fs::path disc() { return h.nativePath("C:\\zelbrin\\webhtml\\[030]Names"); }
};

// Parses both sitemaps in the browser. Every entry that has a Local value must open a real file,
// and the names must match the folders.
TEST_F(SitemapsInBrowser, EveryEntryOfBothSitemapsOpensItsPage) {
    const std::string browser = chromium();
    if (browser.empty()) GTEST_SKIP() << "chromium is not installed";
    generateAll();
    for (const std::string& name : NamedFolders) SCOPED_TRACE(name);

    // The check page reads each sitemap as the browser parses it and
    // resolves each Local value from the sitemap's own address.
    const fs::path check = h.nativePath("C:\\check.html");
    {
        // Only objects that have a Local param give a line, in the form "PAGE <sitemap> <resolved
        // URL>\t<Name>".
        std::ofstream out(check);
        out << "<html><head><meta charset=\"utf-8\"></head><body><pre id=\"out\"></pre><script>\n"
               "var lines=[];\n"
               "['zelbrinleft1.hhc','zelbrinleft1.hhk'].forEach(function(f){\n"
               "var u='"
            << fileUrl(disc())
            << "/'+f;\n"
               "var x=new XMLHttpRequest();x.open('GET',u,false);"
               "x.overrideMimeType('text/html; charset=gbk');x.send();\n"
               "var d=new DOMParser().parseFromString(x.responseText,'text/html');\n"
               "d.querySelectorAll('object').forEach(function(o){var n=null,l=null;"
               "o.querySelectorAll('param').forEach(function(p){"
               "if(p.getAttribute('name')==='Name')n=p.getAttribute('value');"
               "if(p.getAttribute('name')==='Local')l=p.getAttribute('value');});"
               "if(l!==null)lines.push('PAGE '+f+' '+new URL(l,u).href+'\\t'+n);});});\n"
               "document.getElementById('out').textContent=lines.join('\\n');\n"
               "</script></body></html>\n";
    }
    const std::string dom = dumpDom(browser, fileUrl(check), true);
    const std::string pre = "<pre id=\"out\">";
    ASSERT_NE(dom.find(pre), std::string::npos) << dom;
    std::map<std::string, std::vector<std::string>> names;  // by sitemap file
    // Unlike the first test, parsing starts right after the tag and stops at the first line ending
    // in "<".
    std::size_t at = dom.find(pre) + pre.size();
    for (std::size_t end; (end = dom.find_first_of("\n<", at)) != std::string::npos; at = end + 1) {
        const std::string line = dom.substr(at, end - at);
        if (line.rfind("PAGE ", 0) != 0) {
            if (dom[end] == '<') break;
            continue;
        }
        // The sitemap's file name runs from the prefix to the first space, and the URL runs from
        // there to the tab.
        const std::size_t space = line.find(' ', 5);
        const std::string file = line.substr(5, space - 5);
        const std::string url = htmlUnescape(line.substr(space + 1, line.find('\t') - space - 1));
        ASSERT_EQ(url.rfind("file://", 0), 0u) << url;
        // No anchor is cut off here, so a "#" in a folder name has to reach the URL escaped.
        // Otherwise "a b #x" would not decode to a file.
        EXPECT_TRUE(fs::is_regular_file(fs::path(platform::text::decodeEscapes(url.substr(7)))))
            << file << " " << url;
        names[file].push_back(htmlUnescape(line.substr(line.find('\t') + 1)));
        if (dom[end] == '<') break;
    }
    // The contents sitemap also lists the disc itself, and the index sitemap lists only the
    // folders. Both are sorted because order is not checked. A sitemap with no lines is an empty
    // entry in the map, so the comparison fails.
    std::vector<std::string> contents = NamedFolders, index = NamedFolders;
    contents.push_back(std::string(Names));
    for (auto* v : {&contents, &index, &names["zelbrinleft1.hhc"], &names["zelbrinleft1.hhk"]})
        std::sort(v->begin(), v->end());
    EXPECT_EQ(names["zelbrinleft1.hhc"], contents);
    EXPECT_EQ(names["zelbrinleft1.hhk"], index);
}

// Opens the contents page once with file access, where its script builds the nested tree, and once
// without, where the plain links must stay. It then saves a screenshot of the frameset.
TEST_F(SitemapsInBrowser, TheContentsPageShowsTheFolderTreeWhenItMayReadTheSitemap) {
    const std::string browser = chromium();
    if (browser.empty()) GTEST_SKIP() << "chromium is not installed";
    generateAll();
    const std::string contents = fileUrl(disc() / "zelbrinindex1.html");

    // Allowed to read files beside it: the tree, each folder a link into
    // the frame "right" that opens the folder's page, nested as the folders.
    const std::string dom = dumpDom(browser, contents, true);
    ASSERT_NE(dom.find("<ul class=\"tree\">"), std::string::npos) << dom;
    std::vector<std::string> shown;
    const std::string open = "<a href=\"";
    // Only anchors written exactly as href followed by target="right" count. Other anchors are
    // skipped.
    for (std::size_t at = dom.find(open); at != std::string::npos; at = dom.find(open, at + 1)) {
        const std::size_t hrefEnd = dom.find('"', at + open.size());
        const std::string href = dom.substr(at + open.size(), hrefEnd - at - open.size());
        const std::string_view rest = "\" target=\"right\">";
        if (dom.compare(hrefEnd, rest.size(), rest) != 0) continue;
        const std::size_t textEnd = dom.find("</a>", hrefEnd);
        const std::string text =
            htmlUnescape(dom.substr(hrefEnd + rest.size(), textEnd - hrefEnd - rest.size()));
        // That one link stays beside the tree. Skipping it leaves shown with only the folder
        // entries and the disc.
        if (text == "光盘的第一页") continue;
        // The href is relative to the disc folder; for example, "C%23%201/ZelbrinIndex.html"
        // decodes to "C# 1/ZelbrinIndex.html".
        EXPECT_TRUE(fs::is_regular_file(disc() / platform::text::decodeEscapes(href))) << href;
        shown.push_back(text);
    }
    std::vector<std::string> expected = NamedFolders;
    expected.push_back(std::string(Names));
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
    // Nesting and escaping together: R&D 图 sits in a list inside C# 1's item. Its href is
    // percent-escaped, and its text shows "&" as "&amp;" in the dump.
    EXPECT_NE(dom.find("<li><a href=\"C%23%201/ZelbrinIndex.html\" target=\"right\">C# 1</a>"
                       "<ul class=\"tree\"><li><a href=\"C%23%201/R%26D%20%E5%9B%BE/"
                       "ZelbrinIndex.html\" target=\"right\">R&amp;D 图</a></li></ul></li>"),
              std::string::npos)
        << dom;
    // Once the tree is built, the plain sitemap link's text is gone.
    EXPECT_EQ(dom.find("目录树：zelbrinleft1.hhc"), std::string::npos);

    // Not allowed: the plain links stay.
    const std::string plain = dumpDom(browser, contents, false);
    EXPECT_NE(plain.find("目录树：zelbrinleft1.hhc"), std::string::npos) << plain;
    EXPECT_NE(plain.find("光盘的第一页"), std::string::npos);
    EXPECT_EQ(plain.find("<ul class=\"tree\">"), std::string::npos);

    // The frameset as a reader sees it.
    const fs::path shot = fs::path(testsupport::artifactFolder()) / "web_contents_page.png";
    // Removing the old picture makes the size check apply to this run's screenshot alone.
    fs::remove(shot);
    run(browser +
        " --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
        "--user-data-dir='" +
        h.nativePath("C:\\chromium-profile") +
        "' --virtual-time-budget=10000 --window-size=900,420 --screenshot='" + shot.string() +
        "' '" + fileUrl(disc() / "zelbrindefault.html") + "' >/dev/null 2>&1");
    // More than 1000 bytes guards against an empty or failed image.
    EXPECT_TRUE(fs::is_regular_file(shot) && fs::file_size(shot) > 1000) << shot;
}

}  // namespace
