// The map of the store: which catalogue line and which index file make one
// disc, which disc a name means, whose file each entry of "guangpan" is, and
// which names a new disc may take.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/disc_files.h"

namespace {

using catalogue::StoreDisc;
using catalogue::StoreMap;
using Strings = std::vector<std::string>;

std::string catalogueOf(const Strings& lines) {
    std::string text = "|盘\r\n";
    for (const std::string& line : lines) text += "#" + line + "#1#&&#\r\n";
    return text;
}

// Each disc as "line|index" ("" where it has none), in the map's order.
Strings discsOf(const StoreMap& map) {
    Strings out;
    for (const StoreDisc& d : map.discs()) out.push_back(d.line + "|" + d.index);
    return out;
}

struct PairingCase {
    const char* what;
    Strings lines;
    Strings entries;
    Strings discs;
};

TEST(StoreMap, PairsLinesAndIndexFiles) {
    const PairingCase cases[] = {
        {"exact spellings", {"abc", "xyz"}, {"abc.wcd", "xyz.wcd"}, {"abc|abc.wcd", "xyz|xyz.wcd"}},
        {"spelt otherwise, each other's only match", {"abc"}, {"ABC.wcd"}, {"abc|ABC.wcd"}},
        {"a hard-disk folder spelt otherwise",
         {"Pop_hard"},
         {"pop_hard.wcd"},
         {"Pop_hard|pop_hard.wcd"}},
        {"twins", {"abc", "ABC"}, {"ABC.wcd", "abc.wcd"}, {"abc|abc.wcd", "ABC|ABC.wcd"}},
        {"a copied index beside a filed disc spelt otherwise",
         {"abc"},
         {"abc.wcd", "ABC.wcd"},
         {"abc|abc.wcd", "|ABC.wcd"}},
        {"two lines one index spelt otherwise: neither pairs",
         {"abc", "ABC"},
         {"Abc.wcd"},
         {"abc|", "ABC|", "|Abc.wcd"}},
        {"what is left pairs among itself",
         {"abc", "ABC"},
         {"abc.wcd", "Abc.wcd"},
         {"abc|abc.wcd", "ABC|Abc.wcd"}},
        {"an index with no line, a line with no index",
         {"line"},
         {"index.wcd", "a.note"},
         {"line|", "|index.wcd"}},
        {"the extension in another case", {"abc"}, {"abc.WCD"}, {"abc|abc.WCD"}},
    };
    for (const PairingCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(discsOf(StoreMap(catalogueOf(c.lines), c.entries)), c.discs);
    }
}

TEST(StoreMap, ANameMeansTheDiscThatSpellsItElseTheOnlyOneAlike) {
    const std::string text = catalogueOf({"abc", "Twin", "TWIN", "solo"});
    const StoreMap map(text, {"ABC.wcd", "twin.wcd", "TWIN.wcd", "loose.wcd"});
    // Both spellings of one disc.
    EXPECT_EQ(map.find("abc").disc->index, "ABC.wcd");
    EXPECT_EQ(map.find("ABC").disc->line, "abc");
    EXPECT_EQ(map.find("Abc").disc->line, "abc");
    EXPECT_TRUE(map.sameDisc("abc", "ABC"));
    // Exact spellings of twins.
    EXPECT_EQ(map.find("TWIN").disc->line, "TWIN");
    EXPECT_EQ(map.find("Twin").disc->line, "Twin");
    EXPECT_FALSE(map.sameDisc("Twin", "TWIN"));
    // Several alike and none exact: told, never one of them.
    EXPECT_TRUE(map.find("twIN").ambiguous);
    EXPECT_EQ(map.find("twIN").disc, nullptr);
    EXPECT_THROW(map.disc("twIN"), platform::Error);
    // What exact spellings leave pairs among itself: "Twin" with "twin.wcd".
    EXPECT_EQ(map.find("twin").disc->line, "Twin");
    EXPECT_EQ(map.find("loose").disc->name(), "loose");
    EXPECT_EQ(map.find("solo").disc->index, "");
    EXPECT_EQ(map.find("none").disc, nullptr);
    // The name written for a disc: its line's, else its index file's.
    EXPECT_EQ(map.find("ABC").disc->name(), "abc");
}

TEST(StoreMap, EachFileBelongsToTheDiscSpeltExactlyLikeItElseTheOnlyOneAlike) {
    const StoreMap map(catalogueOf({"abc", "ABC", "xyz"}),
                       {"abc.wcd", "ABC.wcd", "abc.note", "abc.exam", "XYZ.wcd", "Xyz.note",
                        "xyz.note.new", "Abc.note", "other.note"});
    const auto owner = [&](const char* file) {
        const StoreDisc* d = map.ownerOf(file);
        return d ? d->line + "|" + d->index : std::string("none");
    };
    EXPECT_EQ(owner("abc.note"), "abc|abc.wcd");
    EXPECT_EQ(owner("abc.exam"), "abc|abc.wcd");
    EXPECT_EQ(owner("ABC.wcd"), "ABC|ABC.wcd");
    // ABC has no remark file: abc's is never its.
    EXPECT_EQ(map.file(*map.find("ABC").disc, ".note"), std::nullopt);
    // Spelt exactly like no disc and alike to two: no disc's.
    EXPECT_EQ(owner("Abc.note"), "none");
    EXPECT_EQ(owner("other.note"), "none");
    // Alike to one disc only.
    EXPECT_EQ(owner("Xyz.note"), "xyz|XYZ.wcd");
    EXPECT_EQ(owner("xyz.note.new"), "xyz|XYZ.wcd");
    EXPECT_EQ(map.file(*map.find("xyz").disc, ".note"), "Xyz.note");
    EXPECT_EQ(map.fileToWrite(*map.find("ABC").disc, ".note"), "ABC.note");
    EXPECT_EQ(map.fileToWrite(*map.find("xyz").disc, ".note"), "Xyz.note");
    EXPECT_EQ(map.fileToWrite(*map.find("xyz").disc, ".exam"), "xyz.exam");
}

TEST(StoreMap, ANewNameIsFreeOnlyWhenNoDiscOrDiscFileIsSpeltLikeIt) {
    const StoreMap map(catalogueOf({"abc", "line"}), {"ABC.wcd", "index.wcd", "stray.note"});
    for (const char* taken : {"abc", "ABC", "LINE", "Index", "STRAY"}) {
        SCOPED_TRACE(taken);
        EXPECT_FALSE(map.nameFree(taken));
    }
    EXPECT_TRUE(map.nameFree("new"));
    // The disc renamed in letter case only keeps its own files.
    EXPECT_TRUE(map.nameFree("Abc", map.find("abc").disc));
    EXPECT_FALSE(map.nameFree("Abc", map.find("line").disc));
}

TEST(StoreMap, TheMirrorListLinesOfADisc) {
    const StoreMap map(catalogueOf({"abc", "ABC", "xyz"}), {"abc.wcd", "ABC.wcd", "XYZ.wcd"});
    const StoreDisc& abc = *map.find("abc").disc;
    const StoreDisc& xyz = *map.find("xyz").disc;
    EXPECT_EQ(map.mirrorListLines(abc, {"ABC", "abc"}), Strings{"abc"});
    // The twin's own line is never taken.
    EXPECT_EQ(map.mirrorListLines(abc, {"ABC"}), Strings{});
    // Spelt like the index file exactly, or alike: every such line.
    EXPECT_EQ(map.mirrorListLines(xyz, {"XYZ"}), Strings{"XYZ"});
    EXPECT_EQ(map.mirrorListLines(xyz, {"Xyz"}), Strings{"Xyz"});
    EXPECT_EQ(map.mirrorListLines(xyz, {"Xyz", "xYZ"}), (Strings{"Xyz", "xYZ"}));
}

TEST(StoreMap, WithoutTheCatalogueOnlyExactSpellingsCount) {
    const StoreMap map(std::nullopt, {"abc.wcd", "ABC.wcd"});
    EXPECT_EQ(map.find("abc").disc->index, "abc.wcd");
    EXPECT_EQ(map.find("Abc").disc, nullptr);
    EXPECT_FALSE(map.find("Abc").ambiguous);
}

TEST(StoreMap, RemarksKeyedUnderTheOtherSpellingAreFoundUnderOne) {
    const StoreMap map(catalogueOf({"abc", "Wx"}), {"ABC.wcd", "Wx.wcd", "W.wcd"});
    const StoreDisc& disc = *map.disc("abc");
    // Its line's and its index file's spellings, and one the map takes for
    // it; never another disc's.
    EXPECT_EQ(map.keyedAs(disc,
                          "@##note##@ABC\\E:\\a.txt==x\r\n@##note##@abc\\E:\\b==y\r\n"
                          "@##note##@aBc\\E:\\c==z\r\n@##note##@W\\E:\\d==w\r\n",
                          "@##note##@", "abc"),
              "@##note##@abc\\E:\\a.txt==x\r\n@##note##@abc\\E:\\b==y\r\n"
              "@##note##@abc\\E:\\c==z\r\n@##note##@W\\E:\\d==w\r\n");
}

TEST(StoreMap, GivesEveryFileOfAKindADiscOwnsInTheOrderItsRecordsRank) {
    const StoreMap map(catalogueOf({"abc", "xyz", "XYZ"}),
                       {"ABC.wcd", "Abc.note", "ABC.note", "abc.note", "abc.note.new", "abc.exam",
                        "xyz.wcd", "XYZ.wcd", "xyz.note", "Xyz.note"});
    const StoreDisc& abc = *map.disc("abc");
    EXPECT_EQ(map.files(abc, ".note"), (Strings{"abc.note", "ABC.note", "Abc.note"}));
    EXPECT_EQ(map.files(abc, ".exam"), (Strings{"abc.exam"}));
    EXPECT_EQ(map.files(abc, ".wcd"), (Strings{"ABC.wcd"}));
    // Twins: each its own exact file; one spelt like both is neither's.
    EXPECT_EQ(map.files(*map.disc("xyz"), ".note"), (Strings{"xyz.note"}));
    EXPECT_EQ(map.files(*map.disc("XYZ"), ".note"), Strings{});
}

TEST(StoreMap, GivesEveryMirrorListLineThatMeansADisc) {
    const StoreMap map(catalogueOf({"abc", "xyz", "XYZ"}), {"ABC.wcd", "xyz.wcd", "XYZ.wcd"});
    const Strings lines{"abc", "ABC", "Abc", "xyz", "Xyz", "XYZ", "other"};
    EXPECT_EQ(map.mirrorListLines(*map.disc("abc"), lines), (Strings{"abc", "ABC", "Abc"}));
    EXPECT_EQ(map.mirrorListLines(*map.disc("xyz"), lines), (Strings{"xyz"}));
}

}  // namespace

namespace {

// One rule for the order of a disc's files of a kind: files() ranks them (the
// file spelt like the line, then like the index file, then the others by
// name, whatever the letter case of their extension), file() is its first,
// and an entry that is no regular file is never one of them.
struct OrderCase {
    const char* what;
    Strings lines;
    Strings entries;
    std::vector<catalogue::NotAFile> notFiles;
    const char* extension;
    Strings files;
};

TEST(StoreMap, FileIsTheFirstOfFilesWhateverTheSpelling) {
    using catalogue::NotAFile;
    const NotAFile folder{"ABC.note", "它不是普通文件，而是一个文件夹"};
    const OrderCase cases[] = {
        {"spelt like the line, then like the index",
         {"abc"},
         {"ABC.wcd", "ABC.note", "abc.note"},
         {},
         ".note",
         {"abc.note", "ABC.note"}},
        {"others by name",
         {"abc"},
         {"ABC.wcd", "aBC.note", "Abc.note"},
         {},
         ".note",
         {"Abc.note", "aBC.note"}},
        {"an extension spelt otherwise",
         {"abc"},
         {"ABC.wcd", "Abc.NOTE"},
         {},
         ".note",
         {"Abc.NOTE"}},
        {"the line's spelling with its extension spelt otherwise",
         {"abc"},
         {"ABC.wcd", "abc.NOTE", "Abc.note"},
         {},
         ".note",
         {"Abc.note", "abc.NOTE"}},
        {"a folder spelt like the index's remark file",
         {"abc"},
         {"ABC.wcd", "abc.note", "ABC.note"},
         {folder},
         ".note",
         {"abc.note"}},
        {"a folder alone", {"abc"}, {"ABC.wcd", "ABC.note"}, {folder}, ".note", {}},
        {"a link spelt like the line's remark file",
         {"abc"},
         {"ABC.wcd", "abc.exam", "Abc.exam"},
         {{"abc.exam", "它不是普通文件，而是一个链接"}},
         ".exam",
         {"Abc.exam"}},
        {"a pipe spelt like a line's index",
         {"abc"},
         {"ABC.wcd"},
         {{"ABC.wcd", "它不是普通文件，而是一个管道"}},
         ".wcd",
         {}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The disc list lists regular files only.
        Strings indexFiles;
        for (const std::string& e : c.entries)
            if (e.ends_with(".wcd") &&
                std::ranges::none_of(c.notFiles, [&](const NotAFile& n) { return n.name == e; }))
                indexFiles.push_back(e);
        const StoreMap map(catalogueOf(c.lines), c.entries, indexFiles, c.notFiles);
        const StoreDisc* disc = map.disc("abc");
        ASSERT_NE(disc, nullptr);
        const Strings files = map.files(*disc, c.extension);
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(map.file(*disc, c.extension),
                  files.empty() ? std::nullopt : std::optional<std::string>(files.front()));
        for (const NotAFile& n : c.notFiles) {
            EXPECT_NE(map.ownerOf(n.name), nullptr) << "spelt like the disc";
            EXPECT_FALSE(map.nameFree("abc")) << "the name stays taken";
        }
    }
}

}  // namespace
