// A row whose records hold different texts: a disc (line "abc", index
// "ABC.wcd") whose remark and usage files an earlier release wrote under
// both spellings, a.txt's row in two files or under two keys of one file.
// The row shows every different text, joined by "；" in the order the
// records rank, from both trees, in the notes dialog and in both searches;
// a store of another row and a rename (to a new name, or in letter case
// only) keep every text; a store of the row writes what the user keeps, and
// a clear removes them all. Driven as a user runs the commands.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/scan_dialog.h"
#include "discpage/case_twins.h"
#include "discpage/disc_page_steps.h"
#include "discpage/notes_dialog.h"
#include "platform/ui/ui.h"
#include "search/find_dialog.h"
#include "support/harness.h"

namespace {

using testsupport::Harness;

const std::string Guangpan = "C:\\zelbrin\\guangpan";
const std::string CatalogueFile = "C:\\zelbrin\\ini.ini";

// A record of the disc's files of one kind: the file's stem, the spelling
// of the disc its key begins with, the row's file and its text.
struct Record {
    std::string file, spelling, row, text;
};

// A store as an earlier release left it, and the texts a.txt's row shows,
// in order.
struct Held {
    const char* what;
    std::vector<Record> records;
    std::vector<std::string> shownA;
};

const std::vector<Held>& helds() {
    static const std::vector<Held> all = {
        {"two files",
         {{"abc", "abc", "a.txt", "列甲"},
          {"ABC", "ABC", "a.txt", "表乙"},
          {"ABC", "ABC", "b.txt", "表丙"}},
         {"列甲", "表乙"}},
        {"two keys of one file",
         {{"abc", "ABC", "a.txt", "表乙"},
          {"abc", "abc", "b.txt", "表丙"},
          {"abc", "abc", "a.txt", "列甲"}},
         {"列甲", "表乙"}},
        {"identical texts",
         {{"abc", "abc", "a.txt", "列甲"},
          {"abc", "ABC", "a.txt", "列甲"},
          {"ABC", "ABC", "a.txt", "列甲"},
          {"ABC", "ABC", "b.txt", "表丙"}},
         {"列甲"}},
    };
    return all;
}

// The two kinds: remarks (column 3, search option 3) and usage notes
// (column 4, option 4); a usage text is its remark's with "用" after it.
struct Kind {
    bool usage;
    const char* extension;
    const char* marker;
    const char* suffix;
};
constexpr Kind Kinds[] = {{false, ".note", "@##note##@", ""}, {true, ".exam", "@##exam##@", "用"}};

std::string joinedText(const std::vector<std::string>& parts, const Kind& kind) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : "；") + part + kind.suffix;
    return out;
}

// What the rows a.txt and b.txt show of one kind ("" for none).
struct Shown {
    std::string a, b;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "a: \"" << s.a << "\", b: \"" << s.b << "\"";
}

class JoinedNotes {
  public:
    explicit JoinedNotes(Harness& h) : h(h) {}

    // Writes the store and starts the program on it.
    void start(const Held& held) {
        h.write(CatalogueFile, "|盘\r\n#abc#6#小写#\r\n");
        case_twins::writeIn(h, Guangpan, "ABC.wcd", "E:\\a.txt[1]\r\nE:\\b.txt[2]\r\n");
        for (const Kind& kind : Kinds) {
            std::map<std::string, std::string> files;
            for (const Record& r : held.records)
                files[r.file] += std::string(kind.marker) + r.spelling + "\\E:\\" + r.row +
                                 "==" + r.text + kind.suffix + "\r\n";
            for (const auto& [stem, text] : files)
                case_twins::writeIn(h, Guangpan, stem + kind.extension, text);
        }
        h.start();
    }

    // The disc as the two trees name it (the disc list after its index
    // file, the category tree after its line).
    struct Names {
        std::string line, index;
    };

    // Lists the disc's folder E: from one tree; what each row shows.
    std::map<std::string, std::pair<std::string, std::string>> listed(const Names& n,
                                                                      bool categoryTree) {
        platform::TreeView& tree = categoryTree ? h.form.TreeView2 : h.form.TreeView1;
        h.form.TabStrip1.userSelect(categoryTree ? disc_page_test::CategoryTab
                                                 : disc_page_test::DiscTab);
        const std::string disc = categoryTree ? "盘\\" + n.line : n.index;
        tree.userClickNode(disc_page_test::node(tree, disc));
        tree.userClickNode(disc_page_test::node(tree, disc + "\\E:"));
        if (!categoryTree) tree.setSelectedItem(&disc_page_test::node(tree, disc + "\\E:"));
        std::map<std::string, std::pair<std::string, std::string>> out;
        for (const auto& r : h.form.ListView1.items())
            out[r->text()] = {r->subItem(3), r->subItem(4)};
        return out;
    }

    // The notes dialog of a row of the listed folder: the text it shows
    // first. Cancel stores nothing.
    std::string dialogText(const std::string& row, const Kind& kind) {
        h.form.ListView1.setSelectedItem(&disc_page_test::row(h.form, row));
        std::string shown;
        h.ui.onModal<notes>([&shown](notes& d) {
            shown = d.Text1.text();
            d.CancelButton.userClick();
        });
        choose(kind.usage ? "addexample" : "addnotes");
        return shown;
    }

    // Stores text (cleared when "") as a row's note of the kind from the
    // disc list, the dialog showing `before` first.
    void store(const Names& n, const std::string& row, const Kind& kind, const std::string& text,
               const std::string& before) {
        listed(n, false);
        h.form.ListView1.setSelectedItem(&disc_page_test::row(h.form, row));
        h.ui.onModal<notes>([&text, &before](notes& d) {
            EXPECT_EQ(d.Text1.text(), before);
            if (text.empty())
                d.Command1.userClick();
            else
                d.Text1.userType(text);
            d.OKButton.userClick();
        });
        choose(kind.usage ? "addexample" : "addnotes");
    }

    // 修改光盘名字、序号、备注和分类 on the disc opened from the disc list.
    void rename(const Names& n, const std::string& newName) {
        listed(n, false);
        h.ui.onModal<Dialog>([this, &newName](Dialog& d) {
            d.Text1.userType(newName);
            h.ui.answerMsgBox(platform::MsgYes);  // the summary of the changes
            d.OKButton.userClick();
        });
        h.form.Toolbar1.userClick("changeorder");
        // The next event finds nothing left to finish.
        h.form.TabStrip1.userSelect(disc_page_test::CategoryTab);
        EXPECT_EQ(h.ui.messages().size(), 1u) << h.ui.messages().back();
        h.ui.clearLog();
    }

    // The rows of the disc a search of the kind for query lists, by file.
    std::map<std::string, std::string> searched(const Names& n, const Kind& kind,
                                                const std::string& query) {
        h.form.TabStrip1.userSelect(disc_page_test::DiscTab);
        h.ui.onModal<find1>([&kind, &query](find1& d) {
            (kind.usage ? d.Option4 : d.Option3).userClick();
            d.Combo1.userType(query);
            d.OKButton.userClick();
        });
        h.form.findItem.userClick();
        std::map<std::string, std::string> out;
        for (const auto& r : h.form.ListView2.items()) {
            if (r->text() != n.line) continue;
            const std::string path = r->subItem(1);
            EXPECT_FALSE(out.contains(path)) << "listed twice: " << path;
            out[path.substr(path.rfind('\\') + 1)] = r->subItem(2);
        }
        EXPECT_TRUE(h.ui.messages().empty());
        return out;
    }

    // The notes dialog of the remarks search's row of a.txt: the text it
    // shows first. Cancel stores nothing.
    std::string resultDialogText() {
        platform::ListItem* hit = nullptr;
        for (const auto& r : h.form.ListView2.items())
            if (r->subItem(1).ends_with("\\a.txt")) hit = r.get();
        if (!hit) return "(no row)";
        h.form.ListView2.setSelectedItem(hit);
        std::string shown;
        h.ui.onModal<notes>([&shown](notes& d) {
            shown = d.Text1.text();
            d.CancelButton.userClick();
        });
        h.ui.choosePopup("addnotes111");
        h.form.ListView2.userMouseDown(platform::RightButton, 0, 10, 10, hit);
        return shown;
    }

    // Every reader shows what want says: both trees, the notes dialog (from
    // the disc list, and from the remarks search), and the search of each
    // kind for the beginning and the end of a row's text.
    void expectShown(const Names& n, const std::map<bool, Shown>& want) {
        for (const bool categoryTree : {false, true}) {
            SCOPED_TRACE(categoryTree ? "category tree" : "disc list");
            const auto rows = listed(n, categoryTree);
            ASSERT_EQ(rows.size(), 2u);
            for (const Kind& kind : Kinds) {
                SCOPED_TRACE(kind.extension);
                const auto column = [&](const std::string& row) {
                    return kind.usage ? rows.at(row).second : rows.at(row).first;
                };
                EXPECT_EQ((Shown{column("a"), column("b")}), want.at(kind.usage));
                if (!categoryTree) {
                    EXPECT_EQ(dialogText("a", kind), want.at(kind.usage).a);
                }
            }
        }
        EXPECT_TRUE(h.ui.messages().empty());
        for (const Kind& kind : Kinds) {
            SCOPED_TRACE(std::string("search ") + kind.extension);
            const Shown& w = want.at(kind.usage);
            for (const std::string& text : {w.a, w.b}) {
                if (text.empty()) continue;
                for (const std::string& term : {text.substr(0, 6), text.substr(text.size() - 6)}) {
                    const auto found = searched(n, kind, term);
                    Shown got{found.contains("a.txt") ? found.at("a.txt") : "",
                              found.contains("b.txt") ? found.at("b.txt") : ""};
                    // Only the rows whose text holds the term.
                    Shown holding = w;
                    if (holding.a.find(term) == std::string::npos) holding.a.clear();
                    if (holding.b.find(term) == std::string::npos) holding.b.clear();
                    EXPECT_EQ(got, holding) << term;
                    if (!kind.usage && !holding.a.empty()) {
                        EXPECT_EQ(resultDialogText(), holding.a) << term;
                    }
                }
            }
        }
        EXPECT_TRUE(h.ui.messages().empty());
        h.ui.verifyAllUsed();
    }

    // The same at the next start on the files as they now are.
    void expectShownAfterRestart(const Names& n, const std::map<bool, Shown>& want) {
        h.ui.clearLog();
        Harness next(h, Harness::NextStart);
        next.start();
        SCOPED_TRACE("after a restart");
        JoinedNotes(next).expectShown(n, want);
    }

    Harness& h;

  private:
    void choose(const std::string& item) {
        h.ui.choosePopup(item);
        h.form.ListView1.userMouseDown(platform::RightButton, 0, 100, 100,
                                       h.form.ListView1.selectedItem());
    }
};

// A command as a user runs it, and what the rows show afterwards.
struct Command {
    const char* what;
    std::function<void(JoinedNotes&, const Held&)> run;
    JoinedNotes::Names after;
    // The texts shown afterwards of each kind, from what the store held.
    std::function<std::map<bool, Shown>(const Held&)> shown;
};

std::map<bool, Shown> asHeld(const Held& held) {
    std::map<bool, Shown> out;
    for (const Kind& kind : Kinds)
        out[kind.usage] = {joinedText(held.shownA, kind), joinedText({"表丙"}, kind)};
    return out;
}

const JoinedNotes::Names Before{"abc", "ABC"};

std::vector<Command> commands() {
    const auto with = [](bool usage, std::string Shown::*row, std::string text) {
        return [=](const Held& held) {
            std::map<bool, Shown> out = asHeld(held);
            out[usage].*row = text;
            return out;
        };
    };
    std::vector<Command> out = {
        {"nothing", [](JoinedNotes&, const Held&) {}, Before, asHeld},
        {"store another row's remark",
         [](JoinedNotes& x, const Held&) { x.store(Before, "b", Kinds[0], "新丙", "表丙"); },
         Before, with(false, &Shown::b, "新丙")},
        {"clear another row's usage note",
         [](JoinedNotes& x, const Held&) { x.store(Before, "b", Kinds[1], "", "表丙用"); }, Before,
         with(true, &Shown::b, "")},
        {"rename the disc",
         [](JoinedNotes& x, const Held&) { x.rename(Before, "xyz"); },
         {"xyz", "xyz"},
         asHeld},
        {"rename the disc in letter case only",
         [](JoinedNotes& x, const Held&) { x.rename(Before, "ABC"); },
         {"ABC", "ABC"},
         asHeld},
    };
    for (const Kind& kind : Kinds) {
        const bool usage = kind.usage;
        out.push_back({usage ? "store the row's usage note" : "store the row's remark",
                       [kind](JoinedNotes& x, const Held& held) {
                           x.store(Before, "a", kind, "只留这个", joinedText(held.shownA, kind));
                       },
                       Before, with(usage, &Shown::a, "只留这个")});
        out.push_back({usage ? "clear the row's usage note" : "clear the row's remark",
                       [kind](JoinedNotes& x, const Held& held) {
                           x.store(Before, "a", kind, "", joinedText(held.shownA, kind));
                       },
                       Before, with(usage, &Shown::a, "")});
    }
    return out;
}

TEST(JoinedNotes, EveryTextOfARowShowsAndStaysUntilItsRowIsStored) {
    for (const Held& held : helds()) {
        for (const Command& c : commands()) {
            SCOPED_TRACE(std::string(held.what) + ": " + c.what);
            Harness h;
            JoinedNotes x(h);
            x.start(held);
            c.run(x, held);
            EXPECT_TRUE(x.h.ui.messages().empty());
            const std::map<bool, Shown> want = c.shown(held);
            x.expectShown(c.after, want);
            x.expectShownAfterRestart(c.after, want);
        }
    }
}

}  // namespace
