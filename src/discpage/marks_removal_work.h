// Taking every tick and mirror path of a disc away (删除光盘上的所有“钩”及
// 映象文件的路径) changes two files: the disc's index (the write that
// switches) and then the mirror disc list red.ini, which no longer names the
// disc. The pending-work record (recovery/pending_work.h) names the disc
// and its index meanwhile; a start that finds it left, and the index without
// marks, takes the disc out of red.ini.
#pragma once

#include <string_view>

#include "recovery/pending_work.h"

namespace discpage {

// The command's name in the pending-work record (its caption is the menu
// item's, in the table of pending work).
inline constexpr std::string_view MarksRemovalCommand = "remove marks";

recovery::PendingWork marksRemovalWork(std::string_view disc, std::string_view indexPath);

// The finisher (recovery/pending_work.h): a record whose index is not the
// disc's own is not understood; a red.ini that cannot be read is left as it
// is.
recovery::FinishOutcome finishMarksRemoval(std::string_view programFolder,
                                           const recovery::PendingWork& work);

}  // namespace discpage
