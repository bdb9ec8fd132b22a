// The plan of 删除光盘上的所有“钩”及映象文件的路径: every tick mark and mirror
// path of a disc taken from its index (the copies stay on the hard disk),
// and the disc taken out of the mirror disc list red.ini, run by the runner
// of multi-file commands (recovery/pending_runner.h) under the record of
// marks_removal_work.h.
//
// The index is written first (the switch; a failure is told with the file
// and why, and nothing took effect), then red.ini, read afresh: one that is
// missing, or does not name the disc, is left as it is, one that cannot be
// read is told and left as it is, and one that cannot be written is told
// with the file and why and waits for the next start (the record stays).
// The run ends by saying that the copies stay on the hard disk.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "recovery/pending_runner.h"

namespace discpage {

// What the window does while the removal runs (the procedure gives it).
class MarksRemovalView {
  public:
    virtual ~MarksRemovalView() = default;
    // A stored file that cannot be read (red.ini): told; it is left as it is.
    virtual void unreadable(const std::string& path, const std::string& reason) = 0;
    // The changes are over: the hourglass goes before the closing message.
    virtual void idle() = 0;
};

class MarksRemovalPlan {
  public:
    // The removal of the disc's marks from its index as read (indexText, of
    // the file indexPath) and of its line from red.ini.
    static MarksRemovalPlan make(std::string_view programFolder, std::string_view disc,
                                 std::string_view indexPath, std::string_view indexText,
                                 std::shared_ptr<MarksRemovalView> view);

    // The plan for the runner: the record (marks_removal_work.h) and the
    // change.
    recovery::PendingPlan runnable() &&;

    // The index, then red.ini (see the top of this file).
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    MarksRemovalPlan() = default;

    std::string programFolder_;
    std::string disc_;
    std::string indexPath_;
    std::string indexText_;
    std::shared_ptr<MarksRemovalView> view_;
};

}  // namespace discpage
