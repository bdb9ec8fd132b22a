// Deleting discs and categories: a disc from the disc list's or the category
// tree's pop-up menu (its catalogue line, then its index, remark and usage
// files), an empty category from the category tree's pop-up menu (its line).
// The catalogue is written before any of the disc's files is deleted, so a
// failed write leaves the disc whole, and only the disc's own files go (a
// twin disc spelt alike but for letter case keeps its own); a delete cut short is finished by the
// next start. A write that fails is told with the file and its reason, never as a bare runtime
// error. Mirror copies, the mirror disc list and the library are left alone.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/disc_trees.h"
#include "catalogue/index_line.h"
#include "catalogue/pending_discs.h"
#include "mainwindow/form1.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/listing.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"
#include "recovery/pending_work.h"

namespace {

constexpr std::string_view TipTitle = "提示";
// A failed write, told as every command tells one: this text, the file's
// path and the reason ("磁盘已满" on a full disk).

std::string bracedName(std::string_view before, std::string_view name, std::string_view after) {
    std::string text(before);
    text += name;
    text += after;
    return text;
}

// The disc a node names (the store map): its catalogue line ("" when it has
// none), the name its record gives it, and its own files in "guangpan", one
// of each kind it has.
struct DiscToDelete {
    std::string line;
    std::string name;
    std::vector<std::string> files;
};

// The disc the name means and its files, or the refusal to tell: a name that
// could reach outside "guangpan" (then no file of it is touched), or one that
// several discs are spelt like.
std::variant<DiscToDelete, std::string> discToDelete(std::string_view programFolder,
                                                     std::string_view name) {
    try {
        for (const catalogue::DiscFileKind& kind : catalogue::DiscFileKinds)
            catalogue::discFileName(name, kind.extension);
    } catch (const platform::Error&) {
        return bracedName("光盘名 {", name, "} 不能用作文件名，没有删除这张光盘！");
    }
    catalogue::DiscOwnFiles own(programFolder);
    DiscToDelete disc{{}, std::string(name), {}};
    try {
        const catalogue::StoreDisc* stored = own.map().disc(name);
        if (!stored) return disc;
        disc.line = stored->line;
        disc.name = stored->name();
        // The index goes last: while it is there, the files spelt like it
        // are its disc's by exact spelling, also beside a twin spelt alike.
        for (auto kind = catalogue::DiscFileKinds.rbegin(); kind != catalogue::DiscFileKinds.rend();
             ++kind)
            if (std::optional<std::string> file = own.map().file(*stored, kind->extension))
                disc.files.push_back(std::move(*file));
    } catch (const platform::Error& e) {
        return e.description() + "\r\n没有删除这张光盘！";
    }
    return disc;
}

// The plan of the disc's deletion: recorded first (pending_discs.h), then
// its catalogue line goes (the write that switches; a catalogue without the
// line is left as it is), then its own files, so a disc of the same name in
// another letter case keeps its own. A read-only file is deleted too; a link
// is removed itself, its target untouched. A file that cannot be removed
// stays with the record, and the next start removes it. The catalogue
// keeping the disc is told with its path and the reason.
recovery::PendingPlan deletionPlan(std::string_view programFolder, const DiscToDelete& disc) {
    const std::string path = catalogue::catalogueFilePath(programFolder);
    // The record names the disc as the catalogue spells it (the disc list,
    // built from the index files, may spell it otherwise), so that the
    // start judges the switch by exact names; a disc without a line by its
    // index file's name.
    recovery::PendingPlan plan;
    plan.work = catalogue::discDeletion(disc.name, disc.files);
    plan.failed = [path](std::string_view reason) { return platform::cannotSave(path, reason); };
    plan.change = [programFolder = std::string(programFolder), path,
                   line = disc.line](recovery::PendingRun& pending) {
        // The disc's own line goes, never one spelt alike; a disc without a
        // line (an index file the catalogue does not file) leaves the
        // catalogue as it is.
        try {
            const std::string text =
                line.empty() ? std::string() : catalogue::readCatalogueText(path);
            if (catalogue::FindDiscLineExactly(text, line))
                if (const std::optional<std::string> without =
                        catalogue::RemoveDiscLine(text, line))
                    catalogue::writeCatalogueText(path, *without);
        } catch (const platform::Error& e) {
            return recovery::RunEnd::settle(e);
        }
        // Switched: the files this command found to be the disc's own go
        // now. A twin spelt alike that lacks a file of a kind would own this
        // one by the rule once the disc is gone, so the finisher, which
        // judges a record by the catalogue as it is, would leave it; here it
        // finds nothing left. A file left is told, and the next start
        // removes it.
        const recovery::FinishOutcome removed =
            catalogue::settleDeleteDisc(programFolder, pending.work(), true);
        if (!removed.settled()) return recovery::RunEnd::kept(pending.keep(removed));
        return recovery::RunEnd::settle();
    };
    return plan;
}

// What the deletion of a disc does to the window beyond its nodes: the disc
// page no longer shows the deleted disc, the trees' folder listings are
// over, and the disc count is that of the index files left.
// The disc open on the page is the deleted one only by its exact name: "ABC"
// stays open when "abc" goes.
void afterDiscDeleted(Form1& form, std::string_view name) {
    if (!form.OpenedDisk.empty() && form.OpenedDisk == name) {
        form.OpenedDisk.clear();
        form.ListView1.clear();
        form.alreadystr.clear();
        form.Alreadystr2.clear();
    }
    form.firstClick2 = false;
    form.firstClick = false;
    form.Cdrom_Num =
        static_cast<int>(catalogue::listIndexFiles(form.File1, form.app().ProgramFolder).size());
}

// Deletes the disc once the user has confirmed the prompt: its catalogue
// line, then its files. False when nothing was deleted: the name cannot name
// its files (which is said) or the user cancelled.
bool deleteDisc(Form1& form, std::string_view name, const std::string& prompt) {
    const auto found = discToDelete(form.app().ProgramFolder, name);
    if (const std::string* refused = std::get_if<std::string>(&found)) {
        form.ui().msgBox(*refused, platform::MsgButtons::OK, TipTitle);
        return false;
    }
    const DiscToDelete& disc = std::get<DiscToDelete>(found);
    // A disc the catalogue files twice: which line goes cannot be told. (A
    // catalogue that cannot be read now is told by the deletion's own steps.)
    const std::string path = catalogue::catalogueFilePath(form.app().ProgramFolder);
    std::optional<std::string> twice;
    platform::SkipOnError read;
    read.step([&] {
        if (!disc.line.empty())
            twice = catalogue::discFiledTwiceRefusal(path, catalogue::readCatalogueText(path),
                                                     disc.line);
    });
    if (twice) {
        form.ui().msgBox(*twice, platform::MsgButtons::OK, TipTitle);
        return false;
    }
    return recovery::tookEffect(
        form.runMultiFileCommand([&]() -> std::optional<recovery::PendingPlan> {
            if (form.ui().msgBox(prompt, platform::MsgButtons::OKCancel, TipTitle) !=
                platform::MsgOK)
                return std::nullopt;
            return deletionPlan(form.app().ProgramFolder, disc);
        }));
}

}  // namespace

void Form1::DeleteThisCD_Click() {
    platform::Node* node = TreeView1.selectedItem();
    // Nothing selected, or a folder of the opened disc.
    if (!node || node->image() != images::Disc) return;
    const std::string name = node->text();
    // The disc the node means, as the catalogue spells it (the disc list
    // names it after its index file).
    const std::string disc = catalogue::DiscOwnFiles(app().ProgramFolder).disc(name);
    if (!deleteDisc(*this, name, bracedName("你确实要删除 {", name, "} 光盘 ?"))) return;
    if (!node->removed()) TreeView1.remove(*node);
    TreeView2.clear();
    Treeview2Load();
    afterDiscDeleted(*this, disc);
}

void Form1::Delete_Click() {
    platform::Node* node = TreeView2.selectedItem();
    if (!node) return;
    const std::string name = node->text();

    if (node->image() == images::Disc) {
        if (!deleteDisc(*this, name, bracedName("确实要删除 {", name, "} 光盘吗？"))) return;
        if (!node->removed()) TreeView2.remove(*node);
        TreeView1.clear();
        file1load();
        afterDiscDeleted(*this, name);
        return;
    }

    if (node->image() != images::Category) return;  // a folder of an opened disc
    if (node->children() > 0) {
        ui().msgBox("应该先删除子目录及光盘！", platform::MsgButtons::OK, TipTitle);
        return;
    }
    if (ui().msgBox(bracedName("确实要删除 {", name, "} 目录吗？"), platform::MsgButtons::OKCancel,
                    TipTitle) != platform::MsgOK)
        return;

    // "top" for a top-level category, "top\sub" for a sub-category: its line
    // is "|top", respectively "@sub", matched as a whole line.
    std::string categoryPath = name;
    if (platform::Node* parent = node->parent()) categoryPath = parent->text() + "\\" + name;
    const std::string path = catalogue::catalogueFilePath(app().ProgramFolder);
    try {
        const std::optional<std::string> text =
            catalogue::RemoveCategoryLine(catalogue::readCatalogueText(path), categoryPath);
        if (text) catalogue::writeCatalogueText(path, *text);
    } catch (const platform::Error& e) {
        ui().msgBox(platform::cannotSave(path, e.description()), platform::MsgButtons::OK,
                    TipTitle);
        return;
    }
    if (!node->removed()) TreeView2.remove(*node);
}
