// The scan command: the disc in the CD drive, or a folder picked in the scan
// dialog, becomes a disc of the catalogue with its index file, its catalogue
// line and its nodes in both trees.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "catalogue/cd_drive.h"
#include "catalogue/disc_trees.h"
#include "catalogue/scan_command.h"
#include "catalogue/scan_dialog.h"
#include "catalogue/scan_plan.h"
#include "mainwindow/form1.h"
#include "platform/controls/busy_pointer.h"
#include "platform/error.h"
#include "platform/ui/ui.h"
#include "recovery/pending_work.h"

namespace {

using catalogue::TipTitle;

// The CD drive: its label is the proposed name; selecting it in the hidden
// drive list fails with 68 when it holds no disc.
void probeCdDrive(Form1& form) {
    form.SearchPath.clear();
    if (!form.CdDriveKnown) return;
    form.cdRom = form.GetVolumeLabel(form.CdDrive);
    platform::SkipOnError probe;
    probe.step([&form] { form.Drive1.setDrive(form.CdDrive); });
    if (probe.number() == platform::err::DeviceUnavailable)
        form.cdRom = std::string(catalogue::NoDiscName);
    else
        form.SearchPath = form.CdDrive;
}

// The walk of the scanned folder (its own name sspath) from SearchPath with
// FindStr: it gives the counts and the total the status bar shows after the
// scan, and leaves walkSkippedNames in the form.
catalogue::ScanWalk scanWalk(Form1& form, std::string sspath) {
    return [&form, sspath = std::move(sspath)](const catalogue::IndexSink& sink) {
        std::int32_t fileCount = 0;
        std::int32_t dirCount = 0;
        const std::int64_t total =
            form.FindFilesAPI(sspath, form.SearchPath, form.FindStr, fileCount, dirCount, sink);
        return catalogue::ScanWalked{fileCount, dirCount, total};
    };
}

// The scan's change as the window shows it: the hourglass (busy, the
// procedure's own) from its start to the end of the scan (maker_Click ends
// it), and after a failure the pointer and the caption as they were before
// the run.
recovery::PendingPlan shownBusy(Form1& form, std::optional<platform::BusyPointer>& busy,
                                recovery::PendingPlan plan) {
    plan.change = [&form, &busy, change = std::move(plan.change),
                   captionBefore = form.caption()](recovery::PendingRun& run) {
        const auto restore = [&form, &busy, &captionBefore] {
            busy.reset();
            form.setCaption(captionBefore);
        };
        form.ui().flush();
        busy.emplace(form);
        try {
            recovery::RunEnd end = change(run);
            if (end.kind() != recovery::RunEnd::Kind::Done) restore();
            return end;
        } catch (...) {
            // A failure that is no error of the files goes on to the
            // dispatcher; the record stays, and the scan is settled before
            // the next event.
            restore();
            throw;
        }
    };
    return plan;
}

}  // namespace

bool Form1::discDialogFilled() {
    {
        Dialog dialog(*this);
        dialog.showModal();
    }
    if (!ok) return false;
    ok = false;
    return !txtName.empty() && !txtOrder.empty() && !txtTip.empty() && !txtPath.empty();
}

void Form1::maker_Click() {
    std::optional<platform::BusyPointer> busy;
    const auto ask = [this, &busy]() -> std::optional<recovery::PendingPlan> {
        probeCdDrive(*this);
        FindStr = "*.*";
        // DialogFromWhere is "" here: the dialog's new-scan mode.
        if (!discDialogFilled()) return std::nullopt;

        const std::string sspath = catalogue::scannedFolderName(SearchPath);
        // A folder, also one on the CD drive, is a hard-disk disc.
        if (SearchPath != CdDrive) txtName += catalogue::HardDiscSuffix;
        recovery::Planned<catalogue::ScanPlan> planned =
            catalogue::planFromCatalogue<catalogue::ScanPlan>(
                app().ProgramFolder, catalogue::scanFailedText,
                {txtName, txtOrder, txtTip, txtPath}, scanWalk(*this, sspath));
        if (!planned.plan) {
            ui().msgBox(planned.refusal, platform::MsgButtons::OK, TipTitle);
            return std::nullopt;
        }
        // The category: "top" is filed under "|top", "top\sub" under "@sub".
        Txt1 = catalogue::categoryLineFor(txtPath);
        walkSkippedNames = 0;
        return shownBusy(*this, busy, std::move(*planned.plan).runnable());
    };
    // The catalogue may file the disc after all: the scan went through.
    const recovery::Ran ran = runMultiFileCommand(ask);
    if (!recovery::tookEffect(ran)) return;
    // What the walk wrote, handed back by every end after the walk.
    const catalogue::ScanWalked* handed = ran.valueAs<catalogue::ScanWalked>();
    const catalogue::ScanWalked walked = handed ? *handed : catalogue::ScanWalked{};

    // A node that cannot be added (its category node is gone from the tree,
    // a stale node holds the key) is left out until the next reload. The
    // category's node's key is the name on its line.
    const std::string parentKey = catalogue::treeNodeKey(std::string_view(Txt1).substr(1));
    const std::string discKey = catalogue::treeNodeKey(txtName);
    platform::SkipOnError onError;
    onError.step([this, parentKey, discKey] {
        TreeView2.addChild(parentKey, discKey, txtName, images::Disc);
    });
    StatusBar1.panel(1).setText(catalogue::scanCountText(walked.fileCount, walked.dirCount));
    StatusBar1.panel(2).setText(catalogue::scanSizeText(SearchPath, walked.total));
    busy.reset();
    setCaption("Zelbrin");
    onError.step([this, discKey] { TreeView1.add(discKey, txtName, images::Disc); });
    ++Cdrom_Num;

    if (walkSkippedNames > 0)
        ui().msgBox(catalogue::skippedNamesText(walkSkippedNames), platform::MsgButtons::OK,
                    TipTitle);
}
