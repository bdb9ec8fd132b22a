// Changing a disc: its name, number, remark, purchase date and category, as
// the scan dialog in its change mode hands them back. The procedure checks
// the open disc, shows the dialog and updates the trees; the change itself
// is the plan of change_disc_plan.h, run by the runner.
#include <optional>
#include <string>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/change_disc_plan.h"
#include "catalogue/disc_files.h"
#include "catalogue/disc_trees.h"
#include "catalogue/index_line.h"
#include "catalogue/pending_discs.h"
#include "catalogue/scan_command.h"
#include "catalogue/scan_dialog.h"
#include "mainwindow/form1.h"
#include "platform/error.h"
#include "platform/ui/ui.h"
#include "recovery/pending_runner.h"

namespace {

using catalogue::ChangeMode;
using catalogue::TipTitle;

// Shows the scan dialog in its change mode: true when the user pressed OK
// (ok is reset; the answers are in txtName, txtOrder, txtTip and txtPath).
bool changeDialogAnswered(Form1& form) {
    form.DialogFromWhere = std::string(ChangeMode);
    try {
        Dialog dialog(form);
        dialog.showModal();
    } catch (...) {
        form.DialogFromWhere.clear();
        throw;
    }
    form.DialogFromWhere.clear();
    if (!form.ok) return false;
    form.ok = false;
    return true;
}

// The trees after a change of the disc oldName to newName, filed under the
// category of that path. A node that cannot be added (its category node is
// gone, a stale node holds the key) is left out until the next reload.
void afterDiscChanged(Form1& form, const std::string& oldName, std::string newName,
                      const std::string& categoryPath) {
    const bool renamed = newName != oldName;
    if (platform::Node* node = form.TreeView2.find(catalogue::treeNodeKey(oldName)))
        form.TreeView2.remove(*node);
    if (renamed) {
        form.TreeView1.clear();
        form.file1load();
    }
    const std::string categoryLine = catalogue::categoryLineFor(categoryPath);
    const std::string parentKey = catalogue::treeNodeKey(std::string_view(categoryLine).substr(1));
    platform::SkipOnError onError;
    onError.step([window = &form, parentKey, newName] {
        window->TreeView2.addChild(parentKey, catalogue::treeNodeKey(newName), newName,
                                   images::Disc);
    });
    // The disc's new node in the mirror colour when a line of red.ini means it.
    catalogue::colourMirroredDiscs(form.TreeView2, form.app().ProgramFolder, form.CopyFileColor);

    form.firstClick2 = false;
    for (const auto& node : form.TreeView2.nodes())
        if (node->image() == images::Folder) form.firstClick2 = true;
    if (renamed) {
        form.firstClick = false;
        // The old name opens nothing any more: the disc page shows no disc.
        form.OpenedDisk.clear();
        form.ListView1.clear();
    }
}

}  // namespace

void Form1::ChangeOrder1_Click() { ChangeOrder_Click(); }

void Form1::ChangeOrder_Click() {
    const std::string& programFolder = app().ProgramFolder;
    const std::string cataloguePath = catalogue::catalogueFilePath(programFolder);
    const auto refuse = [this](std::string_view message) {
        ui().msgBox(message, platform::MsgButtons::OK, TipTitle);
    };

    // The open disc on the page 光盘, and only one the catalogue knows, on
    // one line of it (of two, which one the change means cannot be told).
    if (OpenedDisk.empty() || !TreeView1.visible()) return refuse(catalogue::NoDiscToChangeMessage);
    // The disc's line (the store map: the opened disc may be named after its
    // index file); an index file the catalogue does not file has none, and
    // is told how to file it.
    // A stored file that cannot be read is told by its path, and nothing
    // changes.
    std::string line;
    {
        std::string stored;
        try {
            stored = catalogue::readCatalogueText(cataloguePath);
        } catch (const platform::Error& e) {
            return refuse(platform::cannotRead(cataloguePath, e.description()));
        }
        catalogue::DiscOwnFiles own(programFolder, stored);
        const catalogue::StoreDisc* disc = nullptr;
        try {
            disc = own.map().find(OpenedDisk).disc;
        } catch (const platform::Error& e) {
            return refuse(
                platform::cannotRead(catalogue::indexFolderPath(programFolder), e.description()));
        }
        if (!disc) return refuse(catalogue::NoDiscToChangeMessage);
        if (!disc->hasLine()) return refuse(catalogue::UnfiledDiscRefusal);
        line = disc->line;
        if (const auto twice = catalogue::discFiledTwiceRefusal(cataloguePath, stored, line))
            return refuse(*twice);
        // A rename rewrites the disc's remark and usage files: one that
        // cannot be read is told before the dialog.
        if (const auto unreadable = catalogue::unreadableNotesRefusal(own, line))
            return refuse(*unreadable);
    }
    const auto ask = [this, line]() -> std::optional<recovery::PendingPlan> {
        if (!changeDialogAnswered(*this)) return std::nullopt;
        recovery::Planned<catalogue::ChangeDiscPlan> planned = catalogue::ChangeDiscPlan::read(
            app().ProgramFolder, line, {txtName, txtOrder, txtTip, txtPath});
        if (!planned.plan) {
            ui().msgBox(planned.refusal, platform::MsgButtons::OK, TipTitle);
            return std::nullopt;
        }
        return std::move(*planned.plan).runnable();
    };
    if (!recovery::tookEffect(runMultiFileCommand(ask))) return;
    // The trees, by the dialog's answers the plan took.
    afterDiscChanged(*this, line, txtName, txtPath);
}
