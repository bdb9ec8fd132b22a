// Deleting a software record in the software tree changes two files:
// class.ini loses the record's lines (the write that switches) and then the
// record's file goes. The pending-work record (recovery/pending_work.h)
// names the record meanwhile. A start that finds it left judges by
// class.ini: when no record line of the name is left, the file goes too;
// otherwise the deletion never took effect and nothing is done.
#pragma once

#include <string_view>

#include "recovery/pending_work.h"

namespace software {

// The command's name in the pending-work record (its caption is the menu
// item's, in the table of pending work).
inline constexpr std::string_view RecordDeleteCommand = "delete software record";

recovery::PendingWork recordDeleteWork(std::string_view name);

// The finisher (recovery/pending_work.h): a record of a name that is not
// plain is not understood.
recovery::FinishOutcome finishRecordDelete(std::string_view programFolder,
                                           const recovery::PendingWork& work);

}  // namespace software
