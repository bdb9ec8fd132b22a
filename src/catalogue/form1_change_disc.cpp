// Changing a disc: its name, number, remark, purchase date and category, as
// the scan dialog in its change mode hands them back. A new name goes to
// every stored file that bears it: the index file, the remark and usage-note
// files with their record keys, the mirror disc list; the disc's catalogue
// line is always filed anew, first under its category.
//
// A new name is carried whole or not at all, even when the program is cut
// short: the names are checked before anything is touched; the command is
// recorded (pending_discs.h); the files under the new name are made beside
// the old ones (never replacing a file); the catalogue is written once, the
// write that switches; then the old files go and red.ini follows. Nothing
// done is taken back: a failure before the switch removes only the new files
// made, and what is left after it the next start finishes.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/disc_trees.h"
#include "catalogue/index_line.h"
#include "catalogue/pending_discs.h"
#include "catalogue/scan_command.h"
#include "catalogue/scan_dialog.h"
#include "mainwindow/form1.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"
#include "recovery/pending_work.h"

namespace {

namespace files = platform::files;

using catalogue::ChangeMode;
using catalogue::TipTitle;

constexpr std::string_view NoDiscMessage = "请点击光盘标签，然后选择你要修改的光盘！";
constexpr std::string_view FailedPrefix = "改名失败：";

// The whole text of a stored file; nothing when it does not exist.
std::optional<std::string> readIfPresent(const std::string& path) {
    try {
        return files::WholeFileRead(path);
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::FileNotFound) return std::nullopt;
        throw;
    }
}

// A stored text written whole as a new file (or over a file of ours).
void writeNew(const files::ConfinedRoot& folder, const std::string& name, const std::string& text,
              files::OnExisting onExisting) {
    files::CommittedTextFile file(folder, name, onExisting);
    file.write(text);
    file.commit();
}

// A rename's steps: its record's plan and the new files, each made before
// the catalogue's write.
struct RenameSteps {
    catalogue::DiscRenamePlan plan;
    std::vector<std::function<void(const files::ConfinedRoot&)>> makes;
};
RenameSteps renameSteps(catalogue::DiscOwnFiles& own, const std::string& oldName,
                        const std::string& newName) {
    // Each file of the disc gets its new name beside the old one: the index
    // a second name (a link), the remarks and usage notes a new file with
    // their keys renamed. A disc without remarks gets none; its index must
    // be there. When the names differ in letter case only, they are one
    // file: the new remarks wait beside it and the files are renamed once
    // the catalogue has the new name.
    const bool caseOnly = platform::text::lcase(oldName) == platform::text::lcase(newName);
    // The record names the disc as the catalogue spells it (oldName: its
    // line's name), so that the start judges the switch by exact names.
    const std::string& programFolder = own.programFolder();
    const catalogue::StoreDisc* disc = own.map().disc(oldName);
    RenameSteps steps{{oldName, newName}, {}};
    // The old files go after the switch, the index last: while it is there,
    // the files spelt like it are its disc's by exact spelling, also beside
    // a twin spelt alike that the old name no longer files.
    std::vector<std::string> drops;
    // The disc's own files (the store map): never another disc's spelt alike.
    for (const catalogue::DiscFileKind& kind : catalogue::DiscFileKinds) {
        const std::string newFile = catalogue::discFileName(newName, kind.extension);
        const std::optional<std::string> present = own.name(oldName, kind.extension);
        if (!present) {
            if (kind.marker.empty()) platform::raise(platform::err::FileNotFound);
            continue;
        }
        std::optional<std::string> rekeyed;
        if (!kind.marker.empty()) {
            const std::optional<std::string> notes =
                readIfPresent(catalogue::indexFolderPath(programFolder) + "\\" + *present);
            if (!notes) continue;
            // The records keyed under either spelling of the disc take the new name.
            std::string text =
                catalogue::keyedForRename(disc, *notes, kind.marker, oldName, newName);
            if (text != *notes) rekeyed = std::move(text);
        }
        if (caseOnly) {
            if (rekeyed) {
                const std::string staged = newFile + std::string(catalogue::StagedFileSuffix);
                steps.plan.make(staged);
                steps.makes.push_back([staged, text = *rekeyed](const files::ConfinedRoot& f) {
                    writeNew(f, staged, text, files::OnExisting::Replace);
                });
                steps.plan.move(staged, *present);
            }
            steps.plan.move(*present, newFile);
            continue;
        }
        steps.plan.make(newFile);
        if (rekeyed)
            steps.makes.push_back([newFile, text = *rekeyed](const files::ConfinedRoot& f) {
                writeNew(f, newFile, text, files::OnExisting::Refuse);
            });
        else
            steps.makes.push_back([from = *present, newFile](const files::ConfinedRoot& f) {
                recovery::linkOrCopy(f, from, newFile);
            });
        drops.push_back(*present);
    }
    for (auto it = drops.rbegin(); it != drops.rend(); ++it) steps.plan.drop(*it);
    return steps;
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
    if (OpenedDisk.empty() || !TreeView1.visible()) return refuse(NoDiscMessage);
    // The disc's line (the store map: the opened disc may be named after its
    // index file); an index file the catalogue does not file has none.
    std::string line;
    {
        const std::string stored = catalogue::readCatalogueText(cataloguePath);
        catalogue::DiscOwnFiles own(programFolder, stored);
        const catalogue::StoreDisc* disc = own.map().find(OpenedDisk).disc;
        if (!disc || !disc->hasLine()) return refuse(NoDiscMessage);
        line = disc->line;
        if (const auto twice = catalogue::discFiledTwiceRefusal(cataloguePath, stored, line))
            return refuse(*twice);
    }
    std::string oldName, newName;
    bool renamed = false;
    const auto ask = [&]() -> std::optional<recovery::PendingPlan> {
        DialogFromWhere = std::string(ChangeMode);
        try {
            Dialog dialog(*this);
            dialog.showModal();
        } catch (...) {
            DialogFromWhere.clear();
            throw;
        }
        DialogFromWhere.clear();
        if (!ok) return std::nullopt;
        ok = false;

        oldName = line;
        newName = txtName;
        renamed = newName != oldName;

        std::string refiled;
        std::optional<RenameSteps> steps;
        try {
            const std::string stored = catalogue::readCatalogueText(cataloguePath);
            const std::optional<std::string> withoutDisc =
                catalogue::FindDiscLineExactly(stored, oldName)
                    ? catalogue::RemoveDiscLine(stored, oldName)
                    : std::nullopt;
            if (!withoutDisc) {
                refuse(NoDiscMessage);
                return std::nullopt;
            }

            catalogue::DiscOwnFiles own(programFolder, stored);
            // The new name must be free: in the catalogue (the disc's own
            // line aside) and in the store, the disc itself aside.
            if (renamed && catalogue::newDiscNameRefusal(*withoutDisc, own.map(), newName,
                                                         own.map().disc(oldName))) {
                refuse(catalogue::NameTakenMessage);
                return std::nullopt;
            }

            // The disc's new line, filed first under its category (a field that
            // would not read back raises 5).
            const std::optional<std::string> inserted = catalogue::InsertDiscLine(
                *withoutDisc, txtPath,
                catalogue::formatDiscLine(catalogue::discLineOf(newName, txtOrder, txtTip)));
            if (!inserted)
                platform::raise(platform::err::PathNotFound,
                                catalogue::missingCategoryText(txtPath));
            refiled = *inserted;

            if (renamed) steps.emplace(renameSteps(own, oldName, newName));
        } catch (const platform::Error& e) {
            refuse(std::string(FailedPrefix) + e.description());
            return std::nullopt;
        }

        recovery::PendingPlan run;
        run.failed = [](std::string_view reason) {
            return std::string(FailedPrefix) + std::string(reason);
        };
        if (!steps) {
            // Only the catalogue changes: nothing is renamed, and a failed
            // write is told as the write of that file.
            run.change = [cataloguePath, refiled](recovery::PendingRun&) {
                try {
                    catalogue::writeCatalogueText(cataloguePath, refiled);
                } catch (const platform::Error& e) {
                    return recovery::RunEnd::stopped(
                        platform::cannotSave(cataloguePath, e.description()));
                }
                return recovery::RunEnd::done();
            };
            return run;
        }
        // Recorded first, so that a start after a cut finishes or takes back
        // what follows; then the new files, then the catalogue, the one write
        // that switches. What is done after it (the old files removed, the
        // mirror disc list) the settling does, judging by the catalogue as it
        // is: a failure on the way takes only the new files away.
        run.work = steps->plan.work();
        run.beginFailed = [](const platform::Error& e) {
            return std::string(FailedPrefix) + e.description();
        };
        run.change = [&programFolder, &cataloguePath, refiled,
                      makes = std::move(steps->makes)](recovery::PendingRun& pending) {
            std::optional<files::ConfinedRoot> folder;
            try {
                folder.emplace(catalogue::openIndexFolder(programFolder));
            } catch (const platform::Error& e) {
                return recovery::RunEnd::stopped(std::string(FailedPrefix) + e.description());
            }
            try {
                for (const auto& make : makes) make(*folder);
                catalogue::writeCatalogueText(cataloguePath, refiled);
            } catch (const platform::Error& e) {
                return recovery::RunEnd::settle(e);
            }
            // Switched: the old files this command found to be the disc's
            // own are renamed or go now (a twin without a file of that kind
            // would own it by the rule once the old name is gone: the
            // finisher judges by the catalogue as it is); the finisher then
            // finds nothing left. A step left is told, and the next start
            // does it.
            const recovery::FinishOutcome moved =
                catalogue::settleChangeDisc(programFolder, pending.work(), true, refiled);
            if (!moved.settled()) return recovery::RunEnd::kept(pending.keep(moved));
            return recovery::RunEnd::settle();
        };
        return run;
    };
    if (!recovery::tookEffect(runMultiFileCommand(ask))) return;

    // The trees. A node that cannot be added (its category node is gone, a
    // stale node holds the key) is left out until the next reload.
    if (platform::Node* node = TreeView2.find(catalogue::treeNodeKey(oldName)))
        TreeView2.remove(*node);
    if (renamed) {
        TreeView1.clear();
        file1load();
    }
    const std::string categoryLine = catalogue::categoryLineFor(txtPath);
    const std::string parentKey = catalogue::treeNodeKey(std::string_view(categoryLine).substr(1));
    platform::SkipOnError onError;
    onError.step([&] {
        TreeView2.addChild(parentKey, catalogue::treeNodeKey(newName), newName, images::Disc);
    });

    firstClick2 = false;
    for (const auto& node : TreeView2.nodes())
        if (node->image() == images::Folder) firstClick2 = true;
    if (renamed) {
        firstClick = false;
        // The old name opens nothing any more: the disc page shows no disc.
        OpenedDisk.clear();
        ListView1.clear();
    }
}
