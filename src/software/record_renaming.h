// Renaming a software record in the software tree changes two files: the
// record's file and class.ini. The file gets its new name beside the old one
// first (a new file of the same text, its name line giving the new name),
// class.ini is the write that switches, and
// the old name goes last; the pending-work record (recovery/pending_work.h)
// names both names meanwhile. A start that finds the record left judges by
// class.ini: when it files the record under its new name and not the old
// one the old file name goes, when it files the old name and not the new
// one the new one does, so the tree and the files always agree; any other
// state is no state the command leaves, and the record is not understood.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/confined.h"
#include "recovery/pending_work.h"

namespace software {

// The command's name in the pending-work record (its caption is the menu
// item's, in the table of pending work).
inline constexpr std::string_view RecordRenameCommand = "rename software record";

recovery::PendingWork recordRenameWork(std::string_view oldName, std::string_view newName);

// True when the text has a record line of the name (as the loader reads it).
bool holdsRecordLine(std::string_view text, std::string_view name);

// The file of a record name in the software folder, by the rule of a disc's
// own files (catalogue/disc_files.h): its exact name, else the only file
// spelt alike but for letter case (a record brought over from Windows) while
// class.ini files no other record spelt like this one; nothing when there is
// none. So a finisher never takes a twin record's file.
std::optional<std::string> ownRecordFile(const platform::files::ConfinedRoot& records,
                                         std::string_view classText, std::string_view name);
// Whether file, which a record of work on the records of those names is to
// remove, is no other filed record's own file (ownRecordFile), so that a
// hand-made or damaged record never takes a filed record's only file.
bool noOtherRecordOwns(const platform::files::ConfinedRoot& records, std::string_view classText,
                       std::string_view file, std::initializer_list<std::string_view> names);
// Why such a record is set aside.
inline constexpr std::string_view OtherRecordsFile = "记录里的文件是另一个软件说明的";

// Completes or takes back a rename the last run left: the file name that
// class.ini no longer (or not yet) names is removed while the other is
// there (the finisher of recovery/pending_work.h).
recovery::FinishOutcome finishRecordRename(std::string_view programFolder,
                                           const recovery::PendingWork& work);

// The record text with its name line (every line of the key "软件名称",
// as the reader finds it) giving name; every other byte as it is.
std::string withRecordName(std::string_view text, std::string_view name);

}  // namespace software
