// The stored files of mirror copies: the copied size, the mirror paths and
// the copy run's pass over an index text.
#include "copies/mirror_files.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using copies::MirrorRecord;

TEST(CopiedSize, Read) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {" 805\r\n", 805}, {"805", 805},     {"  12  \r\n", 12}, {"", 0},      {"abc", 0},
        {"-5\r\n", -5},    {" 3000x", 3000}, {"1.5", 1.5},       {"1e999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(copies::readCopiedSize(c.text), c.value) << c.text;
}

// A non-negative size is written after one space and a negative one after its minus sign, and
// every text ends with CR LF; -0.0 is written as " 0", the same as zero.
TEST(CopiedSize, Text) {
    EXPECT_EQ(copies::copiedSizeText(805), " 805\r\n");
    EXPECT_EQ(copies::copiedSizeText(0), " 0\r\n");
    EXPECT_EQ(copies::copiedSizeText(-0.0), " 0\r\n");
    EXPECT_EQ(copies::copiedSizeText(-5), "-5\r\n");
    EXPECT_EQ(copies::copiedSizeText(1.5), " 1.5\r\n");
    // Plain decimal also for totals a double holds only with an exponent.
    EXPECT_EQ(copies::copiedSizeText(12345678901234567.0), " 12345678901234568\r\n");
    EXPECT_EQ(copies::copiedSizeText(1e20), " 100000000000000000000\r\n");
    // Each written text reads back as the value it came from, including 2^32 and 1e20, whose
    // digits exceed what a 32-bit integer holds.
    for (double v : {0.0, 805.0, 3000.0, 4294967296.0, 1e20, -7.0})
        EXPECT_EQ(copies::readCopiedSize(copies::copiedSizeText(v)), v);
}

// Dots are allowed in a plain name, except for a name that is exactly "." or "..". Empty names,
// separators of either kind and a drive colon are refused.
TEST(MirrorPaths, PlainNamesAndPaths) {
    for (const char* name : {"a", "a.jpg", "[003]Photos", "a b", "...", ".x", "照片"})
        EXPECT_TRUE(copies::isPlainName(name)) << name;
    for (const char* name : {"", ".", "..", "a\\b", "a/b", "c:x"})
        EXPECT_FALSE(copies::isPlainName(name)) << name;

    // A plain absolute path is a letter drive, a colon and a backslash. Only the bare root may end
    // with a backslash. Empty, "." and ".." segments, forward slashes and paths without a drive
    // are refused.
    for (const char* path : {"d:\\", "D:\\zelbrin", "d:\\zelbrin\\[003]Photos\\docs\\a.jpg"})
        EXPECT_TRUE(copies::isPlainAbsolutePath(path)) << path;
    for (const char* path :
         {"", "d:", "zelbrin\\a", "\\zelbrin\\a", "d:zelbrin", "1:\\a", "d:\\zelbrin\\", "d:\\\\a",
          "d:\\a\\..\\b", "d:\\a\\.\\b", "d:\\..", "d:\\a/..\\b", "/home/u/a"})
        EXPECT_FALSE(copies::isPlainAbsolutePath(path)) << path;
}

// Only one trailing backslash is taken off, so "x\\\\" becomes "x\\". A drive root keeps its
// backslash, and empty text stays empty.
TEST(MirrorPaths, TrimTarget) {
    EXPECT_EQ(copies::trimTargetFolder("d:\\zelbrin\\x\\"), "d:\\zelbrin\\x");
    EXPECT_EQ(copies::trimTargetFolder("d:\\zelbrin\\x"), "d:\\zelbrin\\x");
    EXPECT_EQ(copies::trimTargetFolder("d:\\zelbrin\\x\\\\"), "d:\\zelbrin\\x\\");
    EXPECT_EQ(copies::trimTargetFolder("d:\\"), "d:\\");
    EXPECT_EQ(copies::trimTargetFolder(""), "");
}

// Target, folder and name are joined with single backslashes. An empty folder adds nothing, and a
// root target such as "d:\\" is not given a second backslash.
TEST(MirrorPaths, CopyPath) {
    EXPECT_EQ(copies::mirrorCopyPath("d:\\z\\P", "docs\\img", "a.jpg"),
              "d:\\z\\P\\docs\\img\\a.jpg");
    EXPECT_EQ(copies::mirrorCopyPath("d:\\z\\P", "", "c.txt"), "d:\\z\\P\\c.txt");
    EXPECT_EQ(copies::mirrorCopyPath("d:\\", "docs", "a.jpg"), "d:\\docs\\a.jpg");
    // Names from an index that would leave the target.
    EXPECT_FALSE(copies::mirrorCopyPath("d:\\z\\P", "..\\..", "x"));
    EXPECT_FALSE(copies::mirrorCopyPath("d:\\z\\P", "docs\\.", "x"));
    EXPECT_FALSE(copies::mirrorCopyPath("d:\\z\\P", "docs\\\\img", "x"));
    EXPECT_FALSE(copies::mirrorCopyPath("d:\\z\\P", "docs", ".."));
    // An empty name is refused even when the folder is plain.
    EXPECT_FALSE(copies::mirrorCopyPath("d:\\z\\P", "docs", ""));
    EXPECT_FALSE(copies::mirrorCopyPath("d:\\z\\P", "", "a/../../x"));
}

// In these cases a mirror path is accepted when it is absolute and ends, letter case aside, with
// the index path after its drive, starting at a segment boundary. So "xdocs" does not match
// "docs", and an index of only "E:\\" matches nothing.
TEST(MirrorPaths, Accepted) {
    struct Case {
        const char* mirror;
        const char* index;
        bool accepted;
    } cases[] = {
        {"d:\\zelbrin\\[003]Photos\\docs\\img\\a.jpg", "E:\\docs\\img\\a.jpg", true},
        {"D:\\ZELBRIN\\P\\DOCS\\A.JPG", "e:\\docs\\a.jpg", true},
        {"d:\\P\\c.txt", "E:\\c.txt", true},
        {"d:\\docs\\a.jpg", "E:\\docs\\a.jpg", true},  // copied to a drive root
        // Elsewhere: another file, a climbing path, a relative path, a longer name.
        {"d:\\P\\docs\\b.jpg", "E:\\docs\\a.jpg", false},
        {"d:\\P\\..\\..\\docs\\a.jpg", "E:\\docs\\a.jpg", false},
        {"P\\docs\\a.jpg", "E:\\docs\\a.jpg", false},
        {"d:\\P\\xdocs\\a.jpg", "E:\\docs\\a.jpg", false},
        {"d:\\P\\docs\\a.jpg.bak", "E:\\docs\\a.jpg", false},
        {"d:\\P\\docs\\a.jpg", "E:\\", false},
        {"c:\\.bashrc", "E:\\docs\\a.jpg", false},
        {"", "E:\\a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(copies::mirrorPathAccepted(c.mirror, c.index), c.accepted) << c.mirror;
}

// A line counts once however many ($) marks it has. Folder lines ("|") and unmarked lines are
// skipped, and LF ends or an unended last line work too. Offsets exclude the line end: the folder
// line takes 11 bytes, so lines[0] spans 11 to 31.
TEST(MirrorRun, MarkedLinesOncePerLineInFileOrder) {
    const std::string text =
        "E:\\|docs@\r\n"
        "E:\\a.txt[1]($)($)($)\r\n"
        "E:\\b.txt[2]\r\n"
        "E:\\docs\\c.txt[3]($)\n"
        "E:\\d.txt[4]($)";
    const std::vector<copies::MarkedLine> lines = copies::markedLines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(text.substr(lines[0].begin, lines[0].end - lines[0].begin), "E:\\a.txt[1]($)($)($)");
    EXPECT_EQ(text.substr(lines[1].begin, lines[1].end - lines[1].begin), "E:\\docs\\c.txt[3]($)");
    EXPECT_EQ(text.substr(lines[2].begin, lines[2].end - lines[2].begin), "E:\\d.txt[4]($)");
    // Text with no marked line, or no text at all, gives no lines.
    EXPECT_TRUE(copies::markedLines("E:\\a[1]\r\n").empty());
    EXPECT_TRUE(copies::markedLines("").empty());
}

TEST(MirrorRun, SuffixesGoOnTheirOwnLines) {
    // The same name stands earlier inside a longer name: the suffix still goes
    // on the line that was visited.
    const std::string text =
        "E:\\a.txt.bak[1]($)\r\n"
        "E:\\a.txt[2]($)\r\n"
        "E:\\b.txt[3]($)";
    const std::vector<copies::MarkedLine> lines = copies::markedLines(text);
    ASSERT_EQ(lines.size(), 3u);
    // Each record's offset is a line end as markedLines gave it for the unchanged text, and its
    // path goes there inside braces. The .bak line stays as it was.
    EXPECT_EQ(copies::addMirrorSuffixes(text, {MirrorRecord{lines[1].end, "d:\\t\\a.txt"},
                                               MirrorRecord{lines[2].end, "d:\\t\\b.txt"}}),
              "E:\\a.txt.bak[1]($)\r\n"
              "E:\\a.txt[2]($){d:\\t\\a.txt}\r\n"
              "E:\\b.txt[3]($){d:\\t\\b.txt}");
    // With no records the text comes back byte for byte.
    EXPECT_EQ(copies::addMirrorSuffixes(text, {}), text);
}

}  // namespace
