// The plan of 删除硬盘上对应的映象文件: the mirror copy of one file deleted,
// run by the runner of multi-file commands (recovery/pending_runner.h)
// without a record. Its order is its safety: the index first (the line's
// mirror suffix dropped; a failure is told with the file and why, and
// nothing took effect), then the copy (one that cannot be deleted, gone
// already say, is told with why, and the rest goes on), then the
// copied-size total size.ini lowered by the file's size, read afresh (a
// missing file counts as 0; a total below the size stays as it is; one that
// cannot be read is told and left; one that cannot be written is told with
// the file and why). So a stop anywhere leaves the files agreeing: while the
// index names the copy, the copy and the total are as they were, and the
// size is taken once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "copies/mirror_folders.h"
#include "recovery/pending_runner.h"

namespace copies {

// What the window does while the deletion runs (the procedure gives it).
class CopyDeletionView {
  public:
    virtual ~CopyDeletionView() = default;
    // A failure that does not stop the run (the copy, size.ini's write).
    virtual void told(const std::string& message) = 0;
    // size.ini that cannot be read: told; it is left as it is.
    virtual void unreadable(const std::string& path, const std::string& reason) = 0;
    // The copied-size total after the deletion (AllSize and its caption).
    virtual void copiedSize(double total) = 0;
    // The run is over: the row is no longer a mirrored one.
    virtual void copyDeleted() = 0;
};

class CopyDeletionPlan {
  public:
    // The deletion of the copy at place, the index indexPath to be written
    // as indexText (the file's line without its mirror suffix), and size
    // taken from the copied-size total of the program folder.
    static CopyDeletionPlan make(std::string_view programFolder, std::string_view indexPath,
                                 std::string_view indexText, RecordedCopy place, double size,
                                 std::shared_ptr<CopyDeletionView> view);

    // The plan for the runner: no record, the change alone.
    recovery::PendingPlan runnable() &&;

    // The index, the copy, size.ini (see the top of this file).
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    CopyDeletionPlan() = default;

    void subtractCopiedSize() const;

    std::string programFolder_;
    std::string indexPath_;
    std::string indexText_;
    std::shared_ptr<const RecordedCopy> place_;
    double size_ = 0;
    std::shared_ptr<CopyDeletionView> view_;
};

}  // namespace copies
