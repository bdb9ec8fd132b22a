#include "software/record_renaming.h"

#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "software/class_file.h"
#include "software/record_file.h"

namespace software {

catalogue::PendingWork recordRenameWork(std::string_view oldName, std::string_view newName) {
    catalogue::PendingWork work{std::string(RecordRenameCommand), {}};
    work.add("old", std::string(oldName)).add("new", std::string(newName));
    return work;
}

bool holdsRecordLine(std::string_view text, std::string_view name) {
    for (const ClassLineSpan& span : classLineSpans(text)) {
        const ClassLine line = parseClassLine(span.line(text));
        if (line.kind == ClassLineKind::Record && line.name == name) return true;
    }
    return false;
}

catalogue::FinishOutcome finishRecordRename(std::string_view programFolder,
                                            const catalogue::PendingWork& work) {
    const std::string oldName = work.field("old");
    const std::string newName = work.field("new");
    if (!work.holdsKeys({"old", "new"}) || !isPlainRecordName(oldName) ||
        !isPlainRecordName(newName) || oldName == newName)
        return catalogue::notUnderstood("记录里的软件名不对");
    bool switched = false;
    try {
        switched = holdsRecordLine(readClassText(programFolder), newName);
    } catch (const platform::Error& e) {
        return catalogue::waitingFor(classFilePath(programFolder), e);
    }
    const std::string goneName = switched ? oldName : newName;
    const std::string gone = recordFileName(goneName);
    const std::string kept = recordFileName(switched ? newName : oldName);
    try {
        const platform::files::ConfinedRoot records = openSoftwareFolder(programFolder);
        // The name that stays must hold the record before the other goes;
        // each is the file that reads find under it (a record brought over
        // from Windows may be spelt in another letter case), and never the
        // same file under two spellings.
        const std::optional<std::string> goneFile = records.spellingOf(gone);
        const std::optional<std::string> keptFile = records.spellingOf(kept);
        if (!goneFile || !keptFile || *goneFile == *keptFile) return catalogue::nothingLeft();
        records.remove(*goneFile);
    } catch (const platform::Error& e) {
        // No software folder: no file to remove.
        if (e.number() == platform::err::PathNotFound) return catalogue::nothingLeft();
        return catalogue::waitingFor(recordFilePath(programFolder, goneName), e, true);
    }
    return catalogue::finishedNow(switched);
}

std::string withRecordName(std::string_view text, std::string_view name) {
    std::string out;
    out.reserve(text.size() + name.size());
    for (const RecordLine& line : recordLines(text)) {
        const std::optional<RecordLineField> found = recordLineField(line.text);
        if (found && found->field == NameField) {
            // The blanks before the key as they are.
            const std::size_t key = line.text.find_first_not_of(' ');
            out.append(line.text.substr(0, key))
                .append(RecordKeys[NameField])
                .append(KeyColon)
                .append(name);
        } else {
            out.append(line.text);
        }
        out.append(line.lineBreak);
    }
    return out;
}

}  // namespace software
