// One table of the shapes red.ini takes on disk (its line ends: CR LF, LF,
// CR, mixed, a last line without an end; an empty file, no file) × every
// command that reads or edits it: the colouring at the start, a mirror copy
// run, a rename, a rename in letter case only, removing every mark and
// deleting the disc. One invariant: the command reaches every line that
// means the disc (by the store map: "ABC", "abc" and "Abc" all mean the disc
// filed as "abc" with "ABC.wcd"), and only those; the other lines keep their
// bytes, and a file the command rewrites has every line ended by CR LF.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/scan_dialog.h"
#include "discpage/disc_page_steps.h"
#include "mirror_steps.h"
#include "platform/controls/treeview.h"
#include "platform/text/text.h"
#include "support/harness.h"

namespace {

using testsupport::Harness;
using Lines = std::vector<std::string>;

constexpr const char* RedIni = "C:\\zelbrin\\red.ini";
constexpr const char* AbcIndex = "C:\\zelbrin\\guangpan\\ABC.wcd";
constexpr const char* Pending = "C:\\zelbrin\\guangpan\\pending.ini";

// The lines of a list that holds the disc under three spellings between
// lines of another disc ("Other"), of a longer name and of no disc; and the
// list without the disc's lines.
const Lines WithTheDisc = {"ABC", "Other", "abc", "abcd", "Abc", " zzz"};
const Lines WithoutTheDisc = {"Other", "abcd", " zzz"};

bool meansTheDisc(const std::string& line) {
    return line == "ABC" || line == "abc" || line == "Abc";
}

// A shape of the file: how its lines end, an empty file, or no file.
struct Shape {
    const char* what;
    std::vector<std::string_view> ends;  // taken in turn; none: empty or missing
    bool lastEnded = true;
    bool missing = false;

    bool holdsLines() const { return !ends.empty(); }
    // The file's text for the lines.
    std::string text(const Lines& lines) const {
        std::string out;
        for (std::size_t i = 0; i < lines.size() && holdsLines(); ++i) {
            out += lines[i];
            if (i + 1 < lines.size() || lastEnded) out += ends[i % ends.size()];
        }
        return out;
    }
};

const std::vector<Shape> Shapes = {
    {"CR LF", {"\r\n"}},
    {"LF", {"\n"}},
    {"CR", {"\r"}},
    {"mixed", {"\r\n", "\n", "\r"}},
    {"a last line without an end", {"\r\n"}, false},
    {"an empty file", {}},
    {"no file", {}, true, true},
};

// "abc" filed in 照片 with the index "ABC.wcd" (a program folder brought
// from Windows), its ticked file with a mirror path and one ticked to copy;
// "Other" filed with its own index.
void writeStore(Harness& h) {
    h.write("C:\\zelbrin\\ini.ini", "|照片\r\n#abc#5#照片盘#\r\n|其他\r\n#Other#6#别的#\r\n");
    h.write(AbcIndex, "F:\\c.txt[5]($)\r\n");
    h.write("C:\\zelbrin\\guangpan\\Other.wcd", "F:\\o.txt[1]\r\n");
    h.write("C:\\zelbrin\\size.ini", " 1000\r\n");
    h.write("E:\\c.txt", "ccccc");
}

// Whether a disc's node shows the mirror colour in the disc list and in
// the category tree.
bool coloured(Harness& h, std::string_view listNode, std::string_view categoryPath) {
    return disc_page_test::node(h.form.TreeView1, listNode).foreColor() == h.form.CopyFileColor &&
           disc_page_test::node(h.form.TreeView2, categoryPath).foreColor() == h.form.CopyFileColor;
}

void rename(Harness& h, const std::string& name) {
    mirror_test::openDiscIn(h, "ABC");
    h.ui.onModal<Dialog>([&h, name](Dialog& d) {
        d.Text1.userType(name);
        h.ui.answerMsgBox(platform::MsgYes);  // the summary of the changes
        d.OKButton.userClick();
    });
    h.form.Toolbar1.userClick("changeorder");
}

// A command on the started program, and the lines it leaves of the lines
// the list held (none for a missing or empty list).
struct Command {
    const char* what;
    bool withTheDisc;  // the list holds the disc's lines before
    std::function<void(Harness&)> run;
    std::function<Lines(const Lines&)> after;
    bool makesAMissingList = false;
    bool atStart = false;  // the start itself
};

// The lines with every line of the disc gone; the first replaced by
// `first` when given.
Lines discLinesMade(const Lines& lines, std::optional<std::string> first) {
    Lines out;
    for (const std::string& line : lines) {
        if (!meansTheDisc(line)) {
            out.push_back(line);
        } else if (first) {
            out.push_back(*first);
            first.reset();
        }
    }
    return out;
}

std::vector<Command> commands() {
    const auto same = [](const Lines& l) { return l; };
    return {
        {"colouring at the start", true,
         [](Harness& h) {
             const bool listed = h.exists(RedIni) && !h.read(RedIni).empty();
             EXPECT_EQ(coloured(h, "ABC", "照片\\abc"), listed);
             EXPECT_EQ(coloured(h, "Other", "其他\\Other"), listed);
         },
         same, true, true},
        {"a mirror copy run", false,
         [](Harness& h) {
             mirror_test::openDiscIn(h, "ABC");
             mirror_test::answerRunIn(h, "abc", "C:\\mirror\\abc");
             h.form.copytag.userClick();
             EXPECT_TRUE(coloured(h, "ABC", "照片\\abc"));
         },
         [](const Lines& l) {
             Lines out = l;
             out.push_back("abc");
             return out;
         },
         true},
        {"a mirror copy run of a disc listed already", true,
         [](Harness& h) {
             mirror_test::openDiscIn(h, "ABC");
             mirror_test::answerRunIn(h, "abc", "C:\\mirror\\abc");
             h.form.copytag.userClick();
         },
         // A list without the disc's line gets it (the empty and missing
         // shapes).
         [](const Lines& l) { return l.empty() ? Lines{"abc"} : l; }, true},
        // A rename reloads the disc list, which makes a missing list.
        {"a rename", true, [](Harness& h) { rename(h, "新名"); },
         [](const Lines& l) { return discLinesMade(l, "新名"); }, true},
        {"a rename in letter case only", true, [](Harness& h) { rename(h, "ABC"); },
         [](const Lines& l) { return discLinesMade(l, "ABC"); }, true},
        {"removing every mark", true,
         [](Harness& h) {
             mirror_test::openDiscIn(h, "ABC");
             h.ui.answerMsgBox(platform::MsgOK,
                               "如果在硬盘上的映象文件不需要，请在资源管理器里删除！"
                               "否则将不能再次建立映象文件。");
             h.form.deleteAllred_Click();
             EXPECT_FALSE(coloured(h, "ABC", "照片\\abc"));
         },
         [](const Lines& l) { return discLinesMade(l, std::nullopt); }},
        {"deleting the disc", true,
         [](Harness& h) {
             h.form.TreeView1.setSelectedItem(&h.form.TreeView1.item("ABC*"));
             h.ui.answerMsgBox(platform::MsgOK, "你确实要删除 {ABC} 光盘 ?");
             h.ui.choosePopup("DeleteThisCD");
             h.form.TreeView1.userMouseDown(platform::RightButton, 0, 100, 200);
             EXPECT_FALSE(h.exists(AbcIndex));
         },
         [](const Lines& l) { return discLinesMade(l, std::nullopt); }},
    };
}

TEST(MirrorDiscListShapes, EachCommandReachesEveryLineOfTheDiscAndOnlyThose) {
    for (const Command& c : commands()) {
        for (const Shape& s : Shapes) {
            SCOPED_TRACE(std::string(c.what) + " / " + s.what);
            Harness h;
            writeStore(h);
            const Lines before = !s.holdsLines() ? Lines{}
                                 : c.withTheDisc ? WithTheDisc
                                                 : WithoutTheDisc;
            if (!s.missing) h.write(RedIni, s.text(before));
            h.start();
            // The start makes a missing list: taken away again for a command
            // after it.
            if (s.missing && !c.atStart) std::filesystem::remove(h.nativePath(RedIni));
            h.ui.clearLog();
            c.run(h);
            h.ui.verifyAllUsed();
            EXPECT_FALSE(h.exists(Pending));

            const Lines after = c.after(before);
            if (s.missing && !c.makesAMissingList) {
                EXPECT_FALSE(h.exists(RedIni));
                continue;
            }
            ASSERT_TRUE(h.exists(RedIni));
            // Untouched unless its lines change; rewritten, every line ends
            // with CR LF.
            std::string expected;
            if (!s.missing && after == before) {
                expected = s.text(before);
            } else {
                for (const std::string& line : after) expected += line + "\r\n";
            }
            EXPECT_EQ(h.read(RedIni), expected);
        }
    }
}

}  // namespace
