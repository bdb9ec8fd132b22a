#include "copies/copy_deletion_plan.h"

#include <optional>
#include <string>
#include <utility>

#include "catalogue/scan_command.h"
#include "copies/mirror_files.h"
#include "platform/error.h"

namespace copies {

namespace {

namespace files = platform::files;

constexpr std::string_view FailureReason = "错误原因：";

}  // namespace

CopyDeletionPlan CopyDeletionPlan::make(std::string_view programFolder, std::string_view indexPath,
                                        std::string_view indexText, RecordedCopy place, double size,
                                        std::shared_ptr<CopyDeletionView> view) {
    CopyDeletionPlan plan;
    plan.programFolder_ = std::string(programFolder);
    plan.indexPath_ = std::string(indexPath);
    plan.indexText_ = std::string(indexText);
    plan.place_ = std::make_shared<const RecordedCopy>(std::move(place));
    plan.size_ = size;
    plan.view_ = std::move(view);
    return plan;
}

recovery::PendingPlan CopyDeletionPlan::runnable() && {
    recovery::PendingPlan plan;
    plan.title = catalogue::TipTitle;
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd CopyDeletionPlan::change(recovery::PendingRun&) const {
    // The index first: while it names the copy, nothing else changes (a
    // failed write leaves the copy and the copied-size total as they were,
    // and the next try subtracts the size once).
    try {
        rewriteProgramFile(programFolder_, indexPath_, indexText_);
    } catch (const platform::Error& e) {
        return recovery::RunEnd::stopped(platform::cannotSave(indexPath_, e.description()));
    }
    // A copy that cannot be deleted (gone already, say) is told; its record
    // and size go all the same.
    try {
        place_->root.remove(place_->relative, files::ReadOnlyToo::Yes);
    } catch (const platform::Error& e) {
        view_->told(std::string(FailureReason) + e.description());
    }
    subtractCopiedSize();
    view_->copyDeleted();
    return recovery::RunEnd::done();
}

// The copied-size total less the size (when it is at least that), read
// afresh from the size file and written back; a missing file counts as 0.
// A file that cannot be read is told and left as it is.
void CopyDeletionPlan::subtractCopiedSize() const {
    const std::string path = copiedSizeFilePath(programFolder_);
    double total = 0;
    try {
        if (const std::optional<std::string> text = readProgramFile(path))
            total = readCopiedSize(*text);
    } catch (const platform::Error& e) {
        return view_->unreadable(path, e.description());
    }
    if (total >= size_) total -= size_;
    try {
        writeCopiedSize(programFolder_, total);
    } catch (const platform::Error& e) {
        view_->told(platform::cannotSave(path, e.description()));
    }
    view_->copiedSize(total);
}

}  // namespace copies
