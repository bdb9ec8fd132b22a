/*
 * Prepares and runs the deletion of a software record. make works out class.ini without the
 * record's lines at once. runnable hands the plan to the runner, with a work record only for a
 * plain name. change writes the new class.ini, and removing the record's file is left to
 * finishRecordDelete under that work record.
 */
#include "software/record_deleting_plan.h"

#include <utility>

#include "platform/error.h"
#include "platform/files/confined.h"
#include "software/class_file.h"
#include "software/record_deleting.h"
#include "software/record_file.h"
#include "software/software_texts.h"

namespace software {

recovery::Planned<RecordDeletingPlan> RecordDeletingPlan::make(std::string_view programFolder,
                                                               std::string_view classText,
                                                               std::string_view name) {
    RecordDeletingPlan plan;
    plan.programFolder_ = programFolder;
    plan.name_ = name;
    plan.classText_ = withoutRecordLines(classText, name);
    // A text with no line of the name comes back the same; change then writes nothing.
    plan.unchanged_ = plan.classText_ == classText;
    // Only a plain name is a file of the software folder, so only it gets a work record; for any
    // other name class.ini alone changes.
    plan.recordsWork_ = isPlainRecordName(name);
    if (plan.recordsWork_) {
        // A software folder that leads out of the program folder is refused;
        // nothing changes.
        try {
            // Opened only to test where it leads. Errors other than an outside refusal, such as a
            // missing folder, let the plan go on, and the finisher takes a missing folder as
            // nothing left.
            openSoftwareFolder(programFolder);
        } catch (const platform::Error& e) {
            if (platform::files::isOutsideRefusal(e))
                return recovery::Planned<RecordDeletingPlan>::refused(e.description());
        }
    }
    return plan;
}

recovery::PendingPlan RecordDeletingPlan::runnable() && {
    recovery::PendingPlan plan;
    plan.title = TipTitle;
    if (recordsWork_) plan.work = recordDeleteWork(name_);
    // The plan is moved into the change, which is why runnable may be called only on an rvalue.
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd RecordDeletingPlan::change(recovery::PendingRun& run) const {
    if (!unchanged_) {
        try {
            // A failed write stops the run, reported as class.ini not saved.
            writeClassText(programFolder_, classText_);
        } catch (const platform::Error& e) {
            return recovery::RunEnd::stopped(
                platform::cannotSave(classFilePath(programFolder_), e.description()));
        }
    }
    // The record's file goes by the finisher, judging by class.ini.
    return run ? recovery::RunEnd::settle() : recovery::RunEnd::done();
}

}  // namespace software
