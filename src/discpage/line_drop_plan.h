// Dropping a listed file's line from its disc's index, as a plan: built
// from the index as read, the listed folder's path below the disc node and
// the row's file, it finds the line before anything changes. On a CD only the line goes, in one
// write of the index. On a catalogued hard-disk folder the real file goes first, beneath the
// catalogued folder only (a link there is deleted itself, never its
// target), under the record of line_drop_work.h; then the line. The user is
// asked before (the window asks, naming realFile()).
#pragma once

#include <string>
#include <string_view>

#include "discpage/file_listing.h"
#include "recovery/pending_runner.h"

namespace discpage {

class LineDropPlan {
  public:
    // The plan for the row's file listed in the folder at folderPath (below
    // the disc node) of a disc whose index file at indexPath holds
    // indexText; hardDisc: a catalogued hard-disk folder, whose real file
    // goes too. Refused, with nothing changed, when the index holds no line
    // of the file or spells it several ways but for letter case.
    static recovery::Planned<LineDropPlan> make(std::string_view programFolder,
                                                std::string indexPath, std::string indexText,
                                                std::string_view folderPath, const RowFile& row,
                                                bool hardDisc);

    // The real file (its Windows path) as the line names it.
    const std::string& realFile() const { return realFile_; }
    // Whether the real file is deleted with the line.
    bool deletesFile() const { return hardDisc_; }

    // What the runner runs: with a record when the real file goes.
    recovery::PendingPlan runnable() &&;
    recovery::RunEnd change(recovery::PendingRun& pending) const;

  private:
    LineDropPlan() = default;
    recovery::RunEnd dropLine() const;

    std::string programFolder_;
    std::string indexPath_;
    std::string droppedText_;  // the index without the line
    std::string linePath_;     // the file's path and size as the row gives them
    std::string sizeText_;
    std::string realFile_;
    std::string scannedRoot_;  // the catalogued folder (a hard disk only)
    bool hardDisc_ = false;
};

}  // namespace discpage
