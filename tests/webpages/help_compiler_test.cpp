// A disc's generated pages and sitemaps handed to a real HTML Help compiler
// (Free Pascal's chmcmd): every Local value of both sitemaps and every link
// of the pages names a file the compiler finds and takes into the help file,
// for names with Chinese letters, spaces, "&", "%" and plain ASCII. (A name
// with "#" or "?", or "%" before two hex digits, is one the compiler cannot
// reach in any spelling; page_browser_test.cpp checks those in a browser.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "web_steps.h"

using namespace web_test;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Help = "[040]Help";
const std::vector<std::string_view> HelpIndex = {
    "E:\\|照 片",
    "E:\\|R&D",
    "E:\\|50% off",
    "E:\\|plain",
    "E:\\top.txt[3]",
    "E:\\Read Me.txt[3]",
    "E:\\照 片\\图 &片.png[5]",
    "E:\\照 片\\|深 层",
    "E:\\照 片\\深 层\\说明 1.txt[2]",
    "E:\\R&D\\q&a %1.txt[3]",
    "E:\\50% off\\a%zb c.txt[1]",
    "E:\\plain\\x.txt[1]",
};
const std::vector<std::string_view> Folders = {"照 片", "照 片\\深 层", "R&D", "50% off", "plain"};

// Names below the disc's page folder, "/" between names, as the help file
// lists them (after a leading "/").
using Names = std::set<std::string>;

class PagesInHelpCompiler : public WebPages {
  protected:
    void prepare() override {
        h.write(indexPath(Help), lines(HelpIndex));
        extraCatalogue = "#[040]Help#40#帮#\r\n";
    }
    fs::path disc() { return h.nativePath("C:\\zelbrin\\webhtml\\[040]Help"); }

    // Every folder's page with its download copies, then both sitemaps.
    void generateAll() {
        for (std::string_view line : HelpIndex)
            if (line.find('|') == std::string_view::npos)
                h.write(line.substr(0, line.find('[')), "bytes");
        h.ui.answerMsgBox(platform::MsgOK);
        f().htmlcopyall.userClick();
        f().CreateHtmlTrue.userClick();
        const std::string root = std::string(Help) + "\\E:";
        clickDiscList({Help, root});
        for (std::string_view below : Folders) clickDiscList({root + "\\" + std::string(below)});
        clickDiscList({Help});
        popup("createhtmlcontent");
        popup("createhtmlindex");
        ASSERT_EQ(h.ui.messages().size(), 1u) << "a page, copy or sitemap failed";
    }

    // A copy of the disc's page folder in UTF-8, the encoding of this disk's
    // names, which the compiler reads as bytes: pages and sitemaps converted
    // from code page 936; with stubs, each page a page without links, so
    // only a sitemap can lead to it.
    fs::path stage(const std::string& name, bool stubs) {
        const fs::path to = h.nativePath("C:\\chm\\" + name);
        fs::remove_all(to);
        fs::create_directories(to);
        for (const auto& e : fs::recursive_directory_iterator(disc())) {
            const fs::path target = to / fs::relative(e.path(), disc());
            if (e.is_directory()) {
                fs::create_directories(target);
                continue;
            }
            const std::string ext = e.path().extension().string();
            std::ifstream in(e.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            if (ext == ".html" || ext == ".hhc" || ext == ".hhk")
                bytes = platform::text::fromCp936(bytes);
            if (stubs && e.path().filename() == "ZelbrinIndex.html") bytes = "<html></html>";
            std::ofstream(target, std::ios::binary) << bytes;
        }
        return to;
    }

    // Compiles the project lines in folder and lists the help file.
    static Names compile(const fs::path& folder, const std::string& options,
                         const std::string& files) {
        std::ofstream(folder / "t.hhp", std::ios::binary)
            << "[OPTIONS]\r\nCompiled file=t.chm\r\nTitle=t\r\n"
            << options << "\r\n[FILES]\r\n"
            << files;
        const std::string log = run("cd '" + folder.string() + "' && chmcmd t.hhp 2>&1");
        EXPECT_TRUE(fs::is_regular_file(folder / "t.chm")) << log;
        Names names;
        const std::string listing =
            run("chmls -n -p list '" + (folder / "t.chm").string() + "' 2>/dev/null");
        for (const std::string& line : platform::text::split(listing, "\n"))
            if (line.size() > 1 && line.front() == '/' && line.back() != '/')
                names.insert(line.substr(1));
        return names;
    }
};

// The Local values of a sitemap's entries, "\" as "/".
Names locals(const fs::path& sitemap) {
    std::ifstream in(sitemap, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    Names out;
    const std::string_view key = "<param name=\"Local\" value=\"";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        at += key.size();
        std::string local = text.substr(at, text.find('"', at) - at);
        std::replace(local.begin(), local.end(), '\\', '/');
        out.insert(local);
    }
    return out;
}

TEST_F(PagesInHelpCompiler, EveryLocalEntryAndEveryCopyIsInTheHelpFile) {
    if (!installed("chmcmd") || !installed("chmls"))
        GTEST_SKIP() << "chmcmd is not installed (Debian package fp-utils)";
    generateAll();

    Names pages = {"ZelbrinIndex.html"};
    for (std::string_view folder : Folders) {
        std::string path(folder);
        std::replace(path.begin(), path.end(), '\\', '/');
        pages.insert(path + "/ZelbrinIndex.html");
    }
    const Names copies = {"top.txt",
                          "Read Me.txt",
                          "照 片/图 &片.png",
                          "R&D/q&a %1.txt",
                          "照 片/深 层/说明 1.txt",
                          "50% off/a%zb c.txt",
                          "plain/x.txt"};

    // Each sitemap alone, the pages without links: its every Local value
    // names a page the compiler took in, and every folder has its entry.
    for (const char* sitemap : {"zelbrinleft1.hhc", "zelbrinleft1.hhk"}) {
        SCOPED_TRACE(sitemap);
        const fs::path folder = stage(sitemap, true);
        const Names entries = locals(folder / sitemap);
        const bool contents = std::string_view(sitemap).ends_with(".hhc");
        Names expected = pages;
        if (!contents) expected.erase("ZelbrinIndex.html");
        EXPECT_EQ(entries, expected);
        const Names inside =
            compile(folder, std::string(contents ? "Contents" : "Index") + " file=" + sitemap, "");
        for (const std::string& local : entries) EXPECT_TRUE(inside.contains(local)) << local;
    }

    // The pages from the disc's first page on: every page and every download
    // copy is reached through the pages' links.
    const fs::path folder = stage("pages", false);
    for (const std::string& copy : copies) ASSERT_TRUE(fs::is_regular_file(folder / copy)) << copy;
    const Names inside =
        compile(folder, "Default topic=ZelbrinIndex.html\r\n", "ZelbrinIndex.html\r\n");
    for (const Names* wanted : {static_cast<const Names*>(&pages), &copies})
        for (const std::string& name : *wanted) EXPECT_TRUE(inside.contains(name)) << name;
}

}  // namespace
