// Deleting one file's mirror copy (删除硬盘上对应的映象文件) changes three
// things: the disc's index, whose line no longer names the copy (the write
// that switches), then the copy on the hard disk, then the copied-size total
// size.ini, lowered by the file's size. The pending-work record
// (recovery/pending_work.h) names meanwhile the disc and its index, the copy
// (its Windows path) and the recorded mirror folder it lies below
// (mirror_folders.h), and, when size.ini could be read, the total before and
// after the deletion.
//
// A start that finds the record judges by the switch. While a line of the
// index names the copy, the command changed nothing (its first change is
// the index), and nothing is taken back. Once none does, the work goes
// forward: the copy is deleted below its folder (a copy gone already, or no
// longer below that folder, is passed over), and size.ini is written with
// the total after only while it holds the total before (a missing file holds
// 0), so that it is lowered exactly once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "recovery/pending_work.h"

namespace platform::system {
class SettingsStore;
}

namespace copies {

struct RecordedCopy;

// The command's name in the pending-work record (its caption is the menu
// item's, in the table of pending work).
inline constexpr std::string_view CopyDeletionCommand = "delete copy";

// The copied-size total before and after the deletion, as the record keeps
// them (copiedSizeValueText).
struct CopiedSizeChange {
    std::string before;
    std::string after;
};

// The total after size is taken from total: lowered when it is at least
// size, else left as it is (it never goes below 0 by a deletion).
CopiedSizeChange copiedSizeLowered(double total, double size);

// The record of the deletion of the copy mirrorPath of the disc's file,
// below the recorded folder, with the change of size.ini (none when it could
// not be read).
recovery::PendingWork copyDeletionWork(std::string_view disc, std::string_view indexPath,
                                       std::string_view mirrorPath, std::string_view folder,
                                       const std::optional<CopiedSizeChange>& size);

// Whether a line of the index text names the copy as its mirror path.
bool indexNamesCopy(std::string_view indexText, std::string_view mirrorPath);

// Deletes the copy (a read-only one too; a link at its name is deleted
// itself). False when it was not there to delete (gone already, a folder in
// its place, or a path that leads out of its folder now), with why in
// reason; raises any other failure.
bool deleteRecordedCopy(const RecordedCopy& copy, std::string& reason);

// size.ini lowered as the change says: written with the total after while it
// holds the total before (missing: 0) and the text would change; left as it
// is otherwise. The total it holds then, and whether it was written. Raises
// a failed read or write, with step saying which.
struct CopiedSizeNow {
    double total = 0;
    bool written = false;
};
CopiedSizeNow lowerCopiedSize(std::string_view programFolder, const CopiedSizeChange& change,
                              recovery::WaitStep& step);

// Whether the record is one the command could have written for this
// program folder: its keys, a plain absolute copy path, and a folder that
// the settings store records as a mirror folder. A record that is not is set
// aside by the start, nothing it names touched.
bool copyDeletionRecordUnderstood(const platform::system::SettingsStore& settings,
                                  std::string_view programFolder,
                                  const recovery::PendingWork& work);

// The finisher (recovery/pending_work.h), judging by the switch as above: a
// record whose index is not the disc's own is not understood; it waits for
// an index it cannot read, for the copy's drive while it is away (or a copy
// it cannot look at), for a copy it cannot delete and for size.ini it
// cannot read or write.
recovery::FinishOutcome finishCopyDeletion(std::string_view programFolder,
                                           const recovery::PendingWork& work);

}  // namespace copies
