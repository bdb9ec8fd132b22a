/*
 * Builds and runs the removal of a disc's tick marks and mirror paths. make copies its inputs into
 * a plan, runnable moves the plan into a PendingPlan alongside its pending-work record, and change
 * does the two writes. change first rewrites the index from the text read when the plan was made,
 * then reads red.ini afresh and removes the disc's lines, telling the shared view of what it
 * cannot read. A failed index write stops the run; a failure while removing from or writing
 * red.ini keeps the run through run.keep.
 */
#include "discpage/marks_removal_plan.h"

#include <optional>
#include <string>
#include <utility>

#include "catalogue/disc_files.h"
#include "catalogue/mirror_disc_list.h"
#include "copies/mirror_files.h"
#include "discpage/index_edits.h"
#include "discpage/marks_removal_work.h"
#include "platform/error.h"

namespace discpage {

namespace {

// The closing message of every run that reaches done, whether or not red.ini changed.
constexpr std::string_view DeleteCopiesByHand =
    "如果在硬盘上的映象文件不需要，请在资源管理器里删除！否则将不能再次建立映象文件。";

}  // namespace

// The constructor is private, so this is the only way to build a plan; each view is copied into an
// owned string so the plan outlives the caller's buffers.
MarksRemovalPlan MarksRemovalPlan::make(std::string_view programFolder, std::string_view disc,
                                        std::string_view indexPath, std::string_view indexText,
                                        std::shared_ptr<MarksRemovalView> view) {
    MarksRemovalPlan plan;
    plan.programFolder_ = std::string(programFolder);
    plan.disc_ = std::string(disc);
    plan.indexPath_ = std::string(indexPath);
    plan.indexText_ = std::string(indexText);
    plan.view_ = std::move(view);
    return plan;
}

recovery::PendingPlan MarksRemovalPlan::runnable() && {
    // The index (the switch), then red.ini, under pending work: a start
    // after a cut takes the disc out of red.ini.
    recovery::PendingPlan plan;
    // The record is built from disc_ and indexPath_ before *this is moved into the change, because
    // the move leaves those members without their values.
    plan.work = marksRemovalWork(disc_, indexPath_);
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd MarksRemovalPlan::change(recovery::PendingRun& run) const {
    try {
        // The index comes first, from indexText_ as it was read; if this fails nothing has changed
        // yet, so the run stops with the file and the reason.
        copies::rewriteProgramFile(programFolder_, indexPath_, removeTicksAndMirrors(indexText_));
    } catch (const platform::Error& e) {
        return recovery::RunEnd::stopped(platform::cannotSave(indexPath_, e.description()));
    }
    // Computed before the read so that both catch paths below can name the file.
    const std::string listPath = catalogue::mirrorDiscListPath(programFolder_);
    std::optional<catalogue::MirrorDiscList> list;
    try {
        // On failure list stays empty: no removal and no write follow, and the run still ends as
        // done.
        list = catalogue::MirrorDiscList::read(programFolder_);
    } catch (const platform::Error& e) {
        view_->unreadable(listPath, e.description());
    }
    // Every line that means the disc (the store map as it is now).
    bool changed = false;
    if (list) {
        try {
            // remove reports whether any line went; false (the disc is not listed) skips the
            // write.
            changed = list->remove(catalogue::StoreMap::read(programFolder_), disc_);
        } catch (const platform::Error& e) {
            // The hourglass goes before the kept run is reported, as it does on the other ends.
            view_->idle();
            return recovery::RunEnd::kept(run.keep(listPath, e));
        }
    }
    // changed can only be true when list holds a value, so the dereference below is sound.
    if (changed) {
        try {
            list->write(programFolder_);
        } catch (const platform::Error& e) {
            view_->idle();
            return recovery::RunEnd::kept(run.keep(listPath, e));
        }
    }
    view_->idle();
    return recovery::RunEnd::done(std::string(DeleteCopiesByHand));
}

}  // namespace discpage
