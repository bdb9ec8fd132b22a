// The one table of the commands that record their work in pending.ini
// (recovery/pending_work.h): each command's name in the record, its menu
// caption and its finisher. It sits here, where every subsystem is known, so
// that recovery (src/recovery) knows none of the subsystems above it; the
// captions are the menu items' own (menu_captions.h). To add a command: give
// it a name and a finisher of the contract in recovery/pending_work.h in its
// own folder (judging by the command's switch, refusing a record that names a
// file the command could not have made), add its row here, make its plan a
// value in its folder that the runner runs (recovery/pending_runner.h), and
// give it a row of the kill table (tests/kills).
#include <array>

#include "catalogue/note_store_plan.h"
#include "catalogue/pending_discs.h"
#include "copies/copy_deletion_work.h"
#include "copies/mirror_run.h"
#include "discpage/line_drop_work.h"
#include "discpage/marks_removal_work.h"
#include "mainwindow/menu_captions.h"
#include "preview/file_rename_work.h"
#include "recovery/pending_work.h"
#include "software/record_deleting.h"
#include "software/record_renaming.h"
#include "software/record_saving.h"

namespace recovery {

namespace {

constexpr std::array Commands = {
    PendingCommand{catalogue::ChangeDiscWork, menu_caption::ChangeDisc,
                   catalogue::finishChangeDisc},
    PendingCommand{catalogue::DeleteDiscWork, menu_caption::DeleteDisc,
                   catalogue::finishDeleteDisc},
    PendingCommand{catalogue::ImportWork, menu_caption::Import, catalogue::finishImport},
    PendingCommand{catalogue::ScanWork, menu_caption::Scan, catalogue::finishScan},
    PendingCommand{copies::MirrorRunWork, menu_caption::MirrorCopy, copies::completeMirrorRun,
                   copies::mirrorRunRecordUnderstood},
    PendingCommand{software::RecordSavingCommand, menu_caption::SaveSoftware,
                   software::finishRecordSaving},
    PendingCommand{software::RecordRenameCommand, menu_caption::RenameSoftware,
                   software::finishRecordRename},
    PendingCommand{software::RecordDeleteCommand, menu_caption::DeleteSoftware,
                   software::finishRecordDelete},
    PendingCommand{discpage::LineDropCommand, discpage::LineDropCaption, discpage::finishLineDrop},
    PendingCommand{preview::FileRenameCommand, preview::FileRenameCaption,
                   preview::finishFileRename},
    PendingCommand{discpage::MarksRemovalCommand, menu_caption::RemoveMarks,
                   discpage::finishMarksRemoval},
    PendingCommand{catalogue::RemarkStoreCommand, menu_caption::AddNotes,
                   catalogue::finishNoteStore},
    PendingCommand{catalogue::UsageStoreCommand, menu_caption::AddExample,
                   catalogue::finishNoteStore},
    PendingCommand{copies::CopyDeletionCommand, menu_caption::DeleteCopy,
                   copies::finishCopyDeletion, copies::copyDeletionRecordUnderstood},
};

}  // namespace

std::span<const PendingCommand> pendingCommands() { return Commands; }

}  // namespace recovery
