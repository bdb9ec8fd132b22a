// Import and export of index files. Only the index file travels, byte for
// byte: a disc's remarks and usage notes stay where they are.
//
// The import asks for the file and the new disc in the scan dialog; its plan
// (import_plan.h) copies the file into "guangpan" and files the disc, and
// only when the disc is filed does it show in both trees.
//
// The export writes wherever the user chooses. The save dialog asks before
// it replaces an existing file (the desktop front end's file dialog confirms
// an existing name); the copy then replaces it through the committed write,
// so the old file stays whole until the new one is complete. The disc's own
// index file is never a target.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/disc_trees.h"
#include "catalogue/import_plan.h"
#include "catalogue/index_line.h"
#include "catalogue/scan_command.h"
#include "catalogue/scan_dialog.h"
#include "mainwindow/form1.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/file_ops.h"
#include "platform/files/paths.h"
#include "platform/ui/ui.h"
#include "recovery/pending_work.h"

namespace {

namespace files = platform::files;

using catalogue::ImportMode;
using catalogue::TipTitle;

constexpr std::string_view ImportFilter = "*.wcd";
constexpr std::string_view ExportTitle = "选择你要导出的目录：";
constexpr std::string_view ExportExtension = "wcd";

constexpr std::string_view NoOpenDiscMessage = "请点击光盘标签，然后选择你要导出的光盘！";
// The disc's index file is gone (the disc was deleted, or the file removed).
constexpr std::string_view MissingIndexMessage = "找不到这张光盘的索引文件：";
// The chosen target is the disc's index file itself.
constexpr std::string_view SameFileMessage = "不能把光盘索引文件导出到它自己！请另选一个文件。";

std::string exportFailedText(std::string_view reason) { return "导出失败：" + std::string(reason); }

// Sets the scan dialog's mode for one showing and clears it however the
// showing ends.
class DialogMode {
  public:
    DialogMode(std::string& mode, std::string_view value) : mode_(mode) { mode_ = value; }
    ~DialogMode() { mode_.clear(); }
    DialogMode(const DialogMode&) = delete;
    DialogMode& operator=(const DialogMode&) = delete;

  private:
    std::string& mode_;
};

// True when both Windows paths name the same file, links followed.
bool sameFile(std::string_view a, std::string_view b) {
    const files::NativePath first{files::toNative(a)};
    const files::NativePath second{files::toNative(b)};
    return files::isInside(first, second) && files::isInside(second, first);
}

}  // namespace

void Form1::import_Click() {
    const auto ask = [this]() -> std::optional<recovery::PendingPlan> {
        // The title an export left behind does not belong to this dialog.
        CommonDialog1.setFilter(std::string(ImportFilter));
        CommonDialog1.setDialogTitle({});
        if (!CommonDialog1.showOpen()) return std::nullopt;
        ImportFileName = CommonDialog1.fileName();
        if (ImportFileName.empty()) return std::nullopt;
        {
            const DialogMode mode(DialogFromWhere, ImportMode);
            if (!discDialogFilled()) return std::nullopt;
        }
        recovery::Planned<catalogue::ImportPlan> planned =
            catalogue::planFromCatalogue<catalogue::ImportPlan>(
                app().ProgramFolder, catalogue::importFailedText,
                {txtName, txtOrder, txtTip, txtPath}, ImportFileName);
        if (!planned.plan) {
            ui().msgBox(planned.refusal, platform::MsgButtons::OK, TipTitle);
            return std::nullopt;
        }
        return std::move(*planned.plan).runnable();
    };
    const recovery::Ran ran = runMultiFileCommand(ask);
    if (!recovery::tookEffect(ran)) return;
    const catalogue::Imported* imported = ran.valueAs<catalogue::Imported>();
    const bool ownIndex = imported && imported->ownIndex;

    // Shown as a scanned disc: last under its category and last in the disc
    // list until the trees are built again (a disc's own index filed is in
    // the disc list already). A node that cannot be added (its category node
    // is gone from the tree) is left out until then.
    const std::string parentKey =
        catalogue::treeNodeKey(std::string_view(catalogue::categoryLineFor(txtPath)).substr(1));
    const std::string discKey = catalogue::treeNodeKey(txtName);
    platform::SkipOnError onError;
    onError.step([this, parentKey, discKey] {
        TreeView2.addChild(parentKey, discKey, txtName, images::Disc);
    });
    if (ownIndex) {
        // The disc's page, while it shows that the disc is filed nowhere,
        // now shows its number, remark and date.
        if (OpenedDisk == txtName && ListView1.find("bz1")) showDiscInfo(OpenedDisk);
        return;
    }
    onError.step([this, discKey] { TreeView1.add(discKey, txtName, images::Disc); });
    ++Cdrom_Num;
}

void Form1::Export_Click() {
    if (OpenedDisk.empty()) {
        ui().msgBox(NoOpenDiscMessage, platform::MsgButtons::OK, TipTitle);
        return;
    }
    std::string source;
    try {
        source = catalogue::discIndexFilePath(app().ProgramFolder, OpenedDisk);
        source =
            catalogue::ownDiscFilePath(app().ProgramFolder, OpenedDisk, catalogue::IndexExtension);
    } catch (const catalogue::DiscFileError& e) {
        // An entry spelt like the index that is no file, told by its path.
        ui().msgBox(exportFailedText(e.path() + e.description()), platform::MsgButtons::OK,
                    TipTitle);
        return;
    } catch (const platform::Error& e) {
        // The file spelt alike but for letter case is a twin disc's.
        if (e.number() == platform::err::FileNotFound)
            ui().msgBox(std::string(MissingIndexMessage) + source, platform::MsgButtons::OK,
                        TipTitle);
        else
            ui().msgBox(exportFailedText(e.description()), platform::MsgButtons::OK, TipTitle);
        return;
    }
    if (!files::getAttributes(source)) {
        ui().msgBox(std::string(MissingIndexMessage) + source, platform::MsgButtons::OK, TipTitle);
        return;
    }

    CommonDialog1.setFileName(OpenedDisk);
    CommonDialog1.setDialogTitle(std::string(ExportTitle));
    CommonDialog1.setDefaultExt(std::string(ExportExtension));
    if (!CommonDialog1.showSave()) return;
    const std::string target = CommonDialog1.fileName();
    if (target.empty()) return;

    std::optional<std::string> failure;
    try {
        if (sameFile(source, target)) {
            ui().msgBox(SameFileMessage, platform::MsgButtons::OK, TipTitle);
            return;
        }
        // The dialog has asked before an existing file is replaced. Written
        // beneath the chosen file's folder (a link of that name is replaced
        // itself), read beneath "guangpan".
        const auto [targetFolder, targetName] = catalogue::chosenFileFolder(target);
        const files::ConfinedRoot guangpan = catalogue::openIndexFolder(app().ProgramFolder);
        targetFolder.copyInto(targetName, guangpan, guangpan.relativeOf(source),
                              files::OnExisting::Replace);
    } catch (const platform::Error& e) {
        failure = e.description();
    }
    if (failure) ui().msgBox(exportFailedText(*failure), platform::MsgButtons::OK, TipTitle);
}
