// The mirror disc list red.ini as values: its lines as the one splitter
// reads them, the text written back, and each edit's choice of lines by the
// store map. The commands that edit it on disk, with every kind of line end,
// are the table of tests/copies/mirror_disc_list_commands_test.cpp.
#include "catalogue/mirror_disc_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/disc_files.h"

namespace {

using catalogue::MirrorDiscList;
using catalogue::StoreDisc;
using catalogue::StoreMap;
using Lines = std::vector<std::string>;

// A store without discs: a line means a name only when it equals it.
const StoreMap NoDiscs(std::string_view(""), {});

TEST(MirrorDiscList, ItsPathIsInTheProgramFolder) {
    EXPECT_EQ(catalogue::mirrorDiscListPath("C:\\zelbrin"), "C:\\zelbrin\\red.ini");
}

TEST(MirrorDiscList, LinesEndAtCrLfLfOrCrAndAreWrittenBackWithCrLf) {
    struct Case {
        const char* what;
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
        {"a last line without an end", "a\r\nb", {"a", "b"}},
        {"empty", "", {}},
        {"one empty line", "\r\n", {""}},
        {"a blank line kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a CR before CR LF ends a line of its own", "a\r\r\nb", {"a", "", "b"}},
        {"blanks and letter case kept", " Ab \r\n", {" Ab "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MirrorDiscList list(c.text);
        EXPECT_EQ(list.lines(), c.lines);
        std::string written;
        for (const std::string& line : c.lines) written += line + "\r\n";
        EXPECT_EQ(list.text(), written);
    }
}

TEST(MirrorDiscList, AddsANameNoLineMeans) {
    struct Case {
        const char* text;
        const char* disc;
        bool added;
    } cases[] = {
        {"", "[003]Photos", true},
        {"A\r\n", "B", true},
        {"A", "B", true},
        // An equal line: nothing to add. Letter case counts for a name no
        // disc of the store bears.
        {"x\r\n[003]Photos\r\ny\r\n", "[003]Photos", false},
        {"x\r[003]Photos", "[003]Photos", false},
        {"x\n[003]photos", "[003]Photos", true},
        // A line that merely holds the name, or a longer name, is another disc.
        {"[003]Photos2\r\nmy [003]Photos\r\n", "[003]Photos", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MirrorDiscList list(c.text);
        Lines expected = list.lines();
        if (c.added) expected.emplace_back(c.disc);
        EXPECT_EQ(list.add(NoDiscs, c.disc), c.added);
        EXPECT_EQ(list.lines(), expected);
    }
}

TEST(MirrorDiscList, RemovesEveryLineThatMeansTheName) {
    struct Case {
        const char* text;
        Lines left;
        bool changed;
    } cases[] = {
        {"A\r\nB\r\nC\r\n", {"A", "C"}, true},
        // Every equal line; letter case counts for a name no disc bears; a
        // longer line is another disc.
        {"BB\rb\nB\r\nB", {"BB", "b"}, true},
        {"B\r\n", {}, true},
        {"A\r\nb\r\nBB\r\n", {"A", "b", "BB"}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MirrorDiscList list(c.text);
        EXPECT_EQ(list.remove(NoDiscs, "B"), c.changed);
        EXPECT_EQ(list.lines(), c.left);
    }
}

// A disc spelt several ways: every line the store map takes for it means
// it, and no line of another disc does. The store: "abc" filed with
// "ABC.wcd"; twins "Tw" and "TW", each filed with its own index; "loose.wcd"
// without a line.
TEST(MirrorDiscList, EveryLineThatMeansTheDiscByTheStoreMap) {
    const StoreMap map(std::string_view("|c\r\n#abc#1#r#\r\n#Tw#2#r#\r\n#TW#3#r#\r\n"),
                       {"ABC.wcd", "Tw.wcd", "TW.wcd", "loose.wcd"});
    struct Case {
        Lines lines;
        const char* disc;
        Lines meaning;
    } cases[] = {
        {{"ABC"}, "abc", {"ABC"}},
        {{"ABC", "abc", "x", "Abc"}, "abc", {"ABC", "abc", "Abc"}},
        {{"x"}, "abc", {}},
        {{"TW"}, "Tw", {}},
        {{"TW", "Tw"}, "Tw", {"Tw"}},
        {{"LOOSE"}, "loose", {"LOOSE"}},
        // Neither twin's: several discs are spelt like it.
        {{"tw"}, "Tw", {}},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& line : c.lines) text += line + "\n";
        SCOPED_TRACE(text + " / " + c.disc);
        MirrorDiscList list(text);
        EXPECT_EQ(list.linesOf(map, c.disc), c.meaning);
        MirrorDiscList added = list;
        EXPECT_EQ(added.add(map, c.disc), c.meaning.empty());
        MirrorDiscList removed = list;
        EXPECT_EQ(removed.remove(map, c.disc), !c.meaning.empty());
        for (const std::string& line : c.lines) {
            const bool meant =
                std::find(c.meaning.begin(), c.meaning.end(), line) != c.meaning.end();
            EXPECT_EQ(std::find(removed.lines().begin(), removed.lines().end(), line) !=
                          removed.lines().end(),
                      !meant)
                << line;
        }
    }
}

// After a rename's switch (the catalogue files the new name), every line
// that meant the disc becomes one line of the new name where the first of
// them stood; a twin's line, and lines of no disc spelt otherwise, stay.
TEST(MirrorDiscList, ARenameMakesTheDiscsLinesOneLineOfTheNewName) {
    // "abc" (with "ABC.wcd") renamed "新": the new index made, the old one
    // not yet removed.
    const StoreMap renamed(std::string_view("|c\r\n#新#1#r#\r\n#x#2#r#\r\n"),
                           {"ABC.wcd", "新.wcd", "x.wcd"});
    const StoreDisc old{"abc", "ABC.wcd"};
    struct Case {
        const char* what;
        Lines before;
        Lines after;
        bool changed;
    } cases[] = {
        {"first line", {"abc", "x", "y"}, {"新", "x", "y"}, true},
        {"middle line", {"x", "abc", "y"}, {"x", "新", "y"}, true},
        {"every spelling: the first stays, the others go",
         {"ABC", "x", "abc", "Abc"},
         {"新", "x"},
         true},
        {"a line twice", {"abc", "abc"}, {"新"}, true},
        {"a line of the new name left before joins them", {"新", "abc"}, {"新"}, true},
        {"only whole lines", {"abcd", "xabc", "ab"}, {"abcd", "xabc", "ab"}, false},
        {"empty list", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (const std::string& line : c.before) text += line + "\r";
        MirrorDiscList list(text);
        EXPECT_EQ(list.rename(renamed, old, "新"), c.changed);
        EXPECT_EQ(list.lines(), c.after);
    }
    // A change in letter case: "abc" with "abc.wcd" beside a twin "ABc"
    // with "ABc.wcd", renamed "Abc" and its index renamed in place.
    const StoreMap inCase(std::string_view("|c\r\n#Abc#1#r#\r\n#ABc#2#r#\r\n"),
                          {"Abc.wcd", "ABc.wcd"});
    MirrorDiscList list("ABc\r\nabc\r\nAbc\r\n");
    EXPECT_TRUE(list.rename(inCase, StoreDisc{"abc", "abc.wcd"}, "Abc"));
    EXPECT_EQ(list.lines(), (Lines{"ABc", "Abc"}));
}

// After a delete's switch (its line gone, its files going), every line that
// meant the disc goes; a twin's line and another disc's stay.
TEST(MirrorDiscList, ADeleteTakesEveryLineThatMeantTheDisc) {
    const StoreDisc old{"abc", "ABC.wcd"};
    // Its index not yet removed, and removed.
    for (const StoreMap& map :
         {StoreMap(std::string_view("|c\r\n#x#2#r#\r\n"), {"ABC.wcd", "x.wcd"}),
          StoreMap(std::string_view("|c\r\n#x#2#r#\r\n"), {"x.wcd"})}) {
        MirrorDiscList list("ABC\r\nx\r\nabc\rAbc\nabcd");
        EXPECT_TRUE(list.removeDeleted(map, old));
        EXPECT_EQ(list.lines(), (Lines{"x", "abcd"}));
        EXPECT_FALSE(list.removeDeleted(map, old));
    }
    // Beside a twin "ABC" filed with its own index: only its own spelling.
    const StoreMap twin(std::string_view("|c\r\n#ABC#2#r#\r\n"), {"ABC.wcd"});
    MirrorDiscList list("ABC\r\nabc\r\nAbc\r\n");
    EXPECT_TRUE(list.removeDeleted(twin, StoreDisc{"abc", "abc.wcd"}));
    EXPECT_EQ(list.lines(), (Lines{"ABC", "Abc"}));
}

}  // namespace
