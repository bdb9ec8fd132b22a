/*
 * Checks the catalogue's text functions, which work on the whole catalogue as one string of
 * "\r\n"-ended lines. A "|" line opens a top category, an "@" line opens a sub-category of the top
 * category above it, and a "#name#number#remark&&date#" line is a disc filed under the nearest
 * categories above it. Paths name a sub-category as "top\\sub", and found lines are reported as
 * the byte offset of their start. One test reads and writes the text through ini.ini, which is
 * stored in CP936.
 */
#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "platform/error.h"
#include "platform/files/files_fixture.h"
#include "platform/text/text.h"
#include "support/error_of.h"

namespace catalogue {
namespace {

// The example catalogue: two discs under 音乐, one under its sub-category 外国,
// and a second top-level category without discs.
const std::string kExample =
    "|音乐\r\n"
    "#[002]流行#2#演唱会&&2004-5-1#\r\n"
    "#[001]古典#1#巴赫&&2004-4-2#\r\n"
    "@外国\r\n"
    "#mp3_hard#3#硬盘上的音乐&&2004-6-9#\r\n"
    "|软件\r\n";

// The first character decides the kind, and the name is what follows it. A disc's name stops at
// the next "#" or at the end, as "#abc" shows. A line without a mark, even an empty one, is Other
// with no name.
TEST(CatalogueFileTest, LineKindsAndNames) {
    struct Case {
        const char* line;
        CatalogueLineKind kind;
        const char* name;
    };
    const Case cases[] = {
        {"|音乐", CatalogueLineKind::CategoryLine, "音乐"},
        {"@外国", CatalogueLineKind::SubCategoryLine, "外国"},
        {"#[002]流行#2#演唱会&&2004-5-1#", CatalogueLineKind::DiscLine, "[002]流行"},
        {"#abc", CatalogueLineKind::DiscLine, "abc"},
        {"音乐", CatalogueLineKind::Other, ""},
        {"", CatalogueLineKind::Other, ""},
    };
    for (const auto& c : cases) {
        const auto e = parseCatalogueLine(c.line);
        EXPECT_EQ(e.kind, c.kind) << c.line;
        EXPECT_EQ(e.name, c.name) << c.line;
    }
}

// The last field holds the remark and date joined by "&&", and formatDiscLine rebuilds the exact
// line from the four parts; a line that is not a disc gives an empty result.
TEST(CatalogueFileTest, DiscLineFields) {
    const auto d = parseDiscLine("#mp3_hard#3#硬盘上的音乐&&2004-6-9#");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "mp3_hard");
    EXPECT_EQ(d->number, "3");
    EXPECT_EQ(d->remark, "硬盘上的音乐");
    EXPECT_EQ(d->date, "2004-6-9");
    EXPECT_EQ(formatDiscLine(*d), "#mp3_hard#3#硬盘上的音乐&&2004-6-9#");

    const auto noDate = parseDiscLine("#x#1#just a remark#");
    EXPECT_EQ(noDate->remark, "just a remark");
    EXPECT_EQ(noDate->date, "");
    // Only the first "&&" splits.
    EXPECT_EQ(parseDiscLine("#x#1#a&&b&&c#")->date, "b&&c");
    EXPECT_FALSE(parseDiscLine("|x"));
}

// A single "&" is refused only at the remark's end and the date's start, where it would merge with
// the separator: remark "r&" and date "d" give "r&&&d", which reads back as remark "r" and date
// "&d". Empty fields pass. The last three cases show that the fault kind is tried before the
// field, so a "#" in the date beats "&&" in the name.
TEST(CatalogueFileTest, DiscLineProblemNamesTheFirstFaultAndItsField) {
    struct Case {
        DiscLine disc;
        std::optional<DiscLineProblem> problem;
    };
    using F = DiscLineFault;
    using D = DiscField;
    const Case cases[] = {
        {{"[001]DATA", "1", "演唱会 | @", "2004-5-1"}, std::nullopt},
        {{"a&b", "1&", "&r", "d&"}, std::nullopt},  // a single "&" away from the separator
        {{"", "", "", ""}, std::nullopt},
        {{"a&&b", "1", "r", "d"}, DiscLineProblem{D::Name, F::DoubleAmpersand}},
        {{"a", "1&&", "r", "d"}, DiscLineProblem{D::Number, F::DoubleAmpersand}},
        {{"a", "1", "r&&x", "d"}, DiscLineProblem{D::Remark, F::DoubleAmpersand}},
        {{"a", "1", "r", "2004&&5"}, DiscLineProblem{D::Date, F::DoubleAmpersand}},
        {{"a", "1", "r&", "d"}, DiscLineProblem{D::Remark, F::AmpersandAtEdge}},
        {{"a", "1", "r", "&d"}, DiscLineProblem{D::Date, F::AmpersandAtEdge}},
        {{"a&", "&1", "r", "d"}, std::nullopt},  // only where remark and date meet
        {{"a#", "1", "r", "d"}, DiscLineProblem{D::Name, F::Hash}},
        {{"a", "1", "r", "d#"}, DiscLineProblem{D::Date, F::Hash}},
        {{"a", "1", "live\r\n|evil", "d"}, DiscLineProblem{D::Remark, F::LineBreak}},
        {{"a", "1\r", "r", "d"}, DiscLineProblem{D::Number, F::LineBreak}},
        {{"a", "1", "r", "\n"}, DiscLineProblem{D::Date, F::LineBreak}},
        // Faults are taken in order "#", line break, "&&", "&" at the edge.
        {{"a&&b", "1", "r\n", "d#"}, DiscLineProblem{D::Date, F::Hash}},
        {{"a&&b", "1", "r&", "\n"}, DiscLineProblem{D::Date, F::LineBreak}},
        {{"a", "1", "r&", "d&&"}, DiscLineProblem{D::Date, F::DoubleAmpersand}},
    };
    for (const auto& c : cases) {
        const std::string shown =
            c.disc.name + "|" + c.disc.number + "|" + c.disc.remark + "|" + c.disc.date;
        const auto p = discLineProblem(c.disc);
        ASSERT_EQ(p.has_value(), c.problem.has_value()) << shown;
        if (!p) continue;
        EXPECT_EQ(p->field, c.problem->field) << shown;
        EXPECT_EQ(p->fault, c.problem->fault) << shown;
        // The line is never built: error 5 with the fault's message.
        try {
            formatDiscLine(c.disc);
            ADD_FAILURE() << "formatted " << shown;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::err::InvalidCall) << shown;
            EXPECT_EQ(e.description(), discLineFaultText(c.problem->fault)) << shown;
        }
    }
}

// Fields drawn from the characters that mean something in the catalogue:
// every accepted disc comes back whole from its line, also when the line is
// filed in a catalogue text, and every refused one raises 5.
TEST(CatalogueFileTest, EveryAcceptedDiscLineReadsBackAsWritten) {
    // "&" is listed twice, so it is drawn twice as often as the other pieces, which makes "&&" and
    // edge ampersands frequent.
    const char* const pieces[] = {"a", "7", "#", "&",  "&",  "\r", "\n",
                                  "|", "@", " ", "音", "乐", "[",  "]"};
    // The fixed seed gives the same 20000 discs on every run, so a failing case repeats.
    std::mt19937 random(20240506);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), length(0, 4);
    const auto field = [&] {
        std::string s;
        for (std::size_t n = length(random); n > 0; --n) s += pieces[piece(random)];
        return s;
    };
    int accepted = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        const DiscLine disc{field(), field(), field(), field()};
        const std::string shown =
            disc.name + "|" + disc.number + "|" + disc.remark + "|" + disc.date;
        if (discLineProblem(disc)) {
            ++refused;
            EXPECT_EQ(testsupport::errorOf([&] { formatDiscLine(disc); }),
                      platform::err::InvalidCall)
                << shown;
            continue;
        }
        ++accepted;
        // Each accepted disc must survive three trips: parsed back from its own line, rebuilt from
        // the joined remark-and-date field, and found by name after being filed under "|类". A line
        // count of 2 there shows its fields added no line break.
        const std::string line = formatDiscLine(disc);
        ASSERT_EQ(parseDiscLine(line), disc) << shown;
        ASSERT_EQ(discLineOf(disc.name, disc.number, formatRemarkAndDate(disc.remark, disc.date)),
                  disc)
            << shown;
        const std::string text = *InsertDiscLine("|类\r\n", "类", line);
        ASSERT_EQ(platform::text::splitLines(text).size(), 2u) << shown;
        const auto back = ReadDiscFields(text, disc.name);
        ASSERT_TRUE(back) << shown;
        EXPECT_EQ(static_cast<const DiscLine&>(*back), disc) << shown;
        EXPECT_EQ(back->categoryPath, "类") << shown;
    }
    // Both outcomes are well represented.
    EXPECT_GT(accepted, 2000);
    EXPECT_GT(refused, 2000);
}

// A lone "\n" or "\r" becomes "\r\n", and a last line without an end gets one. An existing "\r\n"
// is not doubled, and empty text stays empty.
TEST(CatalogueFileTest, NormaliseLineEnds) {
    EXPECT_EQ(normaliseLineEnds(""), "");
    EXPECT_EQ(normaliseLineEnds("|a"), "|a\r\n");
    EXPECT_EQ(normaliseLineEnds("|a\n#b#\r\n@c\r"), "|a\r\n#b#\r\n@c\r\n");
    EXPECT_EQ(normaliseLineEnds("|a\r\n"), "|a\r\n");
}

TEST(CatalogueFileTest, FindCategoryLineMatchesWholeLinesOnly) {
    // Lines start at 0, 6, 10 and 14. A top-level name must fill its whole line and may itself
    // hold "@", and "A\\B" reports the offset of the "@b" line under "|A".
    const std::string text = "|a@b\r\n|A\r\n@b\r\n|x\r\n";
    EXPECT_EQ(FindCategoryLine(text, "a"), 6u);      // not the "|a" inside "|a@b"
    EXPECT_EQ(FindCategoryLine(text, "A\\B"), 10u);  // "@b" as its own line, any case
    EXPECT_EQ(FindCategoryLine(text, "a@b"), 0u);
    EXPECT_FALSE(FindCategoryLine(text, "b"));  // "@b" is a sub-category, not "|b"
    EXPECT_FALSE(FindCategoryLine(text, "x\\y"));
    EXPECT_FALSE(FindCategoryLine("|ab\r\n", "a"));
}

// Under a top category the disc goes straight below the "|" line, ahead of older discs and
// sub-categories; under a sub-category it goes straight below the "@" line. The path matches in
// any case, and an unknown path gives no text.
TEST(CatalogueFileTest, InsertDiscLineFilesTheNewestFirst) {
    struct Case {
        const char* name;
        std::string text;
        const char* path;
        std::string expected;
    };
    const Case cases[] = {
        {"under a category that has sub-categories: above the first sub-category",
         "|音乐\r\n@外国\r\n", "音乐", "|音乐\r\n#n#1#r&&d#\r\n@外国\r\n"},
        {"under a sub-category on the last line: the new last line", "|音乐\r\n@外国\r\n",
         "音乐\\外国", "|音乐\r\n@外国\r\n#n#1#r&&d#\r\n"},
        {"second disc of a category stands above the first", "|a\r\n#old#1#r&&d#\r\n", "A",
         "|a\r\n#n#1#r&&d#\r\n#old#1#r&&d#\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InsertDiscLine(c.text, c.path, "#n#1#r&&d#"), c.expected) << c.name;
    }
    EXPECT_FALSE(InsertDiscLine("|a\r\n", "b", "#n#1#r&&d#"));
}

TEST(CatalogueFileTest, FindDiscLineAtLineStartsOnly) {
    // Lines start at 0, 4, 16 and 28. Only the field right after the leading "#" is compared, so
    // "5" finds the disc named 5, not the one numbered 5.
    const std::string text = "|a\r\n#x#5#r&&d#\r\n#5#1#r&&d#\r\n#ABC#2#r&&d#\r\n";
    EXPECT_EQ(FindDiscLine(text, "5"), 16u);  // not the disc numbered 5
    EXPECT_EQ(FindDiscLine(text, "abc"), 28u);
    EXPECT_FALSE(FindDiscLine(text, "r&&d"));
    EXPECT_FALSE(FindDiscLine(text, "a"));
}

// The path joins the nearest "|" line above the disc with any "@" line between them, so "e" and
// "f" get "软件\\子". Marks count only at a line's start, and a disc with nothing above gets an empty
// path.
TEST(CatalogueFileTest, ReadDiscFieldsTakesTheCategoryFromAbove) {
    struct Case {
        const char* disc;
        const char* path;
        const char* remark;
    };
    const std::string text = kExample + "@子\r\n#e#9#mail me@x.com |here&&#\r\n#f#9#&&#\r\n";
    const Case cases[] = {
        {"[002]流行", "音乐", "演唱会"},
        {"[001]古典", "音乐", "巴赫"},
        {"mp3_hard", "音乐\\外国", "硬盘上的音乐"},
        {"e", "软件\\子", "mail me@x.com |here"},  // "|" and "@" in a remark change nothing
        {"f", "软件\\子", ""},
    };
    for (const auto& c : cases) {
        const auto f = ReadDiscFields(text, c.disc);
        ASSERT_TRUE(f) << c.disc;
        EXPECT_EQ(f->categoryPath, c.path) << c.disc;
        EXPECT_EQ(f->remark, c.remark) << c.disc;
    }
    const auto first = ReadDiscFields(text, "[002]流行");
    EXPECT_EQ(first->number, "2");
    EXPECT_EQ(first->date, "2004-5-1");
    EXPECT_FALSE(ReadDiscFields(text, "none"));
    EXPECT_EQ(ReadDiscFields("#lost#1#r&&d#\r\n", "lost")->categoryPath, "");
}

// The name matches in any case, and the line goes together with its "\r\n". A last line without an
// end is cut back to the previous line end.
TEST(CatalogueFileTest, RemoveDiscLineCutsTheWholeLine) {
    EXPECT_EQ(RemoveDiscLine(kExample, "MP3_HARD"),
              "|音乐\r\n#[002]流行#2#演唱会&&2004-5-1#\r\n#[001]古典#1#巴赫&&2004-4-2#\r\n@"
              "外国\r\n|软件\r\n");
    EXPECT_EQ(RemoveDiscLine("|a\r\n#x#1#r&&d#\r\n", "x"), "|a\r\n");
    EXPECT_EQ(RemoveDiscLine("|a\r\n#x#1#r&&d#", "x"), "|a\r\n");  // a last line without its end
    EXPECT_FALSE(RemoveDiscLine(kExample, "外国"));
}

// A name is taken when it is the whole name of a disc (in any case), a category or a sub-category.
// Part of a name, a number or a remark is not.
TEST(CatalogueFileTest, CatalogueNameTaken) {
    struct Case {
        const char* name;
        bool taken;
    };
    const std::string text = kExample + "|a@b\r\n";
    const Case cases[] = {
        {"[001]古典", true}, {"MP3_hard", true}, {"音乐", true}, {"外国", true}, {"软件", true},
        {"a@b", true},       {"b", false},       {"音", false},  {"2", false},   {"巴赫", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CatalogueNameTaken(text, c.name), c.taken) << c.name;
}

class CatalogueFileIoTest : public files_test::FilesTest {};

// catalogueFilePath appends "\\ini.ini". If the folder has no file, reading gives empty text. A
// CP936 file is read with its line ends made "\r\n", and writing stores CP936 again.
TEST_F(CatalogueFileIoTest, AMissingFileReadsEmptyAndLineEndsAreMadeWhole) {
    const std::string path = catalogueFilePath("C:\\zelbrin");
    EXPECT_EQ(path, "C:\\zelbrin\\ini.ini");
    std::filesystem::create_directories(c() + "/zelbrin");
    EXPECT_EQ(readCatalogueText(path), "");

    files_test::writeBytes(c() + "/zelbrin/ini.ini", platform::text::toCp936("|音乐\n#a#1#r&&d#"));
    const std::string text = readCatalogueText(path);
    EXPECT_EQ(text, "|音乐\r\n#a#1#r&&d#\r\n");

    writeCatalogueText(path, *InsertDiscLine(text, "音乐", "#b#2#&&#"));
    EXPECT_EQ(files_test::readBytes(c() + "/zelbrin/ini.ini"),
              platform::text::toCp936("|音乐\r\n#b#2#&&#\r\n#a#1#r&&d#\r\n"));
}

// ---- a disc given a new name ----

TEST(RenameNoteKeys, OnlyTheKeysOfTheDiscChange) {
    const std::string text =
        "@##note##@abc\\E:\\a.txt==see abc\\E:\\a.txt\r\n"
        "@##note##@abcd\\E:\\b.txt==b\r\n"
        "@##note##@ABC\\E:\\c.txt==c\r\n"
        "@##exam##@abc\\E:\\d.txt==d\r\n"
        "@##note##@abc\\E:\\e.txt==two\r\nlines\r\n";
    // Only keys that begin with the marker, then the exact name and "\\", change. So "abcd",
    // "ABC", the "@##exam##@" key, a value mentioning abc and a continuation line all stay.
    EXPECT_EQ(renameNoteKeys(text, "@##note##@", "abc", "新"),
              "@##note##@新\\E:\\a.txt==see abc\\E:\\a.txt\r\n"
              "@##note##@abcd\\E:\\b.txt==b\r\n"
              "@##note##@ABC\\E:\\c.txt==c\r\n"
              "@##exam##@abc\\E:\\d.txt==d\r\n"
              "@##note##@新\\E:\\e.txt==two\r\nlines\r\n");
    EXPECT_EQ(renameNoteKeys("", "@##note##@", "abc", "新"), "");
}

// ---- deleting categories ----

TEST(CatalogueFileTest, RemoveCategoryLineCutsTheFirstWholeLineOnly) {
    struct Case {
        const char* text;
        const char* path;
        const char* expected;  // nullptr: no such line
    };
    // Names match whole lines in any case. A sub-category path cuts the "@" line and keeps both
    // the discs below it and a top-level namesake, and only one line is ever cut.
    const Case cases[] = {
        {"|a\r\n|b\r\n", "a", "|b\r\n"},
        {"|a\r\n|b\r\n", "B", "|a\r\n"},  // any case
        // a longer name that begins with it, and the name inside another line
        {"|ab\r\n|a@b\r\n|a\r\n|c\r\n", "a", "|ab\r\n|a@b\r\n|c\r\n"},
        {"|ab\r\n", "a", nullptr},
        // a sub-category by its path; its top-level namesake stays
        {"|b\r\n|a\r\n@b\r\n#d#1#&&#\r\n", "a\\b", "|b\r\n|a\r\n#d#1#&&#\r\n"},
        {"|a\r\n@b\r\n", "b", nullptr},  // "@b" is no top-level line
        // a disc line that looks like the category is never cut
        {"#|a#1#&&#\r\n|a\r\n", "a", "#|a#1#&&#\r\n"},
        // the first of two equal lines
        {"|a\r\n@s\r\n|b\r\n@s\r\n", "b\\s", "|a\r\n|b\r\n@s\r\n"},
        {"", "a", nullptr},
    };
    for (const auto& c : cases) {
        const auto out = RemoveCategoryLine(c.text, c.path);
        if (!c.expected) {
            EXPECT_FALSE(out) << c.text << " / " << c.path;
        } else {
            ASSERT_TRUE(out) << c.text << " / " << c.path;
            EXPECT_EQ(*out, c.expected) << c.text << " / " << c.path;
        }
    }
}

// ---- adding and renaming categories ----

TEST(CategoryLines, UsableNames) {
    // Leading "|" or "@", "&&", spaces and brackets are accepted. Empty names, the path separator
    // "\\", "#" and line-break characters are refused.
    for (const char* name : {"音乐", "a b", "|x", "@x", "x&&y", "[001]"})
        EXPECT_TRUE(categoryNameIsUsable(name)) << name;
    for (const char* name : {"", "a\\b", "\\", "a#b", "#", "a\rb", "a\nb"})
        EXPECT_FALSE(categoryNameIsUsable(name)) << name;
}

// Text without a final "\r\n" gets one first, so the new line does not join the old last line.
TEST(CategoryLines, AppendCategoryLineEndsTheFileWithOneLineEnd) {
    EXPECT_EQ(AppendCategoryLine("", "音乐"), "|音乐\r\n");
    EXPECT_EQ(AppendCategoryLine("|a\r\n#d#1#&&#\r\n", "b"), "|a\r\n#d#1#&&#\r\n|b\r\n");
    EXPECT_EQ(AppendCategoryLine("|a", "b"), "|a\r\n|b\r\n");
}

TEST(CategoryLines, SubCategoryGoesToTheEndOfItsTopLevelBlock) {
    struct Case {
        const char* text;
        const char* top;
        const char* want;
    };
    // The new "@" line goes just before the next "|" line after the top category, or at the end.
    // The top name must fill a "|" line in any case; an "@" namesake or an empty text gives no
    // result.
    const Case cases[] = {
        // The top category's own discs and sub-categories keep their places.
        {"|A\r\n#d1#1#&&#\r\n#d2#2#&&#\r\n|B\r\n", "A",
         "|A\r\n#d1#1#&&#\r\n#d2#2#&&#\r\n@new\r\n|B\r\n"},
        {"|A\r\n@s\r\n#d#1#&&#\r\n|B\r\n@t\r\n", "A",
         "|A\r\n@s\r\n#d#1#&&#\r\n@new\r\n|B\r\n@t\r\n"},
        // The last block: the new line becomes the last line.
        {"|A\r\n|B\r\n#d#1#&&#\r\n", "B", "|A\r\n|B\r\n#d#1#&&#\r\n@new\r\n"},
        {"|A\r\n|B\r\n", "B", "|A\r\n|B\r\n@new\r\n"},
        // The whole line is matched (电影2 is not 电影), letter case ignored.
        {"|电影2\r\n|电影\r\n", "电影", "|电影2\r\n|电影\r\n@new\r\n"},
        {"|Music\r\n|x\r\n", "music", "|Music\r\n@new\r\n|x\r\n"},
        // A sub-category of that name is not the top category.
        {"|A\r\n@B\r\n|B\r\n|C\r\n", "B", "|A\r\n@B\r\n|B\r\n@new\r\n|C\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertSubCategoryLine(c.text, c.top, "new"), std::optional<std::string>(c.want))
            << c.text;
    EXPECT_EQ(InsertSubCategoryLine("|电影2\r\n@电影\r\n", "电影", "new"), std::nullopt);
    EXPECT_EQ(InsertSubCategoryLine("", "A", "new"), std::nullopt);
}

TEST(CategoryLines, RenameReplacesTheFirstWholeLineOnly) {
    // The kind character picks which lines are compared. The name must fill the line, and an exact
    // spelling wins. A case-blind match found in two spellings gives nothing, and the disc line
    // "#电影" is never touched.
    const std::string text = "|电影2\r\n|电影\r\n@电影x\r\n@Foreign\r\n#电影#1#&&#\r\n@foreign\r\n";
    EXPECT_EQ(RenameCategoryLine(text, '|', "电影", "影片"),
              "|电影2\r\n|影片\r\n@电影x\r\n@Foreign\r\n#电影#1#&&#\r\n@foreign\r\n");
    EXPECT_EQ(RenameCategoryLine(text, '@', "foreign", "外国"),
              "|电影2\r\n|电影\r\n@电影x\r\n@Foreign\r\n#电影#1#&&#\r\n@外国\r\n");
    // Spelt two other ways: neither.
    EXPECT_EQ(RenameCategoryLine(text, '@', "FOREIGN", "外国"), std::nullopt);
    EXPECT_EQ(RenameCategoryLine(text, '@', "电影", "x"), std::nullopt);  // only "|电影"
    EXPECT_EQ(RenameCategoryLine(text, '|', "电", "x"), std::nullopt);
}

}  // namespace
}  // namespace catalogue
