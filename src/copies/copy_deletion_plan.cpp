/*
 * Deletes one file's mirror copy as a recorded three-step change. make gathers the paths, the
 * copy's place and the size.ini change as they are at plan time. runnable moves the plan into a
 * PendingPlan carrying the record from copyDeletionWork. change rewrites the index, then deletes
 * the copy, then lowers size.ini, reporting each outcome to the shared view. waitsFor is the
 * common exit for a step that cannot finish now.
 */
#include "copies/copy_deletion_plan.h"

#include <optional>
#include <string>
#include <utility>

#include "catalogue/scan_command.h"
#include "copies/mirror_files.h"
#include "platform/error.h"

namespace copies {

namespace {

constexpr std::string_view FailureReason = "错误原因：";

}  // namespace

CopyDeletionPlan CopyDeletionPlan::make(std::string_view programFolder, std::string_view disc,
                                        std::string_view indexPath, std::string_view indexText,
                                        std::string_view mirrorPath, RecordedCopy place,
                                        double size, std::shared_ptr<CopyDeletionView> view) {
    CopyDeletionPlan plan;
    plan.programFolder_ = std::string(programFolder);
    plan.disc_ = std::string(disc);
    plan.indexPath_ = std::string(indexPath);
    plan.indexText_ = std::string(indexText);
    plan.mirrorPath_ = std::string(mirrorPath);
    plan.place_ = std::make_shared<const RecordedCopy>(std::move(place));
    // The total as it is now; a missing file counts as 0.
    try {
        const std::optional<std::string> text = readProgramFile(copiedSizeFilePath(programFolder));
        // Example: total 500 and size 120 give before "500" and after "380"; total 100 and size
        // 120 leave both at 100.
        plan.size_ = copiedSizeLowered(text ? readCopiedSize(*text) : 0, size);
    } catch (const platform::Error& e) {
        // size_ stays empty, so the record gets no before and after, and change only tells this
        // reason.
        plan.sizeUnreadable_ = e.description();
    }
    plan.view_ = std::move(view);
    return plan;
}

recovery::PendingPlan CopyDeletionPlan::runnable() && {
    recovery::PendingPlan plan;
    // The record carries the same before and after, so a later start lowers size.ini to the same
    // value.
    plan.work = copyDeletionWork(disc_, indexPath_, mirrorPath_, place_->folder, size_);
    plan.title = catalogue::TipTitle;
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd CopyDeletionPlan::change(recovery::PendingRun& run) const {
    // The index first: while it names the copy, nothing else changes (a
    // failed write leaves the copy and the copied-size total as they were).
    try {
        rewriteProgramFile(programFolder_, indexPath_, indexText_);
    } catch (const platform::Error& e) {
        // The index write failed, so it still names the copy and nothing else has been touched.
        return recovery::RunEnd::stopped(platform::cannotSave(indexPath_, e.description()));
    }
    // A copy gone already is told, and its size goes all the same; one that
    // cannot be deleted waits.
    try {
        std::string gone;
        // False means the copy was not there to delete; that is only told, and the size is still
        // lowered.
        if (!deleteRecordedCopy(*place_, gone)) view_->told(std::string(FailureReason) + gone);
    } catch (const platform::Error& e) {
        return waitsFor(run, mirrorPath_, e, recovery::WaitStep::Remove);
    }
    const std::string sizePath = copiedSizeFilePath(programFolder_);
    if (size_) {
        // lowerCopiedSize moves step to Write just before writing, so the wait names the step that
        // failed.
        recovery::WaitStep step = recovery::WaitStep::Read;
        try {
            view_->copiedSize(lowerCopiedSize(programFolder_, *size_, step).total);
        } catch (const platform::Error& e) {
            return waitsFor(run, sizePath, e, step);
        }
    } else {
        view_->unreadable(sizePath, sizeUnreadable_);
    }
    view_->copyDeleted();
    return recovery::RunEnd::done();
}

recovery::RunEnd CopyDeletionPlan::waitsFor(recovery::PendingRun& run, const std::string& path,
                                            const platform::Error& e,
                                            recovery::WaitStep step) const {
    // The index is rewritten by now, so the row is shown as unmirrored even while work waits.
    view_->copyDeleted();
    // The record's after value, which is what size.ini will hold once the wait ends.
    if (size_) view_->copiedSize(readCopiedSize(size_->after));
    return recovery::RunEnd::kept(run.keep(path, e, step));
}

}  // namespace copies
