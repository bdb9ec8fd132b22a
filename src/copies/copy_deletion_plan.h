// The plan of 删除硬盘上对应的映象文件: the mirror copy of one file deleted,
// run by the runner of multi-file commands (recovery/pending_runner.h) under
// the record of copy_deletion_work.h, written before its first change.
//
// The index first (the line's mirror suffix dropped: the switch; a failure
// is told with the file and why, and nothing took effect), then the copy (one
// gone already is told with why, and the rest goes on; one that cannot be
// deleted is told with the file and why, and waits with the record for the
// next event or start), then the copied-size total size.ini lowered by the
// file's size: the total read as the plan is made (a missing file counts as
// 0; a total below the size stays as it is) is written lowered while
// size.ini still holds it. One that could not be read is told and left; one
// that cannot be written is told with the file and why, and waits with the
// record. So a stop anywhere, a kill or a failure, leaves the copy, the
// index and size.ini, after the next start, all old or all new, the size
// taken once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "copies/copy_deletion_work.h"
#include "copies/mirror_folders.h"
#include "recovery/pending_runner.h"

namespace copies {

// What the window does while the deletion runs (the procedure gives it).
class CopyDeletionView {
  public:
    virtual ~CopyDeletionView() = default;
    // A failure that does not stop the run (a copy gone already).
    virtual void told(const std::string& message) = 0;
    // size.ini that cannot be read: told; it is left as it is.
    virtual void unreadable(const std::string& path, const std::string& reason) = 0;
    // The copied-size total after the deletion (AllSize and its caption);
    // where size.ini waits to be written, the total it is to hold.
    virtual void copiedSize(double total) = 0;
    // The index no longer names the copy: the row is no longer a mirrored
    // one.
    virtual void copyDeleted() = 0;
};

class CopyDeletionPlan {
  public:
    // The deletion of the copy at place (its Windows path mirrorPath) of the
    // disc's file, the index indexPath to be written as indexText (the
    // file's line without its mirror suffix), and size taken from the
    // copied-size total of the program folder, read here.
    static CopyDeletionPlan make(std::string_view programFolder, std::string_view disc,
                                 std::string_view indexPath, std::string_view indexText,
                                 std::string_view mirrorPath, RecordedCopy place, double size,
                                 std::shared_ptr<CopyDeletionView> view);

    // The plan for the runner: the record (copy_deletion_work.h) and the
    // change.
    recovery::PendingPlan runnable() &&;

    // The index, the copy, size.ini (see the top of this file).
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    CopyDeletionPlan() = default;

    // The window told that the row is no longer mirrored and the total
    // size.ini is to hold, and the record kept: the message of the step that
    // waits.
    recovery::RunEnd waitsFor(recovery::PendingRun& run, const std::string& path,
                              const platform::Error& e, recovery::WaitStep step) const;

    std::string programFolder_;
    std::string disc_;
    std::string indexPath_;
    std::string indexText_;
    std::string mirrorPath_;
    std::shared_ptr<const RecordedCopy> place_;
    // The change of size.ini; none when it could not be read (why).
    std::optional<CopiedSizeChange> size_;
    std::string sizeUnreadable_;
    std::shared_ptr<CopyDeletionView> view_;
};

}  // namespace copies
