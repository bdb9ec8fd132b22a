// Saving a software record that is filed anew (a new record, or an edited one
// moved to another category) changes two files: the record's file and
// class.ini. The record's file is written first and class.ini after it; the
// pending-work record (recovery/pending_work.h) names the record and its
// category while they are written. A start that finds the record left
// completes the filing when the record's file holds the new category, so a
// record is never filed without its file and never filed twice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "recovery/pending_work.h"

namespace software {

// The command's name in the pending-work record (its caption is the menu
// item's, in the table of pending work).
inline constexpr std::string_view RecordSavingCommand = "save software record";

// The pending work of filing the record name under categoryPath; moved: its
// other record lines are taken away (an edited record changing category).
recovery::PendingWork recordSavingWork(std::string_view name, std::string_view categoryPath,
                                       bool moved);

// The text of class.ini with the record filed under categoryPath: a new
// record's text as it is when a record line of name is there already (filing
// is done once); a moved record without the name's other lines first.
// Nothing when the category has no line.
std::optional<std::string> withRecordFiledOnce(std::string_view text, std::string_view categoryPath,
                                               std::string_view name, bool moved);

// The record's file as it is on disk, byte for byte (nothing when there is
// none: 53 or 76), to be put back after a saving that did not take effect:
// its line ends and its last line's break stay as they were. Raises any
// other failure to read it.
std::optional<std::string> recordFileBytes(std::string_view programFolder, std::string_view name);
// Puts the record's file back as it was: those bytes, or no file. Raises
// what fails.
void putRecordFileBack(std::string_view programFolder, std::string_view name,
                       const std::optional<std::string>& bytes);

// Completes a saving the last run left: when the record's file exists and
// holds the category, class.ini gets the filing it lacks (the finisher of
// recovery/pending_work.h).
recovery::FinishOutcome finishRecordSaving(std::string_view programFolder,
                                           const recovery::PendingWork& work);

}  // namespace software
