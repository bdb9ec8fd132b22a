#include "software/record_saving_plan.h"

#include <utility>

#include "platform/error.h"
#include "software/class_file.h"
#include "software/record_saving.h"
#include "software/software_texts.h"

namespace software {

namespace {

// A committed write of a stored file: true when it took effect (a folder
// sync the disk did not confirm does not fail it).
template <class Write>
bool committed(Write&& write) {
    try {
        write();
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

recovery::RunEnd saveFailed() { return recovery::RunEnd::stopped(std::string(SaveFailed)); }

}  // namespace

RecordSavingPlan RecordSavingPlan::inPlace(std::string_view programFolder, SavedRecord record) {
    return RecordSavingPlan(programFolder, std::move(record));
}

recovery::Planned<RecordSavingPlan> RecordSavingPlan::filed(std::string_view programFolder,
                                                            std::string_view classText,
                                                            SavedRecord record, bool moved) {
    std::optional<std::string> filed =
        withRecordFiledOnce(classText, record.values[CategoryField], record.name, moved);
    if (!filed) return recovery::Planned<RecordSavingPlan>::refused(std::string(CategoryMissing));
    std::optional<std::string> before;
    if (moved) {
        try {
            before = recordFileBytes(programFolder, record.name);
        } catch (const platform::Error& e) {
            return recovery::Planned<RecordSavingPlan>::refused(
                platform::cannotRead(recordFilePath(programFolder, record.name), e.description()));
        }
    }
    RecordSavingPlan plan(programFolder, std::move(record));
    plan.classText_ = std::move(filed);
    plan.moved_ = moved;
    plan.before_ = std::move(before);
    return plan;
}

recovery::PendingPlan RecordSavingPlan::runnable() && {
    recovery::PendingPlan plan;
    plan.title = TipTitle;
    if (classText_) {
        plan.work = recordSavingWork(record_.name, record_.values[CategoryField], moved_);
        plan.beginFailed = [](const platform::Error&) { return std::string(SaveFailed); };
    }
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd RecordSavingPlan::change(recovery::PendingRun&) const {
    if (!committed([this] { writeRecordFile(programFolder_, record_.name, record_.values); }))
        return saveFailed();
    if (classText_ && !committed([this] { writeClassText(programFolder_, *classText_); }))
        return takeBack();
    return recovery::RunEnd::done();
}

// class.ini not written: the record's file as it was. When even that fails,
// the record of pending work stays and the next event or start completes
// the filing; the save is told as failed all the same.
recovery::RunEnd RecordSavingPlan::takeBack() const {
    try {
        putRecordFileBack(programFolder_, record_.name, before_);
    } catch (const platform::Error&) {
        return recovery::RunEnd::kept(std::string(SaveFailed));
    }
    return saveFailed();
}

}  // namespace software
