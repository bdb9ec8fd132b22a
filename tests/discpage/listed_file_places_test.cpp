// Where a listed row lies on disk: one table of tree paths, run through
// catalogue::listedFilePlace and through every command that acts on a row of
// the disc page's file list (opening it, from the disc tree and from the
// category tree; previewing it; sending it; adding it to the library;
// playing it; opening its mirror copy). Each command reaches the file the
// place names, or, for a tree path that names none or breaks the path rules
// ("." or ".." below the scan root, an index that cannot be read), reaches
// no file at all. Every file on the disks holds its own path, so a command
// that reached another file would show it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/disc_files.h"
#include "catalogue/scan_command.h"
#include "copies/mirror_folders.h"
#include "disc_page_steps.h"
#include "platform/files/confined.h"
#include "platform/ui/ui.h"

using namespace disc_page_test;
using Strings = std::vector<std::string>;

namespace {

// The discs: a CD scanned from E: (with folders "." and ".." that an index
// made elsewhere may hold), a hard-disk folder C:\music\pop, a whole drive
// C:\ scanned as a hard-disk folder, and a CD whose name ends in "_HARD",
// which is no hard-disk folder (the suffix is compared in exact case). Every
// file line is ticked; the CD's files have mirror copies below C:\copies.
constexpr std::string_view Catalogue =
    "|光盘\r\n#[003]Tools#3#工具#\r\n#pop_hard#8#歌#\r\n"
    "#c_hard#9#整个C盘#\r\n#Rock_HARD#10#摇滚#\r\n";
const std::vector<std::pair<std::string_view, std::string_view>> Indexes = {
    {"[003]Tools",
     "E:\\|docs\r\nE:\\|..\r\nE:\\|.\r\nE:\\a.mp3[20]($){C:\\copies\\a.mp3}\r\n"
     "E:\\docs\\a.mp3[20]($){C:\\copies\\docs\\a.mp3}\r\n"
     "E:\\..\\a.mp3[20]($){C:\\copies\\..\\a.mp3}\r\nE:\\.\\a.mp3[20]($)\r\n"},
    {"pop_hard",
     "C:\\music\\pop\\|live\r\nC:\\music\\pop\\|..\r\nC:\\music\\pop\\live\\a.mp3[20]($)\r\n"
     "C:\\music\\pop\\..\\a.mp3[20]($)\r\n"},
    {"c_hard", "C:\\|data\r\nC:\\data\\a.mp3[20]($)\r\n"},
    {"Rock_HARD", "E:\\|live\r\nE:\\live\\a.mp3[20]($)\r\n"},
};
// The files on the disks, each holding its own path.
constexpr std::string_view Files[] = {
    "E:\\a.mp3",       "E:\\docs\\a.mp3", "C:\\music\\pop\\live\\a.mp3", "C:\\music\\a.mp3",
    "C:\\data\\a.mp3", "E:\\live\\a.mp3", "C:\\copies\\a.mp3",           "C:\\copies\\docs\\a.mp3",
};

struct Case {
    std::string_view disc;
    std::string_view folder;  // the listed folder's node, from the disc's node on
    std::string_view label;   // the scan drive letter the page holds ("" leaves it)
    bool breakIndex;          // the index cannot be read once the folder is listed
    // The place's path (nothing: the tree path names no place), whether it
    // keeps the rules, and the mirror copy opened.
    std::optional<std::string_view> place;
    bool plain;
    std::string_view copy;
};

const Case Cases[] = {
    // A CD: below the scan root, on the CD drive.
    {"[003]Tools", "[003]Tools\\E:\\docs", "", false, "E:\\docs\\a.mp3", true,
     "C:\\copies\\docs\\a.mp3"},
    {"[003]Tools", "[003]Tools\\E:", "", false, "E:\\a.mp3", true, "C:\\copies\\a.mp3"},
    // The scan drive letter in the other case.
    {"[003]Tools", "[003]Tools\\E:\\docs", "e", false, "E:\\docs\\a.mp3", true,
     "C:\\copies\\docs\\a.mp3"},
    // A scan drive the tree path does not hold: no place.
    {"[003]Tools", "[003]Tools\\E:\\docs", "F", false, std::nullopt, false, ""},
    // "." and ".." below the scan root break the rules.
    {"[003]Tools", "[003]Tools\\E:\\..", "", false, "E:\\..\\a.mp3", false, ""},
    {"[003]Tools", "[003]Tools\\E:\\.", "", false, "E:\\.\\a.mp3", false, ""},
    // A hard-disk folder: the names below the disc's node, under its parent.
    {"pop_hard", "pop_hard\\pop\\live", "", false, "C:\\music\\pop\\live\\a.mp3", true, ""},
    {"pop_hard", "pop_hard\\pop\\..", "", false, "C:\\music\\pop\\..\\a.mp3", false, ""},
    // An index that cannot be read names no catalogued folder.
    {"pop_hard", "pop_hard\\pop\\live", "", true, "pop\\live\\a.mp3", false, ""},
    // A whole drive scanned as a hard-disk folder.
    {"c_hard", "c_hard\\C:\\data", "", false, "C:\\data\\a.mp3", true, ""},
    // "_HARD" is no hard-disk folder (exact case): a CD.
    {"Rock_HARD", "Rock_HARD\\E:\\live", "", false, "E:\\live\\a.mp3", true, ""},
};

std::string traceOf(const Case& c) {
    return std::string(c.folder) + " label " + std::string(c.label) +
           (c.breakIndex ? " (index unreadable)" : "");
}

class ListedFilePlaces : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        for (const auto& [disc, text] : Indexes) h.write(indexPath(disc), std::string(text));
        h.write("C:\\zelbrin\\ini.ini", std::string(Catalogue));
        for (std::string_view file : Files) h.write(std::string(file), std::string(file));
        h.makeFolder("C:\\xdg\\Documents");
        h.drives().set({.name = "C:\\My Documents", .folder = h.nativePath("C:\\xdg\\Documents")});
        h.start();
        copies::recordMirrorFolder(
            f().app().settings, platform::files::ConfinedRoot::open("C:\\copies").resolvedPath());
    }
    Form1& f() { return h.form; }
    const Case& c() const { return GetParam(); }

    // Lists the case's folder on the page 光盘 (or, with categories, in the
    // category tree) and selects its row "a".
    platform::ListItem& listDiscPage() {
        f().TabStrip1.userSelect(DiscTab);
        f().TreeView1.userClickNode(node(f().TreeView1, c().disc));
        f().TreeView1.userClickNode(node(f().TreeView1, c().folder));
        return prepareRow();
    }
    platform::ListItem& listCategoryTree() {
        f().TabStrip1.userSelect(CategoryTab);
        f().TreeView2.userClickNode(node(f().TreeView2, "光盘\\" + std::string(c().disc)));
        f().TreeView2.userClickNode(node(f().TreeView2, "光盘\\" + std::string(c().folder)));
        if (!c().label.empty()) f().OpenedDiskLabel2 = std::string(c().label);
        return prepareRow();
    }
    platform::ListItem& prepareRow() {
        if (!c().label.empty()) f().OpenedDiskLabel1 = std::string(c().label);
        if (c().breakIndex) h.write(indexPath(c().disc), "");
        platform::ListItem& a = row(f(), "a");
        f().ListView1.setSelectedItem(&a);
        return a;
    }
    void choose(std::string item) {
        h.ui.choosePopup(std::move(item));
        f().ListView1.userMouseDown(platform::RightButton, 0, 100, 100,
                                    f().ListView1.selectedItem());
    }
    // The path the files reached hold (they hold their own path), or "" when
    // the command reached none.
    std::string reached(const std::string& path) const {
        return path.empty() || !h.exists(path) ? std::string() : h.read(path);
    }
    // The file a usable place names: its path when it keeps the rules and
    // the file is there.
    std::string expectedFile() const {
        if (!c().place || !c().plain) return {};
        return reached(std::string(*c().place));
    }
    Strings boxes() const {
        Strings out;
        for (const auto& s : h.ui.log())
            if (s.kind == testsupport::ShownKind::MsgBox) out.push_back(s.prompt);
        return out;
    }

    testsupport::Harness h;
};

TEST_P(ListedFilePlaces, TheSharedFunctionGivesThePlace) {
    SCOPED_TRACE(traceOf(c()));
    listDiscPage();
    const std::optional<catalogue::ListedFilePlace> listed =
        catalogue::ListedFilePlaces(f().app().ProgramFolder, f().OpenedDisk, f().OpenedDiskLabel1,
                                    f().CdDrive)
            .of(std::string(c().folder) + "\\a.mp3");
    ASSERT_EQ(listed.has_value(), c().place.has_value());
    if (!listed) return;
    EXPECT_EQ(listed->place.path, *c().place);
    EXPECT_EQ(listed->place.plain, c().plain);
    EXPECT_EQ(listed->hardDisc, catalogue::isHardDisc(c().disc));
}

TEST_P(ListedFilePlaces, OpeningReachesThePlaceFromEitherTree) {
    SCOPED_TRACE(traceOf(c()));
    for (const bool categoryTree : {false, true}) {
        SCOPED_TRACE(categoryTree ? "category tree" : "disc list");
        const std::size_t before = h.shell.calls().size();
        h.ui.clearLog();
        // The index as the scan wrote it (the disc list's pass may have
        // broken it).
        for (const auto& [disc, text] : Indexes)
            if (disc == c().disc) h.write(indexPath(disc), std::string(text));
        const std::string missing =
            catalogue::isHardDisc(c().disc) ? "该文件不存在!" : "请插入光盘";
        if (c().place && expectedFile().empty()) h.ui.answerMsgBox(platform::MsgOK, missing);
        if (categoryTree) {
            platform::ListItem& a = listCategoryTree();
            f().ListView1.userClickItem(a);
        } else {
            listDiscPage();
            choose("OpenOpticDisk");
        }
        const std::string expected = expectedFile();
        if (!expected.empty()) {
            ASSERT_EQ(h.shell.calls().size(), before + 1);
            EXPECT_EQ(reached(h.shell.calls().back().target), expected);
            EXPECT_TRUE(boxes().empty());
        } else {
            // A place that breaks the rules is told missing; no place, nothing.
            EXPECT_EQ(h.shell.calls().size(), before);
            EXPECT_EQ(boxes(), c().place ? Strings{missing} : Strings{});
        }
    }
}

TEST_P(ListedFilePlaces, PreviewShowsThePlacesFile) {
    SCOPED_TRACE(traceOf(c()));
    f().TabStrip1.userSelect(DiscTab);
    if (f().Toolbar1.button("preview").value() != 1) f().Toolbar1.userClick("preview");
    ASSERT_EQ(f().Toolbar1.button("preview").value(), 1);
    // The disc itself, not its mirror copies.
    if (!f().IsRed.checked()) f().IsRed.userClick();
    platform::ListItem& a = listDiscPage();
    f().ListView1.userClickItem(a);
    EXPECT_EQ(reached(f().MediaPlayer2.fileName()), expectedFile());
    EXPECT_TRUE(boxes().empty());
}

TEST_P(ListedFilePlaces, SendingCopiesThePlacesFile) {
    SCOPED_TRACE(traceOf(c()));
    listDiscPage();
    if (expectedFile().empty()) h.ui.answerMsgBox(platform::MsgOK);
    choose("SendToMyDocument");
    EXPECT_EQ(reached("C:\\xdg\\Documents\\a.mp3"), expectedFile());
    EXPECT_EQ(boxes().size(), expectedFile().empty() ? 1u : 0u);
}

TEST_P(ListedFilePlaces, TheLibraryRecordsThePlace) {
    SCOPED_TRACE(traceOf(c()));
    listDiscPage();
    choose("addfilelib");
    const std::string library = "C:\\zelbrin\\favorite.ini";
    // The record names the place, also one that breaks the path rules (the
    // library opens nothing itself).
    if (!c().place) {
        // Nothing recorded, nothing told.
        EXPECT_FALSE(h.exists(library));
        EXPECT_TRUE(boxes().empty());
        return;
    }
    ASSERT_TRUE(h.exists(library));
    EXPECT_NE(h.read(library).find(std::string(*c().place)), std::string::npos) << h.read(library);
}

TEST_P(ListedFilePlaces, PlayingPlaysThePlacesFile) {
    SCOPED_TRACE(traceOf(c()));
    listDiscPage();
    if (expectedFile().empty()) h.ui.answerMsgBox(platform::MsgOK, "没有这些音乐文件!");
    f().playmp3.userClick();
    EXPECT_EQ(reached(f().MediaPlayer1.fileName()), expectedFile());
    EXPECT_EQ(boxes(), expectedFile().empty() ? Strings{"没有这些音乐文件!"} : Strings{});
}

TEST_P(ListedFilePlaces, TheMirrorCopyIsThatOfThePlacesLine) {
    SCOPED_TRACE(traceOf(c()));
    listDiscPage();
    const bool red = row(f(), "a").foreColor() == f().CopyFileColor;
    // The copy of a row whose place breaks the rules (below "..") is
    // refused, and told.
    const bool refused = red && c().place && !c().plain;
    if (!red) h.ui.answerMsgBox(platform::MsgOK);
    if (refused)
        h.ui.answerMsgBox(
            platform::MsgOK,
            "索引里的映象文件路径不可信：C:\\copies\\..\\a.mp3。程序不会打开或删除这个文件。");
    choose("OpenRed");
    if (c().copy.empty()) {
        EXPECT_TRUE(h.shell.calls().empty());
        // Only a row without a copy, or with a refused one, is told so.
        EXPECT_EQ(boxes().size(), red && !refused ? 0u : 1u);
        return;
    }
    ASSERT_EQ(h.shell.calls().size(), 1u);
    EXPECT_EQ(h.shell.calls().back().target, c().copy);
}

INSTANTIATE_TEST_SUITE_P(TreePaths, ListedFilePlaces, ::testing::ValuesIn(Cases));

}  // namespace
