#include "software/record_renaming_plan.h"

#include <utility>

#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "recovery/pending_work.h"
#include "software/class_file.h"
#include "software/class_file_edits.h"
#include "software/record_file.h"
#include "software/record_renaming.h"
#include "software/software_texts.h"

namespace software {

namespace files = platform::files;

RecordRenamingPlan RecordRenamingPlan::make(std::string_view programFolder,
                                            std::string_view classText, std::string_view oldName,
                                            std::string_view newName) {
    RecordRenamingPlan plan;
    plan.programFolder_ = programFolder;
    plan.oldName_ = oldName;
    plan.newName_ = newName;
    plan.classText_ = classText;
    plan.renamedText_ = withRecordRenamed(classText, oldName, newName);
    return plan;
}

recovery::PendingPlan RecordRenamingPlan::runnable() && {
    recovery::PendingPlan plan;
    plan.work = recordRenameWork(oldName_, newName_);
    plan.title = TipTitle;
    plan.failed = [path = classFilePath(programFolder_)](std::string_view reason) {
        return platform::cannotSave(path, reason);
    };
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd RecordRenamingPlan::change(recovery::PendingRun&) const {
    if (std::optional<recovery::RunEnd> stop = makeNewFile()) return *stop;
    // class.ini switches; not switched, the finisher takes the new name
    // away again (when even that fails, the next start does). The old name
    // goes last; when it cannot go, the next start removes it.
    if (renamedText_ != classText_) {
        try {
            writeClassText(programFolder_, renamedText_);
        } catch (const platform::Error& e) {
            return recovery::RunEnd::settle(e);
        }
    }
    return recovery::RunEnd::settle();
}

// The new file: the record's text with its name line giving the new name,
// never over another file. A record that is a link is linked itself (its
// target is never read or written). Nothing when it is made, else how the
// rename stops (nothing changed).
std::optional<recovery::RunEnd> RecordRenamingPlan::makeNewFile() const {
    std::string failedPath = softwareFolderPath(programFolder_);
    try {
        const files::ConfinedRoot records = openSoftwareFolder(programFolder_);
        const std::string from = recordFileName(oldName_);
        const std::string to = recordFileName(newName_);
        if (records.exists(to)) platform::raise(platform::err::FileExists);
        const auto status = records.status(from, files::Follow::No);
        if (status && status->isLink) {
            recovery::linkOrCopy(records, from, to);
            return std::nullopt;
        }
        failedPath = recordFilePath(programFolder_, oldName_);
        const std::string recordText = files::WholeFileRead(failedPath);
        failedPath = recordFilePath(programFolder_, newName_);
        files::CommittedTextFile file(records, to, files::OnExisting::Refuse);
        file.write(withRecordName(recordText, newName_));
        file.commit();
    } catch (const platform::Error& e) {
        return stopped(e, failedPath);
    }
    return std::nullopt;
}

// How a failure to make the new file at failedPath is told.
recovery::RunEnd RecordRenamingPlan::stopped(const platform::Error& e,
                                             const std::string& failedPath) const {
    if (e.number() == platform::err::FileExists)
        return recovery::RunEnd::stopped(std::string(NameExists));
    if (files::isOutsideRefusal(e)) return recovery::RunEnd::stopped(e.description());
    if (failedPath == recordFilePath(programFolder_, oldName_))
        return recovery::RunEnd::stopped(platform::cannotRead(failedPath, e.description()));
    return recovery::RunEnd::stopped(platform::cannotSave(failedPath, e.description()));
}

}  // namespace software
