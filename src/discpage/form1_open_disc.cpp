// Opening a disc on the disc page and listing its folders: the node clicks
// of the disc list (TreeView1) and of the category tree (TreeView2). Each
// tree holds the folder tree of at most one disc; a click on a disc node
// builds it (once) and shows the disc's number, remark and purchase date,
// a click on a folder node lists the folder in the file list.
#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/note_file.h"
#include "catalogue/scan_command.h"
#include "discpage/file_listing.h"
#include "discpage/folder_runs.h"
#include "discpage/folder_tree.h"
#include "mainwindow/form1.h"
#include "platform/error.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace {

using catalogue::TipTitle;
namespace text = platform::text;

// The width (twips) the file list's first column takes to show a row's text
// whole: its check box and icon, then each character at the list's font (a
// character of two bytes in code page 936, a Chinese one, twice as wide).
constexpr double RowMarginWidth = 600;
constexpr double HalfCharWidth = 120;
double rowTextWidth(std::string_view rowText) {
    return RowMarginWidth + HalfCharWidth * static_cast<double>(text::cp936Length(rowText));
}

// A disc's info rows (key and text) in the file list, its first column
// widened to show them whole, as far as the list is wide; never narrowed.
void showInfoRows(Form1& form, const std::vector<std::pair<std::string, std::string>>& rows) {
    double wanted = 0;
    for (const auto& [key, rowText] : rows) {
        form.ListView1.add(key, rowText, images::SoftwareCategory);
        wanted = std::max(wanted, rowTextWidth(rowText));
    }
    if (form.ListView1.columnCount() == 0) return;
    platform::ColumnHeader& first = form.ListView1.column(1);
    wanted = std::min(wanted, form.ListView1.width());
    if (first.width() < wanted) first.setWidth(wanted);
}

// The text after the first n "\" of a full path; nothing when it has fewer.
std::optional<std::string> afterSeparators(std::string_view fullPath, int n) {
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t p = fullPath.find('\\', at);
        if (p == std::string_view::npos) return std::nullopt;
        at = p + 1;
    }
    return std::string(fullPath.substr(at));
}

// The records of the disc's remark or usage files keyed by the disc's name,
// read together (every file of the kind the disc owns, each row once): none
// from a file that is missing or cannot be read (or is another disc's);
// records keyed under the disc's other spelling are found under its name.
catalogue::NoteLookup readNotes(catalogue::DiscOwnFiles& own, const std::string& disc,
                                const catalogue::DiscFileKind& kind) {
    std::string text;
    try {
        text = catalogue::readDiscNotes(own, disc, kind, disc).text;
    } catch (const platform::Error&) {
        text.clear();  // a name that cannot be a file's
    }
    return catalogue::NoteLookup(std::move(text), kind.marker, disc);
}

}  // namespace

// The members each tree's click works on.
struct Form1::DiscTree {
    platform::TreeView& tree;
    std::string& openedDisk;
    std::string& driveLabel;
    bool& firstClick;
    std::string& already;
    std::uint64_t& lastOpened;
    discpage::FolderRuns& runs;
    bool discList;
};

Form1::DiscTree Form1::discTree(platform::TreeView& tree) {
    if (&tree == &TreeView1)
        return {TreeView1,  OpenedDisk,         OpenedDiskLabel1, firstClick,
                alreadystr, LastOpenedDiscNode, OpenedDiskRuns,   true};
    return {TreeView2,   OpenedDiskTree2,     OpenedDiskLabel2, firstClick2,
            Alreadystr2, LastOpenedDiscNode2, OpenedDiskRuns2,  false};
}

void Form1::TreeView1_NodeClick(platform::Node& Node) {
    ListView1.setSortOrder(platform::ListView::Descending);
    ListView1.zOrder(0);
    FileCursor = 0;
    DiscTree t = discTree(TreeView1);
    // A top-level node without children: a disc whose tree is not built.
    if (Node.children() == 0 && Node.parent() == nullptr && !openDisc(t, Node)) return;
    if (Node.image() == images::Disc) return showDiscInfo(Node.text());

    const std::string fullPath = Node.fullPath();
    const discpage::TreePath place = discpage::splitTreePath(fullPath);
    listFolder(fullPath, place.disc, place.folderPath, true, alreadystr, OpenedDiskRuns);
    // Quick page mode: the listed folder gets its page.
    if (CreateHtmlTrue.checked()) createhtml111_Click();
}

void Form1::TreeView2_NodeClick(platform::Node& Node) {
    ListView1.setSortOrder(platform::ListView::Descending);
    ListView1.zOrder(0);
    DiscTree t = discTree(TreeView2);
    if (Node.image() == images::Disc && Node.children() == 0) {
        // The disc's depth: under a top-level category "2", under a
        // sub-category "3" (a disc without a category, "1").
        int depth = 1;
        for (const platform::Node* p = Node.parent(); p; p = p->parent()) ++depth;
        OpenedDiscLevel = std::to_string(depth);
        if (!openDisc(t, Node)) return;
    }
    if (Node.image() == images::Disc) return showDiscInfo(Node.text());

    // A folder of the disc opened here: its path below the disc node; a
    // category node (too short a path) lists nothing.
    const std::string fullPath = Node.fullPath();
    const int level = OpenedDiscLevel.empty() ? 0 : std::stoi(OpenedDiscLevel);
    const std::optional<std::string> folderPath =
        level > 0 ? afterSeparators(fullPath, level) : std::nullopt;
    if (!folderPath || OpenedDiskTree2.empty()) {
        StatusBar1.panel(1).setText(Node.text());
        ListView1.clear();
        return;
    }
    listFolder(fullPath, OpenedDiskTree2, *folderPath, false, Alreadystr2, OpenedDiskRuns2);
}

bool Form1::openDisc(DiscTree& t, platform::Node& node) {
    if (t.discList) PendingTickPaths.clear();
    // The disc the node means (the store map), known by the name its
    // records are written under, whichever tree.
    catalogue::DiscOwnFiles own(app().ProgramFolder);
    t.openedDisk = own.disc(node.text());

    // The previous disc's folder tree goes (its node may be gone since).
    if (t.firstClick) {
        if (platform::Node* last = t.tree.findSerial(t.lastOpened); last && last->child()) {
            t.tree.remove(*last->child());
            t.tree.refresh();
        }
    }
    t.firstClick = true;

    catalogue::OwnIndex index(own, node.text());
    discpage::DiscFolderTree plan;
    t.runs = {};
    try {
        platform::files::RawLineReader& lines = index.lines();
        // The one reading of the index also records where its folders' lines begin.
        discpage::FolderRuns runs(index.path(), lines.stamp());
        plan = discpage::planDiscFolderTree(lines, &runs);
        runs.finish();
        t.runs = std::move(runs);
    } catch (const platform::Error& e) {
        ui().msgBox("不能打开文件: " + index.path() + e.description(), platform::MsgButtons::OK,
                    TipTitle);
        return false;
    }

    // The nodes, each under its parent's; one that cannot be added is left
    // out with everything below it.
    std::vector<platform::Node*> added(plan.nodes.size(), nullptr);
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        const discpage::FolderNodePlan& n = plan.nodes[i];
        platform::Node* parent =
            n.parent == discpage::FolderNodePlan::DiscNode ? &node : added[n.parent];
        if (!parent) continue;
        platform::SkipOnError skip;
        skip.step([&] { added[i] = &t.tree.addChild(*parent, n.key, n.text, images::Folder); });
        if (i > 0 && i % 20 == 0) setCaption(std::to_string(i));
    }
    if (plan.driveLetterKnown) t.driveLabel = plan.driveLetter;

    t.already.clear();
    node.setExpanded(true);
    t.lastOpened = node.serial();
    setCaption("Zelbrin");
    StatusBar1.panel(1).setText(std::to_string(plan.folderCount) + "个文件夹");
    return true;
}

void Form1::showDiscInfo(const std::string& discName) {
    // The disc's own line only: never another disc's spelt alike (a missing
    // catalogue file files no disc). What can be shown is shown whole, and
    // nothing half-made: a filed disc's number, remark and date; for a disc
    // without a line (an index file the catalogue does not file), or a
    // catalogue or "guangpan" that cannot be read, one row that says so; for
    // a name that means no disc, none.
    const std::string& folder = app().ProgramFolder;
    const std::string cataloguePath = catalogue::catalogueFilePath(folder);
    std::optional<catalogue::DiscFields> fields;
    std::string told;
    std::string text;
    try {
        text = catalogue::readCatalogueText(cataloguePath);
    } catch (const platform::Error& e) {
        told = platform::cannotRead(cataloguePath, e.description());
    }
    if (told.empty()) {
        try {
            catalogue::DiscOwnFiles own(folder, text);
            const catalogue::StoreDisc* disc = own.map().find(discName).disc;
            if (disc && disc->hasLine()) fields = catalogue::ReadDiscFields(text, disc->line);
            if (disc && !disc->hasLine()) told = std::string(catalogue::UnfiledDiscText);
        } catch (const platform::Error& e) {
            told = platform::cannotRead(catalogue::indexFolderPath(folder), e.description());
        }
    }

    ListView1.clear();
    if (!told.empty()) {
        StatusBar1.panel(2).setText(told);
        showInfoRows(*this, {{"bz1", told}});
        return;
    }
    if (!fields) {
        StatusBar1.panel(2).setText({});
        return;
    }
    const catalogue::DiscFields& f = *fields;
    StatusBar1.panel(2).setText(f.number + "号光盘的备注：" + f.remark + "；购买日期：" + f.date);
    showInfoRows(*this, {{"bz1", f.number + "号光盘的备注："},
                         {"bz2", f.remark},
                         {"bz3", "购买日期："},
                         {"bz4", f.date}});
}

bool Form1::listFolder(const std::string& fullPath, const std::string& treeDisc,
                       const std::string& folderPath, bool withTicks, std::string& already,
                       discpage::FolderRuns& runs) {
    const std::string& folder = app().ProgramFolder;
    // The disc the tree's name means (the store map), by the name its
    // records are written under.
    catalogue::DiscOwnFiles own(folder);
    const std::string discName = own.disc(treeDisc);
    const catalogue::NoteLookup notes = readNotes(own, discName, catalogue::NoteFileKind);
    const catalogue::NoteLookup usage = readNotes(own, discName, catalogue::UsageFileKind);
    const std::size_t last = fullPath.rfind('\\');
    StatusBar1.panel(1).setText(last == std::string::npos ? fullPath : fullPath.substr(last + 1));
    ListView1.clear();
    already = fullPath;

    std::vector<discpage::ListedEntry> entries;
    try {
        catalogue::OwnIndex index(own, discName);
        const discpage::ListingScope scope{folderPath, catalogue::isHardDisc(discName), withTicks};
        platform::files::RawLineReader& lines = index.lines();
        const std::string& path = index.path();
        std::optional<std::vector<discpage::ListedEntry>> run;
        if (runs.path() == path) {
            run = discpage::listFolderRun(lines, runs, scope);
            // The index has changed since it was recorded: recorded anew.
            if (!run) {
                lines.seek(0);
                runs = discpage::recordFolderRuns(lines, path);
                run = discpage::listFolderRun(lines, runs, scope);
            }
        }
        if (run) {
            entries = std::move(*run);
        } else {
            lines.seek(0);
            entries = discpage::listFolder(lines, scope);
        }
    } catch (const platform::Error&) {
        return false;
    }

    // The note keys begin at the disc's name, whichever tree lists.
    const std::string keyFolder = discName + "\\" + folderPath;
    int count = 0;
    for (const discpage::ListedEntry& e : entries) {
        if (++count % 20 == 0) setCaption(std::to_string(count));
        platform::ListItem* row = nullptr;
        platform::SkipOnError skip;
        // A row whose key is taken already is left out.
        if (!skip.step([&] { row = &ListView1.add(e.key, e.text, e.icon); })) continue;
        row->setSubItem(1, e.type);
        if (!e.folder) row->setSubItem(2, e.size);
        if (e.ticked) row->setChecked(true);
        if (e.mirrored) row->setForeColor(CopyFileColor);
        const std::string key = catalogue::noteKey(keyFolder, e.text, e.type);
        if (!notes.empty()) row->setSubItem(3, notes.find(key));
        if (!usage.empty()) row->setSubItem(4, usage.find(key));
    }
    setCaption("Zelbrin");
    StatusBar1.panel(2).setText(std::to_string(count) + "个文件夹或文件");
    ListView1.setSorted(true);
    ListView1.setSortKey(1);
    ListView1.refresh();
    return true;
}
