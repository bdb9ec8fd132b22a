/*
 * Builds the pending-work record that names a software record being deleted, and finishes such a
 * deletion on a later start. The finisher reads class.ini first. While a record line of the name
 * remains it does nothing; otherwise it finds the record's own file and removes it, unless another
 * filed record owns that file.
 */
#include "software/record_deleting.h"

#include <string>

#include "platform/error.h"
#include "platform/files/confined.h"
#include "software/class_file.h"
#include "software/record_file.h"
#include "software/record_renaming.h"

namespace software {

recovery::PendingWork recordDeleteWork(std::string_view name) {
    recovery::PendingWork work{std::string(RecordDeleteCommand), {}};
    work.add("name", std::string(name));
    return work;
}

recovery::FinishOutcome finishRecordDelete(std::string_view programFolder,
                                           const recovery::PendingWork& work) {
    const std::string name = work.field("name");
    // Checked before any file is touched: a work record without the name key, or with a name that
    // is not plain, is set aside as not understood.
    if (!work.holdsKeys({"name"}) || !isPlainRecordName(name))
        return recovery::notUnderstood("记录里的软件名不对");
    std::string classText;
    try {
        classText = readClassText(programFolder);
    } catch (const platform::Error& e) {
        return recovery::waitingFor(classFilePath(programFolder), e, recovery::WaitStep::Read);
    }
    // class.ini still files the name, so the write that switches never happened and the file
    // stays.
    if (holdsRecordLine(classText, name)) return recovery::nothingLeft();
    try {
        const platform::files::ConfinedRoot records = openSoftwareFolder(programFolder);
        // The record's own file (spelt in another letter case when it came
        // so from Windows), never a filed twin record's.
        const std::optional<std::string> file = ownRecordFile(records, classText, name);
        if (!file) return recovery::nothingLeft();
        // A file another filed record owns as well is left alone and the work is set aside.
        if (!noOtherRecordOwns(records, classText, *file, {name}))
            return recovery::notUnderstood(std::string(OtherRecordsFile));
        records.remove(*file);
    } catch (const platform::Error& e) {
        // No software folder: no file to remove.
        if (e.number() == platform::err::PathNotFound) return recovery::nothingLeft();
        // Any other failure names the record's path and the remove step it waits on.
        return recovery::waitingFor(recordFilePath(programFolder, name), e,
                                    recovery::WaitStep::Remove);
    }
    return recovery::finishedNow();
}

}  // namespace software
