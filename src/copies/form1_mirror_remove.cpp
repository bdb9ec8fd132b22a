// Undoing mirror copies: every tick mark and mirror suffix of the open disc
// taken from its index (the copies stay on the hard disk), or the mirror copy
// of the file selected in the file list: its suffix removed from the index,
// then the copy deleted and its size taken from the copied-size total (the
// plan of copy_deletion_plan.h, with its record), so a failure or a kill
// never leaves the total lowered for a copy the index still names.
// Both run with their records after the entry check of the commands that
// change several files (a waiting record refuses them). A copy is deleted only below a folder a
// copy run copied into (mirror_folders.h); an index that cannot be read is
// never written, and nothing is deleted for it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/disc_files.h"
#include "catalogue/disc_trees.h"
#include "catalogue/index_line.h"
#include "catalogue/scan_command.h"
#include "copies/copy_deletion_plan.h"
#include "copies/copy_dialog.h"
#include "copies/form1_mirror_row.h"
#include "copies/mirror_files.h"
#include "copies/mirror_folders.h"
#include "discpage/index_edits.h"
#include "discpage/marks_removal_plan.h"
#include "discpage/size_text.h"
#include "mainwindow/form1.h"
#include "mainwindow/startup.h"
#include "platform/controls/busy_pointer.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/listing.h"
#include "recovery/pending_runner.h"

namespace {

namespace files = platform::files;

constexpr std::string_view ChooseDisc = "请选择光盘！";
constexpr std::string_view OnlyMirroredFiles = "只有红色的文件在硬盘上才有对应的文件！";
constexpr std::string_view CannotOpen = "不能打开文件: ";
constexpr std::string_view CopiedSizeCaption = "已经拷贝到硬盘上的文件大小是";
const platform::Color Black = platform::qbColor(0);

void tell(Form1& form, std::string_view message) {
    form.ui().msgBox(message, platform::MsgButtons::OK, catalogue::TipTitle);
}

// The text with the found line's mirror suffix taken away; its marks stay.
std::string withoutMirror(const copies::MirroredRow& row) {
    const std::string_view text = row.indexText;
    catalogue::IndexFileLine line = row.found.line;
    line.mirror.reset();
    std::string out(text.substr(0, row.found.begin));
    out += catalogue::formatFileLine(line);
    out += text.substr(row.found.contentEnd);
    return out;
}

// The window's side of the removal of a disc's marks: the hourglass from
// the index's reading until the changes are over (or the window's part of
// the run ends).
class RemovalView : public discpage::MarksRemovalView {
  public:
    explicit RemovalView(Form1& form) : form_(form), busy_(std::in_place, form) {}

    void unreadable(const std::string& path, const std::string& reason) override {
        startup::reportUnreadableFile(form_.app(), path, reason);
    }
    void idle() override { busy_.reset(); }

  private:
    Form1& form_;
    std::optional<platform::BusyPointer> busy_;
};

// The index of the open disc read (one that cannot be read is told, and
// the command stops) and the removal's plan.
std::optional<recovery::PendingPlan> askMarksRemoval(Form1& form) {
    auto view = std::make_shared<RemovalView>(form);
    catalogue::OwnIndex index(form.app().ProgramFolder, form.OpenedDisk);
    std::string text;
    try {
        text = index.text();
    } catch (const platform::Error& e) {
        view.reset();
        tell(form, std::string(CannotOpen) + index.path() + e.description());
        return std::nullopt;
    }
    return discpage::MarksRemovalPlan::make(form.app().ProgramFolder, form.OpenedDisk, index.path(),
                                            text, std::move(view))
        .runnable();
}

// The window's side of the deletion of a row's mirror copy: the failures
// told, the copied-size total shown, the row black once its copy is gone.
class DeletionView : public copies::CopyDeletionView {
  public:
    DeletionView(Form1& form, platform::ListItem& item) : form_(form), item_(item) {}

    void told(const std::string& message) override { tell(form_, message); }
    void unreadable(const std::string& path, const std::string& reason) override {
        startup::reportUnreadableFile(form_.app(), path, reason);
    }
    void copiedSize(double total) override {
        form_.AllSize = total;
        form_.CopyAllSize.setCaption(std::string(CopiedSizeCaption) + discpage::sizeText(total));
    }
    void copyDeleted() override { item_.setForeColor(Black); }

  private:
    Form1& form_;
    platform::ListItem& item_;
};

// The deletion of the selected row's mirror copy, checked and asked: run
// with its record after the entry check (a waiting record, a mirror run's
// say, refuses it before the question). Every refusal (a disc whose name
// several discs now spell alike, a row whose path breaks the path rules, an
// index that cannot be read, a copy outside every folder a copy run copied
// into) comes before the question, and the question names the copy on the
// hard disk that goes.
std::optional<recovery::PendingPlan> askCopyDeletion(Form1& form, platform::ListItem& item) {
    const std::optional<copies::SelectedFile> file = copies::selectedFile(form);
    if (!file) return std::nullopt;
    std::optional<copies::MirroredRow> row = copies::mirroredRowOf(form, *file);
    if (file->breaksPathRules() || !row) return std::nullopt;
    // Only a copy below a folder a copy run copied into, its folders'
    // links resolved; a link at the copy's own name is deleted itself.
    std::optional<copies::RecordedCopy> place =
        copies::recordedCopyOf(form.app().settings, row->mirrorPath, files::Follow::No);
    if (!place) {
        tell(form, copies::refusedMirrorPathMessage(row->mirrorPath));
        return std::nullopt;
    }
    if (form.ui().msgBox("确实要删除 {" + row->mirrorPath + "} 文件吗？",
                         platform::MsgButtons::OKCancel, catalogue::TipTitle) != platform::MsgOK)
        return std::nullopt;
    return copies::CopyDeletionPlan::make(form.app().ProgramFolder, form.OpenedDisk, row->indexFile,
                                          withoutMirror(*row), row->mirrorPath, std::move(*place),
                                          // The size as stored, as the copy run added it.
                                          static_cast<double>(row->found.line.size()),
                                          std::make_shared<DeletionView>(form, item))
        .runnable();
}

}  // namespace

void copies::colourDisc(Form1& form, std::string_view disc, platform::Color colour) {
    try {
        catalogue::colourDiscNode({&form.TreeView1, &form.TreeView2},
                                  catalogue::StoreMap::read(form.app().ProgramFolder), disc,
                                  colour);
    } catch (const platform::Error&) {
    }
}

void Form1::deleteAllred_Click() {
    if (OpenedDisk.empty()) return tell(*this, ChooseDisc);
    const recovery::RunResult result =
        runMultiFileCommand([this] { return askMarksRemoval(*this); });
    if (!recovery::tookEffect(result)) return;
    copies::colourDisc(*this, OpenedDisk, Black);
}

void Form1::DeleteCopyFile_Click() {
    platform::ListItem* item = ListView1.selectedItem();
    if (!item) return;
    if (item->foreColor() != CopyFileColor) return tell(*this, OnlyMirroredFiles);
    runMultiFileCommand([this, item] { return askCopyDeletion(*this, *item); });
}
