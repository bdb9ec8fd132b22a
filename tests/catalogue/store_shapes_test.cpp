// One table of the shapes a store takes (a program folder brought from
// Windows, the stores users make by hand) × the node clicked, in either tree
// × the commands on a disc and on its rows. Every case asserts one invariant:
// the command reaches the row's own file (every file on the disks holds its
// own path, and every index lists a file named after the index itself), and
// it changes only files of the disc the clicked node names. A command that
// writes a disc's remarks or usage notes leaves it one file of the kind,
// spelt like its name, one record per row, and every record it showed still
// shown, from both trees, in the searches and after a restart. An entry
// spelt like one of the disc's files that is no regular file (a folder, a
// pipe, a link) is no file of its: every command leaves it as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/disc_commands_steps.h"
#include "catalogue/scan_dialog.h"
#include "catalogue_steps.h"
#include "copies/mirror_folders.h"
#include "discpage/case_twins.h"
#include "discpage/disc_page_steps.h"
#include "discpage/notes_dialog.h"
#include "platform/files/committed_write.h"
#include "platform/files/confined.h"
#include "platform/text/text.h"
#include "recovery/pending_work.h"
#include "search/find_dialog.h"
#include "support/committed_temp_files.h"
#include "support/fail_points.h"
#include "support/harness.h"
#include "support/kill_points.h"

namespace {

namespace fs = std::filesystem;
using catalogue_test::Catalogue;
using catalogue_test::discFile;
using catalogue_test::Guangpan;
using catalogue_test::MirrorList;
using disc_commands_test::Files;
using disc_commands_test::Pending;
using disc_commands_test::storedFiles;
using disc_page_test::node;
using testsupport::Harness;
using Strings = std::vector<std::string>;

// Whether the entry of exactly that name is in "guangpan" (a look-up by a
// Windows path would find "ABC.wcd" for "abc.wcd").
bool present(const Harness& h, std::string_view name) {
    return fs::exists(fs::symlink_status(fs::path(h.nativePath(Guangpan)) / std::string(name)));
}

// The file a CD index lists, and the file itself on the disc: named after the
// index ("ABC.wcd" lists E:\d\ABC.mp3), so that what a command reached shows
// which index it read.
// Beside it a text file "<index>_t.txt", for the remark taken from a file.
// A CD's index also names a mirror copy of "<index>_m.mp3" below C:\copies\d.
std::string cdIndex(std::string_view stem) {
    const std::string name(stem);
    return "E:\\|d\r\nE:\\d\\" + name + ".mp3[5]\r\nE:\\d\\" + name + "_t.txt[5]\r\nE:\\d\\" +
           name + "_m.mp3[5]($){C:\\copies\\d\\" + name + "_m.mp3}\r\n";
}
std::string hardIndex(std::string_view stem) {
    return "C:\\music\\pop\\|d\r\nC:\\music\\pop\\d\\" + std::string(stem) +
           ".mp3[5]\r\nC:\\music\\pop\\d\\" + std::string(stem) + "_t.txt[5]\r\n";
}

// The node clicked and what it must reach.
struct Target {
    bool categoryTree;
    std::string node;   // the disc node's text
    std::string index;  // the index file it opens
    Strings own;        // the disc's own files in "guangpan"
    std::string line;   // its catalogue line's name ("" for none)
    bool hardDisc = false;
    std::string remark = "";  // the remark its row shows
    // Every row's remark and usage note shown (by row text; remark above
    // when none), and the row whose records several files or keys hold.
    std::map<std::string, std::string> remarks = {};
    std::map<std::string, std::string> usage = {};
    std::string twiceRemark = "";
    std::string twiceUsage = "";
};

// An entry of "guangpan" that is no regular file, spelt like a disc's file.
struct NotAFile {
    enum Kind { Folder, Pipe, Link } kind;
    std::string name;
};
// The file outside "guangpan" a link of a shape leads to, and what it holds.
constexpr std::string_view LinkTarget = "C:\\outside\\linked.note";
constexpr std::string_view LinkTargetText = "@##note##@ABC\\E:\\d\\ABC_t.txt==链接里的注\r\n";

struct Shape {
    std::string what;
    Strings lines;  // the disc lines, under the category "盘"
    Files files;    // "guangpan": name -> text (an index's text made from its name when "")
    std::vector<Target> targets;
    std::vector<NotAFile> notFiles = {};
};

std::string remarkRecord(std::string_view keyDisc, std::string_view stem, std::string_view text) {
    return "@##note##@" + std::string(keyDisc) + "\\E:\\d\\" + std::string(stem) +
           ".mp3==" + std::string(text) + "\r\n";
}

// A record of the row of E:\d\<file> (a row of a CD index of cdIndex).
constexpr std::string_view NoteMark = "@##note##@";
constexpr std::string_view UsageMark = "@##exam##@";
std::string record(std::string_view marker, std::string_view keyDisc, std::string_view file,
                   std::string_view text) {
    return std::string(marker) + std::string(keyDisc) + "\\E:\\d\\" + std::string(file) +
           "==" + std::string(text) + "\r\n";
}

// Both trees of a disc filed under a line.
std::vector<Target> bothTrees(const std::string& listNode, const std::string& line,
                              const std::string& index, const Strings& own,
                              const std::string& remark = "") {
    return {{false, listNode, index, own, line, false, remark},
            {true, line, index, own, line, false, remark}};
}

// The shapes of a store where one disc (line "abc", index "ABC.wcd") owns
// several remark or usage files, or one row's records under both of its
// keys: earlier releases on Windows wrote each under the spelling they met.
// Where two records name one row, the row shows both texts joined by "；":
// the file spelt like the line first, then the one spelt like the index,
// then the others by name; within a file the key spelt like the disc's name,
// then the first met.
std::vector<Shape> setShapes() {
    std::vector<Shape> out;
    // The disc's own files and what its rows show.
    struct Set {
        Strings own = {};
        std::map<std::string, std::string> remarks = {};
        std::map<std::string, std::string> usage = {};
        std::string twiceRemark = "";
        std::string twiceUsage = "";
    };
    const auto filed = [](const Set& t) {
        std::vector<Target> both = bothTrees("ABC", "abc", "ABC.wcd", t.own);
        for (Target& b : both) {
            b.remarks = t.remarks;
            b.usage = t.usage;
            b.twiceRemark = t.twiceRemark;
            b.twiceUsage = t.twiceUsage;
            if (t.remarks.contains("ABC")) b.remark = t.remarks.at("ABC");
        }
        return both;
    };
    out.push_back({"two remark files",
                   {"abc", "xyz"},
                   {{"ABC.wcd", ""},
                    {"abc.note", record(NoteMark, "abc", "ABC.mp3", "甲注abc")},
                    {"ABC.note", record(NoteMark, "ABC", "ABC_t.txt", "乙注ABC") +
                                     record(NoteMark, "ABC", "ABC.mp3", "甲注ABC")},
                    {"xyz.wcd", ""},
                    {"xyz.note", "@##note##@xyz\\E:\\d\\xyz.mp3==别的盘的注\r\n"}},
                   filed({.own = {"ABC.wcd", "abc.note", "ABC.note"},
                          .remarks = {{"ABC", "甲注abc；甲注ABC"}, {"ABC_t", "乙注ABC"}},
                          .twiceRemark = "ABC"})});
    out.push_back({"two usage files",
                   {"abc", "xyz"},
                   {{"ABC.wcd", ""},
                    {"ABC.exam", record(UsageMark, "ABC", "ABC.mp3", "用法甲ABC") +
                                     record(UsageMark, "ABC", "ABC_t.txt", "用法乙ABC")},
                    {"abc.exam", record(UsageMark, "abc", "ABC_t.txt", "用法乙abc")},
                    {"abc.note", record(NoteMark, "abc", "ABC.mp3", "甲注")},
                    {"xyz.wcd", ""}},
                   filed({.own = {"ABC.wcd", "abc.exam", "ABC.exam", "abc.note"},
                          .remarks = {{"ABC", "甲注"}},
                          .usage = {{"ABC", "用法甲ABC"}, {"ABC_t", "用法乙abc；用法乙ABC"}},
                          .twiceUsage = "ABC_t"})});
    out.push_back({"one row's records under both keys",
                   {"abc", "xyz"},
                   {{"ABC.wcd", ""},
                    {"abc.note", record(NoteMark, "ABC", "ABC.mp3", "先写的注") +
                                     record(NoteMark, "ABC", "ABC_t.txt", "乙注") +
                                     record(NoteMark, "abc", "ABC.mp3", "后写的注")},
                    {"abc.exam", record(UsageMark, "abc", "ABC_t.txt", "用法新") +
                                     record(UsageMark, "ABC", "ABC_t.txt", "用法旧")},
                    {"xyz.wcd", ""}},
                   filed({.own = {"ABC.wcd", "abc.note", "abc.exam"},
                          .remarks = {{"ABC", "后写的注；先写的注"}, {"ABC_t", "乙注"}},
                          .usage = {{"ABC_t", "用法新；用法旧"}},
                          .twiceRemark = "ABC",
                          .twiceUsage = "ABC_t"})});
    out.push_back({"three spellings",
                   {"abc", "xyz"},
                   {{"ABC.wcd", ""},
                    {"Abc.note", record(NoteMark, "Abc", "ABC.mp3", "甲注Abc") +
                                     record(NoteMark, "ABC", "ABC_t.txt", "乙注ABC")},
                    {"aBC.exam", record(UsageMark, "aBC", "ABC.mp3", "用法甲aBC")},
                    {"xyz.wcd", ""}},
                   filed({.own = {"ABC.wcd", "Abc.note", "aBC.exam"},
                          .remarks = {{"ABC", "甲注Abc"}, {"ABC_t", "乙注ABC"}},
                          .usage = {{"ABC", "用法甲aBC"}}})});
    out.push_back({"three remark files",
                   {"abc", "xyz"},
                   {{"ABC.wcd", ""},
                    {"Abc.note", record(NoteMark, "Abc", "ABC.mp3", "甲注Abc") +
                                     record(NoteMark, "Abc", "ABC_t.txt", "乙注Abc")},
                    {"ABC.note", record(NoteMark, "ABC", "ABC_t.txt", "乙注ABC")},
                    {"abc.note", record(NoteMark, "abc", "ABC.mp3", "甲注abc")},
                    {"xyz.wcd", ""}},
                   filed({.own = {"ABC.wcd", "Abc.note", "ABC.note", "abc.note"},
                          .remarks = {{"ABC", "甲注abc；甲注Abc"}, {"ABC_t", "乙注ABC；乙注Abc"}},
                          .twiceRemark = "ABC_t"})});
    return out;
}

std::vector<Shape> shapes() {
    std::vector<Shape> out;
    out.push_back({"exact pair",
                   {"abc", "xyz"},
                   {{"abc.wcd", ""}, {"abc.note", ""}, {"abc.exam", ""}, {"xyz.wcd", ""}},
                   bothTrees("abc", "abc", "abc.wcd", {"abc.wcd", "abc.note", "abc.exam"})});
    out.push_back({"line and index spelt otherwise",
                   {"abc", "xyz"},
                   {{"ABC.wcd", ""}, {"abc.note", ""}, {"xyz.wcd", ""}},
                   bothTrees("ABC", "abc", "ABC.wcd", {"ABC.wcd", "abc.note"})});
    {
        Shape hard{"a hard-disk folder spelt otherwise",
                   {"Pop_hard", "xyz"},
                   {{"pop_hard.wcd", hardIndex("pop_hard")}, {"xyz.wcd", ""}},
                   bothTrees("pop_hard", "Pop_hard", "pop_hard.wcd", {"pop_hard.wcd"})};
        for (Target& t : hard.targets) t.hardDisc = true;
        out.push_back(hard);
    }
    {
        Shape twins{"twins",
                    {"abc", "ABC"},
                    {{"abc.wcd", ""}, {"ABC.wcd", ""}, {"abc.note", ""}, {"ABC.note", ""}},
                    bothTrees("abc", "abc", "abc.wcd", {"abc.wcd", "abc.note"})};
        for (Target& t : bothTrees("ABC", "ABC", "ABC.wcd", {"ABC.wcd", "ABC.note"}))
            twins.targets.push_back(t);
        out.push_back(twins);
    }
    {
        Shape lacking{"twins, one without remarks",
                      {"abc", "ABC"},
                      {{"abc.wcd", ""}, {"ABC.wcd", ""}, {"abc.note", ""}, {"abc.exam", ""}},
                      bothTrees("ABC", "ABC", "ABC.wcd", {"ABC.wcd"})};
        for (Target& t : bothTrees("abc", "abc", "abc.wcd", {"abc.wcd", "abc.note", "abc.exam"}))
            lacking.targets.push_back(t);
        out.push_back(lacking);
    }
    out.push_back({"an index copied in beside a filed disc spelt otherwise",
                   {"abc"},
                   {{"abc.wcd", ""}, {"abc.note", ""}, {"ABC.wcd", ""}},
                   {{false, "ABC", "ABC.wcd", {"ABC.wcd"}, ""},
                    {false, "abc", "abc.wcd", {"abc.wcd", "abc.note"}, "abc"},
                    {true, "abc", "abc.wcd", {"abc.wcd", "abc.note"}, "abc"}}});
    out.push_back({"an index with no line",
                   {"xyz"},
                   {{"loose.wcd", ""}, {"xyz.wcd", ""}},
                   {{false, "loose", "loose.wcd", {"loose.wcd"}, ""}}});
    out.push_back({"a line with no index",
                   {"gone", "xyz"},
                   {{"xyz.wcd", ""}},
                   {{true, "gone", "", {}, "gone"}}});
    out.push_back({"remarks keyed under the other spelling",
                   {"abc", "xyz"},
                   {{"ABC.wcd", ""}, {"abc.note", remarkRecord("ABC", "ABC", "旧的备注")}},
                   bothTrees("ABC", "abc", "ABC.wcd", {"ABC.wcd", "abc.note"}, "旧的备注")});
    // A folder (a sync tool's, holding a file of the user's), a named pipe
    // or a link spelt like the disc's remark file beside its own.
    for (const auto& [what, kind] :
         {std::pair<std::string, NotAFile::Kind>{"a folder spelt like the disc's remark file",
                                                 NotAFile::Folder},
          {"a pipe spelt like the disc's remark file", NotAFile::Pipe},
          {"a link spelt like the disc's remark file", NotAFile::Link}})
        out.push_back(
            {what,
             {"abc", "xyz"},
             {{"ABC.wcd", ""}, {"abc.note", remarkRecord("abc", "ABC", "甲注")}, {"xyz.wcd", ""}},
             bothTrees("ABC", "abc", "ABC.wcd", {"ABC.wcd", "abc.note"}, "甲注"),
             {{kind, "ABC.note"}}});
    return out;
}

// Every shape: the shapes above, then the disc's sets.
std::vector<Shape> allShapes() {
    std::vector<Shape> out = shapes();
    for (Shape& s : setShapes()) out.push_back(std::move(s));
    return out;
}

// The catalogue's lines without the target's (under its old or new name).
Strings otherLines(const std::string& catalogueText, const Strings& names) {
    Strings out;
    std::size_t start = 0;
    while (start < catalogueText.size()) {
        const std::size_t end = std::min(catalogueText.find("\r\n", start), catalogueText.size());
        const std::string l = catalogueText.substr(start, end - start);
        if (std::ranges::none_of(names, [&](const std::string& name) {
                return !name.empty() && l.rfind("#" + name + "#", 0) == 0;
            }))
            out.push_back(l);
        start = end + 2;
    }
    return out;
}

// Only the target's own files (and the new name's, after a rename), its own
// catalogue line and the mirror disc list's line of it changed.
void expectOnlyOwnFilesChanged(const Files& before, const Files& after, const Target& t,
                               const std::string& newName = "") {
    std::map<std::string, bool> names;
    for (const auto& [name, _] : before) names[name] = true;
    for (const auto& [name, _] : after) names[name] = true;
    for (const auto& [name, _] : names) {
        if (name == Catalogue || name == MirrorList) continue;
        const auto b = before.find(name);
        const auto a = after.find(name);
        const bool same = (b == before.end()) == (a == after.end()) &&
                          (b == before.end() || b->second == a->second);
        if (same) continue;
        // Its own files, and a file it makes named after it (a first remark).
        const std::string stem = name.substr(0, name.find('.'));
        const bool made =
            b == before.end() && (stem == t.line || stem == t.index.substr(0, t.index.find('.')));
        const bool own = std::ranges::find(t.own, name) != t.own.end() || made;
        const bool renamed = !newName.empty() && name.rfind(newName + ".", 0) == 0;
        EXPECT_TRUE(own || renamed) << "another disc's file changed: " << name;
    }
    // The catalogue's bytes, as text.
    const std::string catalogueBefore =
        before.contains(std::string(Catalogue))
            ? platform::text::fromCp936(before.at(std::string(Catalogue)))
            : "";
    const std::string catalogueAfter =
        after.contains(std::string(Catalogue))
            ? platform::text::fromCp936(after.at(std::string(Catalogue)))
            : "";
    EXPECT_EQ(otherLines(catalogueAfter, {t.line, newName}),
              otherLines(catalogueBefore, {t.line, newName}))
        << "another disc's line changed";
}

class StoreShapes {
  public:
    StoreShapes(Harness& h, const Shape& s, const Target& t) : h(h), s(s), t(t) {
        std::string catalogue = "|盘\r\n";
        for (const std::string& line : s.lines) catalogue += "#" + line + "#1#" + line + "&&#\r\n";
        h.write(Catalogue, catalogue);
        h.write(MirrorList, "");
        h.makeFolder(Guangpan);
        for (const auto& [name, text] : s.files) {
            std::string body = text;
            if (body.empty())
                body = name.ends_with(".wcd") ? cdIndex(name.substr(0, name.size() - 4))
                                              : "@##note##@" + name + "\\E:\\d\\x.txt==" + name;
            // Written by native name: "ABC.wcd" beside "abc.wcd" is another file.
            case_twins::writeIn(h, Guangpan, name, body);
            // Each index's own file on the disc, holding its path.
            if (name.ends_with(".wcd")) {
                const std::string stem = name.substr(0, name.size() - 4);
                const std::string file = body.find("C:\\music") == 0
                                             ? "C:\\music\\pop\\d\\" + stem + ".mp3"
                                             : "E:\\d\\" + stem + ".mp3";
                const std::size_t slash = file.rfind('\\');
                case_twins::writeIn(h, file.substr(0, slash), file.substr(slash + 1), file);
                const std::string text = file.substr(0, file.size() - 4) + "_t.txt";
                case_twins::writeIn(h, text.substr(0, slash), text.substr(slash + 1), text);
                const std::string copy = "C:\\copies\\d\\" + stem + "_m.mp3";
                case_twins::writeIn(h, "C:\\copies\\d", stem + "_m.mp3", copy);
                const std::string mirrored = file.substr(0, file.size() - 4) + "_m.mp3";
                case_twins::writeIn(h, mirrored.substr(0, slash), mirrored.substr(slash + 1),
                                    mirrored);
            }
        }
        for (const NotAFile& n : s.notFiles) {
            const fs::path entry = fs::path(h.nativePath(Guangpan)) / n.name;
            if (n.kind == NotAFile::Folder) {
                fs::create_directory(entry);
                case_twins::writeIn(h, std::string(Guangpan) + "\\" + n.name, "user.txt", "用户的");
            } else if (n.kind == NotAFile::Pipe) {
                EXPECT_EQ(::mkfifo(entry.c_str(), 0600), 0);
            } else {
                h.write(LinkTarget, std::string(LinkTargetText));
                fs::create_symlink(h.nativePath(LinkTarget), entry);
            }
        }
        h.makeFolder("C:\\xdg\\Documents");
        h.drives().set({.name = "C:\\My Documents", .folder = h.nativePath("C:\\xdg\\Documents")});
        h.makeFolder("C:\\copies");
        h.start();
        copies::recordMirrorFolder(
            h.form.app().settings,
            platform::files::ConfinedRoot::open("C:\\copies").resolvedPath());
        h.ui.clearLog();
    }

    Form1& f() { return h.form; }
    platform::TreeView& tree() { return t.categoryTree ? f().TreeView2 : f().TreeView1; }
    std::string discNodePath() const { return t.categoryTree ? "盘\\" + t.node : t.node; }
    std::string indexStem() const { return t.index.substr(0, t.index.size() - 4); }
    // The file the target's index lists, as its path on the disks.
    std::string rowFile() const {
        return t.hardDisc ? "C:\\music\\pop\\d\\" + indexStem() + ".mp3"
                          : "E:\\d\\" + indexStem() + ".mp3";
    }

    // Opens the disc and its folder "d" from the clicked node; its row.
    platform::ListItem& openRow() {
        f().TabStrip1.userSelect(t.categoryTree ? disc_page_test::CategoryTab
                                                : disc_page_test::DiscTab);
        tree().userClickNode(node(tree(), discNodePath()));
        const std::string folder =
            discNodePath() + (t.hardDisc ? std::string("\\pop\\d") : std::string("\\E:\\d"));
        tree().userClickNode(node(tree(), folder));
        if (!t.categoryTree) f().TreeView1.setSelectedItem(&node(tree(), folder));
        platform::ListItem& row = disc_page_test::row(f(), indexStem());
        f().ListView1.setSelectedItem(&row);
        return row;
    }
    void choose(const std::string& item) {
        h.ui.choosePopup(item);
        f().ListView1.userMouseDown(platform::RightButton, 0, 100, 100,
                                    f().ListView1.selectedItem());
    }
    std::string reached(const std::string& path) const {
        return path.empty() || !h.exists(path) ? std::string() : h.read(path);
    }

    // The next start on the machine of an earlier StoreShapes (its harness
    // made with Harness::NextStart): the same store, not made again.
    StoreShapes(Harness& h, const Shape& s, const Target& t, Harness::NextStartTag)
        : h(h), s(s), t(t) {
        h.start();
        h.ui.clearLog();
    }

    // What the rows of the disc's folder "d" show: each row's remark and
    // usage note, by row text (rows without one left out).
    struct Shown {
        std::map<std::string, std::string> remarks;
        std::map<std::string, std::string> usage;
        bool operator==(const Shown&) const = default;
    };
    // What the disc showed before any command.
    Shown atStart() const {
        Shown out{t.remarks, t.usage};
        if (out.remarks.empty() && !t.remark.empty()) out.remarks[indexStem()] = t.remark;
        return out;
    }
    // The disc's name (its line's, else its index file's), and the text of a
    // row's file (its type after the row's text).
    std::string discName() const { return t.line.empty() ? indexStem() : t.line; }
    static std::string fileOfRow(const std::string& row) {
        return row + (row.ends_with("_t") ? ".txt" : ".mp3");
    }
    // The row whose records several files or keys hold, else the first with
    // one, else the row of the index's own file.
    std::string heldTwice(bool usage) const {
        const std::string& twice = usage ? t.twiceUsage : t.twiceRemark;
        if (!twice.empty()) return twice;
        const Shown start = atStart();
        const auto& texts = usage ? start.usage : start.remarks;
        return texts.empty() ? indexStem() : texts.begin()->first;
    }

    // The folder "d" listed from the disc's node in the category tree or
    // the disc list.
    Shown listedFrom(bool categoryTree) {
        platform::TreeView& from = categoryTree ? f().TreeView2 : f().TreeView1;
        f().TabStrip1.userSelect(categoryTree ? disc_page_test::CategoryTab
                                              : disc_page_test::DiscTab);
        const std::string disc = categoryTree ? "盘\\" + t.line : indexStem();
        from.userClickNode(node(from, disc));
        from.userClickNode(
            node(from, disc + (t.hardDisc ? std::string("\\pop\\d") : std::string("\\E:\\d"))));
        Shown out;
        for (const auto& r : f().ListView1.items()) {
            if (!r->subItem(3).empty()) out.remarks[r->text()] = r->subItem(3);
            if (!r->subItem(4).empty()) out.usage[r->text()] = r->subItem(4);
        }
        return out;
    }
    // The disc's rows a search (查找) of remarks or usage notes for query
    // lists, by the row's text.
    std::map<std::string, std::string> searched(bool usage, const std::string& query) {
        f().TabStrip1.userSelect(disc_page_test::DiscTab);
        h.ui.onModal<find1>([usage, &query](find1& d) {
            (usage ? d.Option4 : d.Option3).userClick();
            d.Combo1.userType(query);
            d.OKButton.userClick();
        });
        f().findItem.userClick();
        std::map<std::string, std::string> out;
        for (const auto& r : f().ListView2.items()) {
            if (r->text() != discName()) continue;
            const std::string path = r->subItem(1);
            std::string row = path.substr(path.rfind('\\') + 1);
            row = row.substr(0, row.rfind('.'));
            EXPECT_FALSE(out.contains(row)) << "listed twice: " << path;
            out[row] = r->subItem(2);
        }
        return out;
    }
    // What the searches show of the texts: a search of what every remark
    // holds ("注", every usage note "用") lists each row once with its text,
    // and a search of a text that does not hold it finds that text's row.
    void expectSearched(bool usage, const std::map<std::string, std::string>& texts) {
        const std::string term = usage ? "用" : "注";
        std::map<std::string, std::string> common;
        for (const auto& [row, text] : texts) {
            if (text.find(term) != std::string::npos) {
                common[row] = text;
                continue;
            }
            const std::map<std::string, std::string> found = searched(usage, text);
            EXPECT_EQ(found.contains(row) ? found.at(row) : "", text) << row;
        }
        if (!common.empty()) {
            EXPECT_EQ(searched(usage, term), common) << (usage ? "usage search" : "remarks search");
        }
    }
    // Shown alike from both trees and in both searches.
    void expectShown(const Shown& want) {
        const Shown listed = listedFrom(false);
        EXPECT_EQ(listed.remarks, want.remarks) << "disc list";
        EXPECT_EQ(listed.usage, want.usage) << "disc list";
        if (t.line.empty()) return;
        const Shown filed = listedFrom(true);
        EXPECT_EQ(filed.remarks, want.remarks) << "category tree";
        EXPECT_EQ(filed.usage, want.usage) << "category tree";
        expectSearched(false, want.remarks);
        expectSearched(true, want.usage);
        EXPECT_TRUE(h.ui.messages().empty());
    }
    // The same after the program starts again on the store.
    void expectShownAfterRestart(const Shown& want) {
        h.ui.clearLog();
        Harness next(h, Harness::NextStart);
        StoreShapes again(next, s, t, Harness::NextStart);
        SCOPED_TRACE("after a restart");
        again.expectShown(want);
        next.ui.clearLog();
    }

    // Stores text (typed, or cleared when "") as the row's remark or usage
    // note from the disc list.
    void store(const std::string& row, bool usage, const std::string& text) {
        listedFrom(false);
        f().ListView1.setSelectedItem(&disc_page_test::row(f(), row));
        h.ui.onModal<notes>([&text](notes& d) {
            if (text.empty())
                d.Command1.userClick();
            else
                d.Text1.userType(text);
            d.OKButton.userClick();
        });
        choose(usage ? "addexample" : "addnotes");
    }
    // After a write of the disc's files of a kind: one file of the kind
    // left, spelt like the disc's name, holding each row once.
    void expectOneFile(bool usage, const Shown& want) const {
        const std::string extension = usage ? ".exam" : ".note";
        Strings left;
        for (const auto& e : fs::directory_iterator(h.nativePath(Guangpan))) {
            const std::string name = e.path().filename().string();
            const bool own =
                std::ranges::find(t.own, name) != t.own.end() || name == discName() + extension;
            if (own && name.ends_with(extension)) left.push_back(name);
        }
        if (left.empty()) return;  // the disc never had one
        ASSERT_EQ(left, Strings{discName() + extension});
        const std::string text = h.read(discFile(left.front(), ""));
        const auto& texts = usage ? want.usage : want.remarks;
        for (const std::string& row : {indexStem(), indexStem() + "_t", indexStem() + "_m"}) {
            const std::string key = (t.hardDisc ? "\\pop\\d\\" : "\\E:\\d\\") + fileOfRow(row);
            std::size_t records = 0;
            for (std::size_t at = text.find(key + "=="); at != std::string::npos;
                 at = text.find(key + "==", at + 1))
                ++records;
            EXPECT_LE(records, 1u) << row;
            const auto shown = texts.find(row);
            if (shown == texts.end()) continue;
            EXPECT_NE(text.find(std::string(usage ? UsageMark : NoteMark) + discName() + key +
                                "==" + shown->second + "\r\n"),
                      std::string::npos)
                << text;
        }
    }

    Harness& h;
    const Shape& s;
    const Target& t;
};

// A command on the target: what it does and asserts beyond the invariant.
struct Command {
    std::string name;
    bool bothTrees;  // also from the category tree (else the disc list only)
    bool needsIndex;
    std::function<void(StoreShapes&)> run;
    std::string newName = "";  // a rename's
    bool needsLine = false;    // a disc the category tree files (the search's location)
};

// A store of a remark or a usage note from the disc list: on the row whose
// records several files or keys hold, a new text or none.
struct NoteEdit {
    std::string name;
    bool usage;
    std::string text;     // "" clears
    bool newRow = false;  // on a row without a record (else the one held twice)

    std::string row(const StoreShapes& x) const {
        // A hard-disk folder's index lists no mirror copy: its text file.
        if (newRow) return x.indexStem() + (x.t.hardDisc ? "_t" : "_m");
        return x.heldTwice(usage);
    }
    void run(StoreShapes& x) const { x.store(row(x), usage, text); }
    // What the disc shows after it.
    StoreShapes::Shown after(const StoreShapes& x) const {
        StoreShapes::Shown want = x.atStart();
        auto& texts = usage ? want.usage : want.remarks;
        if (text.empty())
            texts.erase(row(x));
        else
            texts[row(x)] = text;
        return want;
    }
};

std::vector<NoteEdit> noteEdits() {
    return {{"store a remark", false, "新写的注", true},
            {"edit a remark", false, "改过的注"},
            {"clear a remark", false, ""},
            {"store a usage note", true, "新写的用法", true},
            {"edit a usage note", true, "改过的用法"},
            {"clear a usage note", true, ""}};
}

std::vector<Command> commands() {
    std::vector<Command> out;
    out.push_back({"show every row's remark and usage note", true, true, [](StoreShapes& x) {
                       const StoreShapes::Shown listed = x.listedFrom(x.t.categoryTree);
                       EXPECT_EQ(listed.remarks, x.atStart().remarks);
                       EXPECT_EQ(listed.usage, x.atStart().usage);
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   }});
    out.push_back({"search remarks and usage notes", false, true,
                   [](StoreShapes& x) {
                       const StoreShapes::Shown start = x.atStart();
                       x.expectSearched(false, start.remarks);
                       x.expectSearched(true, start.usage);
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   },
                   "", true});
    for (const NoteEdit& edit : noteEdits())
        out.push_back({edit.name, false, true, [edit](StoreShapes& x) {
                           const StoreShapes::Shown want = edit.after(x);
                           edit.run(x);
                           EXPECT_TRUE(x.h.ui.messages().empty());
                           x.expectShown(want);
                           x.expectOneFile(edit.usage, want);
                           x.expectShownAfterRestart(want);
                       }});
    for (const auto& [name, typed] :
         {std::pair<std::string, std::string>{"edit a remark from the remarks search",
                                              "在结果里改的注"},
          {"clear a remark from the remarks search", ""}})
        out.push_back({name, false, true,
                       [typed](StoreShapes& x) {
                           const std::string row = x.heldTwice(false);
                           StoreShapes::Shown want = x.atStart();
                           if (!want.remarks.contains(row)) return;  // no result to edit
                           const std::string before = want.remarks[row];
                           if (typed.empty())
                               want.remarks.erase(row);
                           else
                               want.remarks[row] = typed;
                           x.searched(false, before);
                           platform::ListItem* hit = nullptr;
                           for (const auto& r : x.f().ListView2.items())
                               if (r->text() == x.discName() &&
                                   r->subItem(1).ends_with("\\" + StoreShapes::fileOfRow(row)))
                                   hit = r.get();
                           ASSERT_NE(hit, nullptr);
                           EXPECT_EQ(hit->subItem(2), before);
                           x.f().ListView2.setSelectedItem(hit);
                           x.h.ui.onModal<notes>([&typed](notes& d) {
                               if (typed.empty())
                                   d.Command1.userClick();
                               else
                                   d.Text1.userType(typed);
                               d.OKButton.userClick();
                           });
                           x.h.ui.choosePopup("addnotes111");
                           x.f().ListView2.userMouseDown(platform::RightButton, 0, 10, 10, hit);
                           EXPECT_EQ(hit->subItem(2), typed);
                           EXPECT_TRUE(x.h.ui.messages().empty());
                           x.expectShown(want);
                           x.expectOneFile(false, want);
                           x.expectShownAfterRestart(want);
                       },
                       "", true});
    out.push_back({"open the disc", true, true, [](StoreShapes& x) {
                       platform::ListItem& row = x.openRow();
                       EXPECT_EQ(row.subItem(3), x.t.remark);
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   }});
    out.push_back({"open a row", true, true, [](StoreShapes& x) {
                       platform::ListItem& row = x.openRow();
                       if (x.t.categoryTree)
                           x.f().ListView1.userClickItem(row);
                       else
                           x.choose("OpenOpticDisk");
                       ASSERT_EQ(x.h.shell.calls().size(), 1u);
                       EXPECT_EQ(x.reached(x.h.shell.calls().back().target), x.rowFile());
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   }});
    out.push_back({"preview a row", false, true, [](StoreShapes& x) {
                       x.f().TabStrip1.userSelect(disc_page_test::DiscTab);
                       if (x.f().Toolbar1.button("preview").value() != 1)
                           x.f().Toolbar1.userClick("preview");
                       if (!x.f().IsRed.checked()) x.f().IsRed.userClick();
                       platform::ListItem& row = x.openRow();
                       x.f().ListView1.userClickItem(row);
                       EXPECT_EQ(x.reached(x.f().MediaPlayer2.fileName()), x.rowFile());
                   }});
    out.push_back({"play the ticked rows", false, true, [](StoreShapes& x) {
                       x.f().ListView1.userToggleCheck(x.openRow());
                       x.f().playmp3.userClick();
                       EXPECT_EQ(x.reached(x.f().MediaPlayer1.fileName()), x.rowFile());
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   }});
    out.push_back({"send a row", false, true, [](StoreShapes& x) {
                       x.openRow();
                       x.choose("SendToMyDocument");
                       const std::string name = x.rowFile().substr(x.rowFile().rfind('\\') + 1);
                       EXPECT_EQ(x.reached("C:\\xdg\\Documents\\" + name), x.rowFile());
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   }});
    out.push_back({"add a row to the library", false, true, [](StoreShapes& x) {
                       x.openRow();
                       x.choose("addfilelib");
                       EXPECT_NE(x.reached("C:\\zelbrin\\favorite.ini").find(x.rowFile()),
                                 std::string::npos);
                   }});
    out.push_back({"tick a row", false, true, [](StoreShapes& x) {
                       platform::ListItem& row = x.openRow();
                       x.f().ListView1.userToggleCheck(row);
                       EXPECT_NE(x.h.read(discFile(x.t.index, "")).find("($)"), std::string::npos);
                   }});
    out.push_back({"add a remark", false, true, [](StoreShapes& x) {
                       x.openRow();
                       x.h.ui.onModal<notes>([](notes& d) {
                           d.Text1.userType("新的备注");
                           d.OKButton.userClick();
                       });
                       x.choose("addnotes");
                       EXPECT_EQ(x.f().ListView1.selectedItem()->subItem(3), "新的备注");
                       // Shown again when the folder is listed anew.
                       platform::ListItem& again = x.openRow();
                       EXPECT_EQ(again.subItem(3), "新的备注");
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   }});
    out.push_back({"clear all ticks", false, true, [](StoreShapes& x) {
                       x.f().ListView1.userToggleCheck(x.openRow());
                       x.h.ui.choosePopup("deleteGou");
                       x.f().TreeView1.userMouseDown(platform::RightButton, 0, 100, 100);
                       EXPECT_NE(
                           x.h.read(discFile(x.t.index, "")).find(x.indexStem() + ".mp3[5]\r\n"),
                           std::string::npos);
                       EXPECT_FALSE(disc_page_test::row(x.f(), x.indexStem()).checked());
                   }});
    out.push_back({"properties", true, true, [](StoreShapes& x) {
                       x.openRow();
                       x.tree().setSelectedItem(&node(x.tree(), x.discNodePath()));
                       x.h.ui.choosePopup(x.t.categoryTree ? "property" : "property1");
                       x.tree().userMouseDown(platform::RightButton, 0, 100, 100);
                       EXPECT_EQ(x.f().StatusBar1.panel(1).text(),
                                 x.t.hardDisc ? "2个文件，共1K" : "3个文件，共1K");
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   }});
    out.push_back({"export the index", false, true, [](StoreShapes& x) {
                       x.openRow();
                       x.h.makeFolder("C:\\out");
                       x.h.ui.answerSave("C:\\out\\exported.wcd");
                       x.f().Export.userClick();
                       EXPECT_EQ(x.h.readBytes("C:\\out\\exported.wcd"),
                                 x.h.readBytes(discFile(x.t.index, "")));
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   }});
    out.push_back({"search names and open the result", false, true,
                   [](StoreShapes& x) {
                       x.f().TabStrip1.userSelect(disc_page_test::DiscTab);
                       x.h.ui.onModal<find1>([&x](find1& d) {
                           d.Option2.userClick();
                           d.Combo1.userType(x.indexStem() + ".mp3");
                           d.OKButton.userClick();
                       });
                       x.f().findItem.userClick();
                       platform::ListItem* hit = nullptr;
                       // The row of the disc's own index line (the path as scanned).
                       const std::string scanned =
                           x.t.hardDisc ? x.rowFile() : "E:\\d\\" + x.indexStem() + ".mp3";
                       for (const auto& r : x.f().ListView2.items())
                           if (r->subItem(2).rfind(scanned + "[", 0) == 0) hit = r.get();
                       ASSERT_NE(hit, nullptr);
                       x.f().ListView2.setSelectedItem(hit);
                       x.f().openfind.userClick();
                       ASSERT_EQ(x.h.shell.calls().size(), 1u);
                       EXPECT_EQ(x.reached(x.h.shell.calls().back().target), x.rowFile());
                   },
                   "", true});
    out.push_back({"search remarks and open the result", false, true,
                   [](StoreShapes& x) {
                       if (x.t.remark.empty()) return;
                       x.f().TabStrip1.userSelect(disc_page_test::DiscTab);
                       x.h.ui.onModal<find1>([&x](find1& d) {
                           d.Option3.userClick();
                           d.Combo1.userType(x.t.remark);
                           d.OKButton.userClick();
                       });
                       x.f().findItem.userClick();
                       ASSERT_EQ(x.f().ListView2.count(), 1);
                       x.f().ListView2.setSelectedItem(&x.f().ListView2.item(1));
                       x.f().openfind.userClick();
                       ASSERT_EQ(x.h.shell.calls().size(), 1u);
                       EXPECT_EQ(x.reached(x.h.shell.calls().back().target), x.rowFile());
                   },
                   "", true});
    out.push_back({"take a remark from the file", false, true, [](StoreShapes& x) {
                       x.openRow();
                       const std::string text = x.indexStem() + "_t";
                       x.h.ui.choosePopup("addnotesauto");
                       x.f().ListView1.userMouseDown(platform::RightButton, 0, 100, 100,
                                                     &disc_page_test::row(x.f(), text));
                       const std::string file = x.rowFile().substr(0, x.rowFile().size() - 4);
                       EXPECT_EQ(disc_page_test::row(x.f(), text).subItem(3), file + "_t.txt");
                       EXPECT_TRUE(x.h.ui.messages().empty());
                       // Every other record still shown, one file of remarks.
                       StoreShapes::Shown want = x.atStart();
                       want.remarks[text] = file + "_t.txt";
                       x.expectShown(want);
                       x.expectOneFile(false, want);
                       x.expectShownAfterRestart(want);
                   }});
    out.push_back({"publish the folder's page with copies", false, true, [](StoreShapes& x) {
                       x.h.ui.answerMsgBox(platform::MsgOK);
                       x.f().htmlcopyall1.userClick();
                       x.openRow();
                       x.f().TreeView1.setSelectedItem(x.f().TreeView1.selectedItem());
                       x.h.ui.choosePopup("createhtml111");
                       x.f().TreeView1.userMouseDown(platform::RightButton, 0, 100, 100);
                       const std::string name = x.indexStem() + ".mp3";
                       std::string copied;
                       for (const auto& e : fs::recursive_directory_iterator(
                                x.h.nativePath("C:\\zelbrin\\webhtml")))
                           if (e.path().filename() == name) copied = e.path().string();
                       ASSERT_FALSE(copied.empty());
                       std::ifstream in(copied, std::ios::binary);
                       EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), x.rowFile());
                       EXPECT_EQ(x.h.ui.messages().size(), 1u);
                   }});
    out.push_back({"open a row's mirror copy", false, true, [](StoreShapes& x) {
                       if (x.t.hardDisc) return;  // a hard-disk folder's lines hold no copies
                       x.openRow();
                       x.f().ListView1.setSelectedItem(
                           &disc_page_test::row(x.f(), x.indexStem() + "_m"));
                       x.choose("OpenRed");
                       ASSERT_EQ(x.h.shell.calls().size(), 1u);
                       EXPECT_EQ(x.reached(x.h.shell.calls().back().target),
                                 "C:\\copies\\d\\" + x.indexStem() + "_m.mp3");
                       EXPECT_TRUE(x.h.ui.messages().empty());
                   }});
    out.push_back(
        {"delete a row's mirror copy", false, true, [](StoreShapes& x) {
             if (x.t.hardDisc) return;
             x.openRow();
             const std::string text = x.indexStem() + "_m";
             x.f().ListView1.setSelectedItem(&disc_page_test::row(x.f(), text));
             x.h.ui.answerMsgBox(platform::MsgOK,
                                 "确实要删除 {C:\\copies\\d\\" + text + ".mp3} 文件吗？");
             x.choose("DeleteCopyFile");
             const fs::path copies = x.h.nativePath("C:\\copies\\d");
             EXPECT_FALSE(fs::exists(copies / (text + ".mp3")));
             // Every other disc's copy stays.
             for (const auto& [name, _] : x.s.files) {
                 if (!name.ends_with(".wcd") || name == x.t.index) continue;
                 EXPECT_TRUE(fs::exists(copies / (name.substr(0, name.size() - 4) + "_m.mp3")))
                     << name;
             }
             EXPECT_EQ(x.h.read(discFile(x.t.index, "")).find("{C:"), std::string::npos);
         }});
    out.push_back({"delete the disc", true, false, [](StoreShapes& x) {
                       platform::Node& disc = node(x.tree(), x.discNodePath());
                       x.tree().setSelectedItem(&disc);
                       x.h.ui.answerMsgBox(platform::MsgOK);
                       x.h.ui.choosePopup(x.t.categoryTree ? "Delete" : "DeleteThisCD");
                       x.tree().userMouseDown(platform::RightButton, 0, 100, 200);
                       for (const std::string& own : x.t.own)
                           EXPECT_FALSE(present(x.h, own)) << own;
                       EXPECT_EQ(x.h.ui.messages().size(), 1u);
                   }});
    out.push_back({"rename the disc", false, true,
                   [](StoreShapes& x) {
                       x.openRow();
                       const std::string index = x.h.readBytes(discFile(x.t.index, ""));
                       x.h.ui.onModal<Dialog>([&x](Dialog& d) {
                           d.Text1.userType("新名");
                           x.h.ui.answerMsgBox(platform::MsgYes);
                           d.OKButton.userClick();
                       });
                       x.f().Toolbar1.userClick("changeorder");
                       for (const std::string& own : x.t.own)
                           EXPECT_FALSE(present(x.h, own)) << own;
                       EXPECT_EQ(x.h.readBytes(discFile("新名.wcd", "")), index);
                   },
                   "新名"});
    return out;
}

// Whether the command renames or deletes the disc (carrying a disc's sets
// is tested apart, below).
bool carriesTheDisc(const Command& c) { return !c.newName.empty() || c.name == "delete the disc"; }

bool isSetShape(const Shape& s) {
    const std::vector<Shape> sets = setShapes();
    return std::ranges::find(sets, s.what, &Shape::what) != sets.end();
}

TEST(StoreShapes, EachCommandReachesTheRowsOwnFileAndChangesOnlyItsDisc) {
    for (const Shape& s : allShapes())
        for (const Target& t : s.targets)
            for (const Command& c : commands()) {
                if ((t.categoryTree && !c.bothTrees) || (c.needsIndex && t.index.empty())) continue;
                if ((c.needsLine || !c.newName.empty()) && t.line.empty()) continue;
                if (isSetShape(s) && carriesTheDisc(c)) continue;
                SCOPED_TRACE(s.what + " / " + (t.categoryTree ? "分类 " : "光盘 ") + t.node +
                             " / " + c.name);
                Harness h;
                StoreShapes x(h, s, t);
                const Files before = storedFiles(h);
                try {
                    c.run(x);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
                expectOnlyOwnFilesChanged(before, storedFiles(h), t, c.newName);
                // What a link leads to is never read for the disc nor written.
                if (!s.notFiles.empty() && s.notFiles.front().kind == NotAFile::Link) {
                    EXPECT_EQ(h.read(LinkTarget), LinkTargetText);
                }
            }
}

// A remark stored in a file whose records an earlier release keyed under
// the disc's other spelling: the records take the disc's name and the
// remark goes in, in one rewrite of the file (a failure between two would
// leave the one without the other).
TEST(StoreShapes, ARemarkKeyedUnderTheOtherSpellingIsReKeyedInTheSameRewrite) {
    const std::vector<Shape> all = shapes();
    const auto shape =
        std::ranges::find(all, "remarks keyed under the other spelling", &Shape::what);
    ASSERT_NE(shape, all.end());
    for (const Target& t : shape->targets) {
        if (t.categoryTree) continue;  // remarks are edited from the disc list
        Harness h;
        StoreShapes x(h, *shape, t);
        x.openRow();
        int rewrites = 0;
        const platform::files::ScopedCommitHook count(
            [&rewrites](platform::files::CommitStep step, const std::string& path) {
                if (step == platform::files::CommitStep::Rename && path.ends_with("/abc.note"))
                    ++rewrites;
            });
        h.ui.onModal<notes>([](notes& d) {
            d.Text1.userType("新的备注");
            d.OKButton.userClick();
        });
        x.choose("addnotes");
        EXPECT_EQ(rewrites, 1);
        EXPECT_EQ(h.read(discFile("abc.note", "")), remarkRecord("abc", "ABC", "新的备注"));
        EXPECT_TRUE(h.ui.messages().empty());
    }
}

// A rename or a deletion from the disc list cut short before each of its
// changes, then the program started again: the store is old or new as a
// whole, and no other disc's file changed on the way.
void killAtEveryChange(const Command& c) {
    for (const Shape& s : shapes())
        for (const Target& t : s.targets) {
            if (t.categoryTree || t.index.empty() || (!c.newName.empty() && t.line.empty()))
                continue;
            SCOPED_TRACE(s.what + " / 光盘 " + t.node + " / " + c.name);
            Files before, after;
            int points = 0;
            {
                Harness h;
                StoreShapes x(h, s, t);
                points = testsupport::countChanges([&] { c.run(x); });
                h.ui.clearLog();
            }
            {
                Harness h;
                StoreShapes x(h, s, t);
                before = storedFiles(h);
                c.run(x);
                after = storedFiles(h);
                h.ui.clearLog();
            }
            ASSERT_GT(points, 0);
            const bool catalogueSwitches =
                before.at(std::string(Catalogue)) != after.at(std::string(Catalogue));
            for (int step = 1; step <= points; ++step) {
                SCOPED_TRACE("killed before change " + std::to_string(step));
                Harness h;
                StoreShapes x(h, s, t);
                ASSERT_TRUE(testsupport::runKilledBefore(step, [&] { c.run(x); }));
                testsupport::ageTempFiles(h, Guangpan);
                // A deletion of a disc without a line switches with its record.
                const bool switched = catalogueSwitches
                                          ? storedFiles(h).at(std::string(Catalogue)) ==
                                                after.at(std::string(Catalogue))
                                          : present(h, Pending) || storedFiles(h) == after;
                const Files& expected = switched ? after : before;
                Harness next(h, Harness::NextStart);
                if (storedFiles(h) != expected) next.ui.answerMsgBox(platform::MsgOK);
                next.start();
                EXPECT_EQ(storedFiles(next), expected);
                EXPECT_FALSE(present(next, Pending));
                expectOnlyOwnFilesChanged(before, storedFiles(next), t, c.newName);
                next.ui.clearLog();
            }
        }
}

TEST(StoreShapesCutShort, ARenameEndsOldOrNewAndReachesOnlyItsDisc) {
    for (const Command& c : commands())
        if (!c.newName.empty()) killAtEveryChange(c);
}

TEST(StoreShapesCutShort, ADeletionEndsOldOrNewAndReachesOnlyItsDisc) {
    for (const Command& c : commands())
        if (c.name == "delete the disc") killAtEveryChange(c);
}

// A remark or usage note stored (on a row without one), edited or cleared on
// a disc whose records stand in several files or under both keys, cut short
// before each of its changes, or failing at each (a full disk, an I/O
// error), then the program started again: every file is as it was or as the
// whole store leaves it, every row shows its old text or every row its new
// one, no record lost, no other disc's file changed, and what the boxes say
// is true: a store the start finished is told as done, a store told as not
// saved shows the old texts, one told as saved the new.
class NoteStoreSweep {
  public:
    NoteStoreSweep(const Shape& s, const Target& t, const NoteEdit& edit)
        : s_(s), t_(t), edit_(edit) {}

    // The ends of the whole store; false when it changes nothing.
    bool learn() {
        Harness h;
        StoreShapes x(h, s_, t_);
        old_ = x.atStart();
        now_ = edit_.after(x);
        if (now_ == old_) return false;  // a clear of a row without one
        before_ = storedFiles(h);
        std::vector<platform::files::CommitStep> kinds;
        {
            const platform::files::ScopedCommitHook hook(
                [&](platform::files::CommitStep kind, const std::string&) {
                    kinds.push_back(kind);
                });
            edit_.run(x);
        }
        points_ = static_cast<int>(kinds.size());
        after_ = storedFiles(h);
        h.ui.clearLog();
        return true;
    }
    int points() const { return points_; }

    // The files a kill or a failure left, then the next start: old or new.
    void expectOldOrNewAfterNextStart(Harness& h, std::optional<bool> storedAsTold = {}) const {
        const std::string file =
            (t_.line.empty() ? t_.index.substr(0, t_.index.size() - 4) : t_.line) +
            (edit_.usage ? ".exam" : ".note");
        const Files left = storedFiles(h);
        // Switched, with a file of the set still to go: the start finishes.
        const bool finishing = present(h, Pending) && left != after_ && left.contains(file) &&
                               after_.contains(file) && left.at(file) == after_.at(file);
        testsupport::ageTempFiles(h, Guangpan);
        Harness next(h, Harness::NextStart);
        if (finishing)
            next.ui.answerMsgBox(
                platform::MsgOK,
                recovery::pendingWorkReport(edit_.usage ? "修改或添加[使用情况]" : "修改或添加备注",
                                            true));
        StoreShapes again(next, s_, t_, Harness::NextStart);
        next.ui.verifyAllUsed();
        const Files files = storedFiles(next);
        EXPECT_TRUE(files == before_ || files == after_) << "neither old nor new";
        EXPECT_FALSE(present(next, Pending));
        if (finishing) {
            EXPECT_EQ(files, after_);
        }
        if (storedAsTold) {
            EXPECT_EQ(files, *storedAsTold ? after_ : before_);
        }
        const StoreShapes::Shown shown = again.listedFrom(false);
        EXPECT_TRUE(shown == old_ || shown == now_)
            << "remarks " << testing::PrintToString(shown.remarks) << ", usage "
            << testing::PrintToString(shown.usage);
        EXPECT_EQ(shown, files == after_ ? now_ : old_);
        EXPECT_TRUE(next.ui.messages().empty());
        expectOnlyOwnFilesChanged(before_, files, t_);
        next.ui.clearLog();
    }

    void killAtEveryChange() const {
        for (int step = 1; step <= points_; ++step) {
            SCOPED_TRACE("killed before change " + std::to_string(step));
            Harness h;
            StoreShapes x(h, s_, t_);
            ASSERT_TRUE(testsupport::runKilledBefore(step, [&] { edit_.run(x); }));
            expectOldOrNewAfterNextStart(h);
        }
    }

    void failAtEveryChange() const {
        std::optional<StoreShapes> x;
        testsupport::failAtEveryChange(
            points_, [&](Harness& h) { x.emplace(h, s_, t_); }, [&](Harness&) { edit_.run(*x); }, 0,
            [&](Harness& h, const testsupport::FailedChange& failure) {
                // What the box said took effect: the file could not be saved
                // (nothing did), or the text was saved.
                std::optional<bool> stored;
                if (failure.toldByCommand()) {
                    const std::string told = h.ui.messages().back();
                    if (told.starts_with("不能保存文件: ")) stored = false;
                    if (told.starts_with(edit_.usage ? "使用情况已经保存在这个文件里："
                                                     : "备注已经保存在这个文件里："))
                        stored = true;
                    EXPECT_TRUE(stored.has_value()) << told;
                }
                h.ui.clearLog();
                expectOldOrNewAfterNextStart(h, stored);
            });
    }

  private:
    const Shape& s_;
    const Target& t_;
    const NoteEdit& edit_;
    StoreShapes::Shown old_, now_;
    Files before_, after_;
    int points_ = 0;
};

void sweepNoteStores(const std::function<void(const NoteStoreSweep&)>& sweep) {
    for (const Shape& s : setShapes())
        for (const Target& t : s.targets) {
            if (t.categoryTree) continue;  // stored from the disc list
            for (const NoteEdit& edit : noteEdits()) {
                SCOPED_TRACE(s.what + " / 光盘 " + t.node + " / " + edit.name);
                NoteStoreSweep store(s, t, edit);
                if (!store.learn()) continue;
                ASSERT_GT(store.points(), 0);
                sweep(store);
            }
        }
}

TEST(StoreShapesCutShort, ANoteStoreOnADiscsSetEndsOldOrNew) {
    sweepNoteStores([](const NoteStoreSweep& store) { store.killAtEveryChange(); });
}

TEST(StoreShapesCutShort, ANoteStoreOnADiscsSetFailingAtEachChangeEndsOldOrNew) {
    sweepNoteStores([](const NoteStoreSweep& store) { store.failAtEveryChange(); });
}

// A rename or a deletion of a disc whose remark or usage files stand under
// several spellings carries or removes every one of them, and keeps every
// record shown. Waits for the rename and the deletion to carry the disc's
// whole sets: until then a file of the set is left behind.
TEST(StoreShapeSetsCarriedByRenameAndDelete, EveryFileOfTheSetGoesWithTheDisc) {
    for (const Shape& s : setShapes())
        for (const Target& t : s.targets)
            for (const Command& c : commands()) {
                if (!carriesTheDisc(c) || (t.categoryTree && !c.bothTrees)) continue;
                SCOPED_TRACE(s.what + " / " + (t.categoryTree ? "分类 " : "光盘 ") + t.node +
                             " / " + c.name);
                Harness h;
                StoreShapes x(h, s, t);
                const Files before = storedFiles(h);
                const StoreShapes::Shown start = x.atStart();
                try {
                    c.run(x);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
                expectOnlyOwnFilesChanged(before, storedFiles(h), t, c.newName);
                if (c.newName.empty()) continue;
                // Every record under the new name, each row once, in one file
                // of each kind.
                for (const char* extension : {".note", ".exam"}) {
                    Strings files;
                    for (const auto& e : fs::directory_iterator(h.nativePath(Guangpan))) {
                        const std::string name = e.path().filename().string();
                        if (name.ends_with(extension) && name != "xyz.note") files.push_back(name);
                    }
                    const bool had = std::ranges::any_of(
                        t.own, [&](const std::string& own) { return own.ends_with(extension); });
                    EXPECT_EQ(files, had ? Strings{c.newName + extension} : Strings{});
                }
                // The renamed disc shows every record it showed, also after
                // a restart.
                h.ui.clearLog();
                const Target renamed{false, c.newName, c.newName + ".wcd", {}, c.newName};
                Harness next(h, Harness::NextStart);
                StoreShapes again(next, s, renamed, Harness::NextStart);
                const StoreShapes::Shown shown = again.listedFrom(false);
                EXPECT_EQ(shown.remarks, start.remarks);
                EXPECT_EQ(shown.usage, start.usage);
                next.ui.clearLog();
            }
}

}  // namespace
