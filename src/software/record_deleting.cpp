#include "software/record_deleting.h"

#include <string>

#include "platform/error.h"
#include "platform/files/confined.h"
#include "software/class_file.h"
#include "software/record_file.h"
#include "software/record_renaming.h"

namespace software {

catalogue::PendingWork recordDeleteWork(std::string_view name) {
    catalogue::PendingWork work{std::string(RecordDeleteCommand), {}};
    work.add("name", std::string(name));
    return work;
}

catalogue::FinishOutcome finishRecordDelete(std::string_view programFolder,
                                            const catalogue::PendingWork& work) {
    const std::string name = work.field("name");
    if (!work.holdsKeys({"name"}) || !isPlainRecordName(name))
        return catalogue::notUnderstood("记录里的软件名不对");
    std::string classText;
    try {
        classText = readClassText(programFolder);
    } catch (const platform::Error& e) {
        return catalogue::waitingFor(classFilePath(programFolder), e, catalogue::WaitStep::Read);
    }
    if (holdsRecordLine(classText, name)) return catalogue::nothingLeft();
    try {
        const platform::files::ConfinedRoot records = openSoftwareFolder(programFolder);
        // The record's own file (spelt in another letter case when it came
        // so from Windows), never a filed twin record's.
        const std::optional<std::string> file = ownRecordFile(records, classText, name);
        if (!file) return catalogue::nothingLeft();
        if (!noOtherRecordOwns(records, classText, *file, {name}))
            return catalogue::notUnderstood(std::string(OtherRecordsFile));
        records.remove(*file);
    } catch (const platform::Error& e) {
        // No software folder: no file to remove.
        if (e.number() == platform::err::PathNotFound) return catalogue::nothingLeft();
        return catalogue::waitingFor(recordFilePath(programFolder, name), e,
                                     catalogue::WaitStep::Remove);
    }
    return catalogue::finishedNow();
}

}  // namespace software
