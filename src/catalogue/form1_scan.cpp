// The scan command: the disc in the CD drive, or a folder picked in the scan
// dialog, becomes a disc of the catalogue with its index file, its catalogue
// line and its nodes in both trees.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/cd_drive.h"
#include "catalogue/disc_trees.h"
#include "catalogue/index_line.h"
#include "catalogue/made_index.h"
#include "catalogue/pending_discs.h"
#include "catalogue/scan_command.h"
#include "catalogue/scan_dialog.h"
#include "mainwindow/form1.h"
#include "platform/controls/busy_pointer.h"
#include "platform/error.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/ui/ui.h"
#include "recovery/pending_work.h"

namespace {

using catalogue::TipTitle;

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
    namespace files = platform::files;
    const std::string& programFolder = app().ProgramFolder;
    const std::string cataloguePath = catalogue::catalogueFilePath(programFolder);
    std::string sspath, parentKey, discKey, captionBefore;
    std::int32_t fileCount = 0, dirCount = 0;
    std::int64_t total = 0;
    std::optional<platform::BusyPointer> busy;

    const auto ask = [&]() -> std::optional<recovery::PendingPlan> {
        // The CD drive: its label is the proposed name; selecting it in the
        // hidden drive list fails with 68 when it holds no disc.
        SearchPath.clear();
        if (CdDriveKnown) {
            cdRom = GetVolumeLabel(CdDrive);
            platform::SkipOnError probe;
            probe.step([&] { Drive1.setDrive(CdDrive); });
            if (probe.number() == platform::err::DeviceUnavailable)
                cdRom = std::string(catalogue::NoDiscName);
            else
                SearchPath = CdDrive;
        }
        FindStr = "*.*";

        // DialogFromWhere is "" here: the dialog's new-scan mode.
        if (!discDialogFilled()) return std::nullopt;

        sspath = catalogue::scannedFolderName(SearchPath);
        // A folder, also one on the CD drive, is a hard-disk disc.
        if (SearchPath != CdDrive) txtName += catalogue::HardDiscSuffix;

        std::string filed;
        try {
            const catalogue::NewDiscLine line =
                catalogue::fileNewDisc(programFolder, catalogue::readCatalogueText(cataloguePath),
                                       txtName, txtOrder, txtTip, txtPath);
            if (!line.refusal.empty()) {
                ui().msgBox(line.refusal, platform::MsgButtons::OK, TipTitle);
                return std::nullopt;
            }
            filed = line.filed;
        } catch (const platform::Error& e) {
            ui().msgBox(catalogue::scanFailedText(e.description()), platform::MsgButtons::OK,
                        TipTitle);
            return std::nullopt;
        }

        // The category: "top" is filed under "|top", "top\sub" under "@sub";
        // its node's key is the name on that line.
        Txt1 = catalogue::categoryLineFor(txtPath);
        parentKey = catalogue::treeNodeKey(std::string_view(Txt1).substr(1));
        discKey = catalogue::treeNodeKey(txtName);
        captionBefore = caption();
        walkSkippedNames = 0;

        // The walk goes into a temporary file; the disc is filed only when
        // its index file stands whole and durable under its name. The scan
        // is recorded before its index file is made, so that a scan cut
        // short between the index file and the catalogue line leaves work
        // the next start settles: the disc filed with its index file, or
        // neither.
        const std::string indexName = catalogue::discFileName(txtName, catalogue::IndexExtension);
        recovery::PendingPlan plan;
        plan.work = catalogue::discScan(txtName, indexName);
        plan.beginFailed = [](const platform::Error& e) {
            return catalogue::scanFailedText(e.description());
        };
        plan.failed = catalogue::scanFailedText;
        plan.change = [&, filed, indexName](recovery::PendingRun& run) {
            ui().flush();
            busy.emplace(*this);
            bool indexMade = false;
            // The pointer and the caption as they were, after a failure.
            const auto restore = [&] {
                busy.reset();
                setCaption(captionBefore);
            };
            try {
                // The index file is written beneath "guangpan" (a link of its
                // name that leads out is refused) under the scan's own name
                // for it; left without a commit, it leaves no trace. Its
                // identity recorded, it is placed under the index name, never
                // over a file that came there meanwhile (made_index.h).
                const files::ConfinedRoot folder = catalogue::openIndexFolder(programFolder);
                files::CommittedTextFile index(folder, catalogue::stagedIndexName(indexName),
                                               files::OnExisting::Replace);
                total = FindFilesAPI(sspath, SearchPath, FindStr, fileCount, dirCount,
                                     [&index](std::string_view lines) { index.write(lines); });
                index.commit();
                indexMade = true;
                catalogue::placeStagedIndex(folder, run, programFolder, indexName);
                catalogue::writeCatalogueText(cataloguePath, filed);
                return recovery::RunEnd::done();
            } catch (const platform::Error& e) {
                restore();
                // A scan that made no index file leaves nothing: its record
                // goes. One that made it settles by its record: the index
                // file it made is removed unless the catalogue files the disc
                // (a removal that fails keeps the record for the next start).
                if (!indexMade)
                    return recovery::RunEnd::stopped(catalogue::scanFailedText(e.description()));
                return recovery::RunEnd::settle(e);
            } catch (...) {
                // A failure that is no error of the files goes on to the
                // dispatcher; the record stays, and the scan is settled
                // before the next event.
                restore();
                throw;
            }
        };
        return plan;
    };
    // The catalogue may file the disc after all: the scan went through.
    if (!recovery::tookEffect(runMultiFileCommand(ask))) return;

    // A node that cannot be added (its category node is gone from the tree,
    // a stale node holds the key) is left out until the next reload.
    platform::SkipOnError onError;
    onError.step([&] { TreeView2.addChild(parentKey, discKey, txtName, images::Disc); });
    StatusBar1.panel(1).setText(catalogue::scanCountText(fileCount, dirCount));
    StatusBar1.panel(2).setText(catalogue::scanSizeText(SearchPath, total));
    busy.reset();
    setCaption("Zelbrin");
    onError.step([&] { TreeView1.add(discKey, txtName, images::Disc); });
    ++Cdrom_Num;

    if (walkSkippedNames > 0)
        ui().msgBox(catalogue::skippedNamesText(walkSkippedNames), platform::MsgButtons::OK,
                    TipTitle);
}
