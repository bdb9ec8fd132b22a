// The browser view's reading of local pages and links, and the pictures of
// the image list.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "gui/icons.h"
#include "gui/page_text.h"
#include "gui_fixture.h"
#include "platform/text/text.h"

namespace {

// Judges a page only by the extension of the last path component, in any letter case, so a folder
// named "dir.htm" does not make the file inside it a page.
TEST(PageText, HtmlByExtension) {
    EXPECT_TRUE(gui::isHtmlPath("E:\\a\\B.HTM"));
    EXPECT_TRUE(gui::isHtmlPath("C:\\x.asp"));
    EXPECT_FALSE(gui::isHtmlPath("E:\\readme.txt"));
    EXPECT_FALSE(gui::isHtmlPath("E:\\dir.htm\\file"));
}

TEST(PageText, LinkTargets) {
    const std::string page = "E:\\docs\\index.htm";
    // Relative links resolve against the page's folder with slashes turned into backslashes. A
    // "../" stays as written, and a leading "/" starts at the page's drive. Other schemes pass
    // through unchanged, and a "#" fragment is dropped. A bare fragment or an empty link gives an
    // empty target. A "%" that starts no escape is kept, and escapes are decoded only once:
    // "%2525" becomes "%25".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.htm", "file:\\\\E:\\docs\\a.htm"},
        {"sub/b%20c.htm#part", "file:\\\\E:\\docs\\sub\\b c.htm"},
        {"../up.htm", "file:\\\\E:\\docs\\..\\up.htm"},
        {"/root.htm", "file:\\\\E:\\root.htm"},
        {"http://example.org/x", "http://example.org/x"},
        {"mailto:a@b.c", "mailto:a@b.c"},
        {"#top", ""},
        {"", ""},
        {"%E5%85%89.htm", "file:\\\\E:\\docs\\光.htm"},
        {"50% off.htm", "file:\\\\E:\\docs\\50% off.htm"},
        {"100%2525 %zz.htm", "file:\\\\E:\\docs\\100%25 %zz.htm"},
    };
    for (const auto& [href, target] : cases) EXPECT_EQ(gui::linkTarget(page, href), target) << href;
}

// The engine's addresses as Qt hands them over: decoded once, and Qt's own
// rewrite of an address holding a "%" that starts no escape undone.
TEST(PageText, EngineAddressPaths) {
    // Each address is decoded a single time, so "/C:/a%2520b" yields "/C:/a%20b" rather than
    // "/C:/a b". A "%25" that ends the address still becomes "%".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/C:/w/%E7%85%A7%20%E7%89%87/x", "/C:/w/照 片/x"},
        {"/C:/w/100%2525%20&%2050%20off/x", "/C:/w/100%25 & 50 off/x"},
        // Qt's form of "/C:/w/100%2525%20&%2050%%20off/x".
        {"/C:/w/100%252525%2520&%252050%25%2520off/x", "/C:/w/100%25 & 50% off/x"},
        {"/C:/a%2520b", "/C:/a%20b"},
        {"/C:/100%25", "/C:/100%"},
        {"/C:/%zz", "/C:/%zz"},
        {"", ""},
    };
    for (const auto& [encoded, path] : cases)
        EXPECT_EQ(gui::engineAddressPath(encoded), path) << encoded;
}

TEST(PageText, DocumentKindsByExtension) {
    using gui::DocumentKind;
    struct Case {
        const char* path;
        DocumentKind kind;
    };
    // Names without an extension, even when a folder has a dot, count as Text. The .hhc and .hhk
    // sitemaps are Text in either case. Document, slide, sound and archive types fall to Note.
    for (const Case& c : {
             Case{"E:\\a.HTM", DocumentKind::Page},
             Case{"E:\\a.shtml", DocumentKind::Page},
             Case{"E:\\a.JPG", DocumentKind::Picture},
             Case{"E:\\a.gif", DocumentKind::Picture},
             Case{"E:\\a.txt", DocumentKind::Text},
             Case{"E:\\a.xml", DocumentKind::Text},
             Case{"E:\\x.y\\README", DocumentKind::Text},
             Case{"E:\\disc\\zelbrinleft1.hhc", DocumentKind::Text},
             Case{"E:\\disc\\zelbrinleft1.HHK", DocumentKind::Text},
             Case{"E:\\a.doc", DocumentKind::Note},
             Case{"E:\\a.ppt", DocumentKind::Note},
             Case{"E:\\a.wav", DocumentKind::Note},
             Case{"E:\\a.zip", DocumentKind::Note},
         })
        EXPECT_EQ(gui::documentKind(c.path), c.kind) << c.path;
}

TEST(PageText, ScriptsReadOnlyTheSitemapsBesideTheirPage) {
    const std::string page = "C:\\zelbrin\\webhtml\\d\\zelbrindefault.html";
    EXPECT_TRUE(gui::scriptMayRead(page, "C:\\zelbrin\\webhtml\\d\\zelbrinleft1.hhc"));
    EXPECT_TRUE(gui::scriptMayRead(page, "C:\\zelbrin\\webhtml\\d\\zelbrinleft1.HHK"));
    // Each path is refused here: a sitemap in a subfolder or the parent folder, a bare name, a
    // folder, or an empty path. An empty page path also refuses every sitemap.
    for (const char* other :
         {"C:\\zelbrin\\webhtml\\d\\secret.txt", "C:\\zelbrin\\webhtml\\d\\sub\\zelbrinleft1.hhc",
          "C:\\zelbrin\\webhtml\\zelbrinleft1.hhc", "C:\\zelbrin\\webhtml\\d", "zelbrinleft1.hhc",
          ""})
        EXPECT_FALSE(gui::scriptMayRead(page, other)) << other;
    EXPECT_FALSE(gui::scriptMayRead("", "C:\\d\\zelbrinleft1.hhc"));
}

TEST(PageText, AFolderListingLinksFoldersFirstWithEscapedNames) {
    // Folders are passed after files yet must be listed first. A folder's link ends in "/" and its
    // shown name ends in "\".
    const std::string page =
        gui::folderListingPage("E:\\docs", {{"b <c> #1.txt", false}, {"子 目录", true}});
    EXPECT_NE(page.find("<title>E:\\docs\\</title>"), std::string::npos) << page;
    const std::size_t folder = page.find("<a href=\"子 目录/\">子 目录\\</a>");
    // In the link only "#" is escaped, as %23, and "<" and ">" stay raw. The shown name escapes
    // "<" and ">" as entities and keeps "#".
    const std::size_t file = page.find("<a href=\"b <c> %231.txt\">b &lt;c&gt; #1.txt</a>");
    EXPECT_NE(folder, std::string::npos) << page;
    EXPECT_NE(file, std::string::npos) << page;
    EXPECT_LT(folder, file);
}

TEST(Icons, EveryKeyOfTheImageListHasItsOwnPicture) {
    guitest::GuiMachine m;
    const platform::ImageList& images = m.form.ImageList1;
    std::set<QByteArray> pictures;
    int drawn = 0;
    // Keys are numbered from 1 through count() inclusive.
    for (int i = 1; i <= images.count(); ++i) {
        const std::string key = images.key(i);
        if (key.empty()) continue;  // the picture no command uses
        EXPECT_TRUE(gui::hasIcon(key)) << key;
        const QImage img = gui::iconPixmap(key, 16).toImage();
        ASSERT_EQ(img.size(), QSize(16, 16));
        // Every picture's raw pixel bytes go into a set. Equal bytes collapse into one entry, so a
        // set smaller than drawn means two keys share a picture.
        pictures.insert(
            QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        ++drawn;
    }
    // 111 keys in the list carry a name.
    EXPECT_EQ(drawn, 111);
    EXPECT_EQ(static_cast<int>(pictures.size()), drawn);  // no two alike
    EXPECT_FALSE(gui::icon("txt").isNull());
}

}  // namespace
