// Deleting discs and categories: a disc from the disc list's or the category
// tree's pop-up menu (its catalogue line, then its index, remark and usage
// files: the plan of delete_disc_plan.h, run by the runner), an empty
// category from the category tree's pop-up menu (its line). A write that
// fails is told with the file and its reason, never as a bare runtime error.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/delete_disc_plan.h"
#include "catalogue/disc_trees.h"
#include "mainwindow/form1.h"
#include "platform/error.h"
#include "platform/ui/ui.h"
#include "recovery/pending_runner.h"

namespace {

constexpr std::string_view TipTitle = "提示";

std::string bracedName(std::string_view before, std::string_view name, std::string_view after) {
    std::string text(before);
    text += name;
    text += after;
    return text;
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
// line, then its files (delete_disc_plan.h). The name its record gives it
// (as the catalogue spells it; the disc list names it after its index file),
// or nothing when nothing was deleted: the plan was refused (which is said)
// or the user cancelled.
std::optional<std::string> deleteDisc(Form1& form, std::string_view name,
                                      const std::string& prompt) {
    recovery::Planned<catalogue::DeleteDiscPlan> planned =
        catalogue::DeleteDiscPlan::make(form.app().ProgramFolder, name);
    if (!planned.plan) {
        form.ui().msgBox(planned.refusal, platform::MsgButtons::OK, TipTitle);
        return std::nullopt;
    }
    std::string disc = planned.plan->name();
    if (!recovery::tookEffect(form.runMultiFileCommand(
            [window = &form, prompt,
             plan = std::move(*planned.plan)]() -> std::optional<recovery::PendingPlan> {
                if (window->ui().msgBox(prompt, platform::MsgButtons::OKCancel, TipTitle) !=
                    platform::MsgOK)
                    return std::nullopt;
                return plan.runnable();
            })))
        return std::nullopt;
    return disc;
}

}  // namespace

void Form1::DeleteThisCD_Click() {
    platform::Node* node = TreeView1.selectedItem();
    // Nothing selected, or a folder of the opened disc.
    if (!node || node->image() != images::Disc) return;
    const std::string name = node->text();
    const std::optional<std::string> disc =
        deleteDisc(*this, name, bracedName("你确实要删除 {", name, "} 光盘 ?"));
    if (!disc) return;
    if (!node->removed()) TreeView1.remove(*node);
    TreeView2.clear();
    Treeview2Load();
    afterDiscDeleted(*this, *disc);
}

void Form1::Delete_Click() {
    platform::Node* node = TreeView2.selectedItem();
    if (!node) return;
    const std::string name = node->text();

    if (node->image() == images::Disc) {
        const std::optional<std::string> disc =
            deleteDisc(*this, name, bracedName("确实要删除 {", name, "} 光盘吗？"));
        if (!disc) return;
        if (!node->removed()) TreeView2.remove(*node);
        TreeView1.clear();
        file1load();
        afterDiscDeleted(*this, *disc);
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
