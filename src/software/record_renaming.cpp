#include "software/record_renaming.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "software/class_file.h"
#include "software/record_file.h"

namespace software {

recovery::PendingWork recordRenameWork(std::string_view oldName, std::string_view newName) {
    recovery::PendingWork work{std::string(RecordRenameCommand), {}};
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

namespace {

// Whether class.ini files a record other than name (and other than
// sameRecord) spelt like it but for letter case.
bool twinRecordFiled(std::string_view classText, std::string_view name,
                     std::string_view sameRecord) {
    for (const ClassLineSpan& span : classLineSpans(classText)) {
        const ClassLine line = parseClassLine(span.line(classText));
        if (line.kind == ClassLineKind::Record && line.name != name && line.name != sameRecord &&
            platform::files::sameNameIgnoringCase(line.name, name))
            return true;
    }
    return false;
}

// Whether newFile holds what a rename from oldFile makes: the record's text
// with its name line giving newName, or, for a record that is a link, the
// same link under a second name (its target is never read). A folder, a
// link beside a file, or what is no file to read (a pipe, a device) is
// never the rename's.
bool madeByRename(const platform::files::ConfinedRoot& records, std::string_view folderPath,
                  const std::string& oldFile, const std::string& newFile,
                  std::string_view newName) {
    namespace files = platform::files;
    const std::optional<files::EntryStatus> was = records.status(oldFile, files::Follow::No);
    const std::optional<files::EntryStatus> made = records.status(newFile, files::Follow::No);
    if (!was || !made || made->isFolder || made->isLink != was->isLink) return false;
    if (made->isLink) return made->size == was->size && made->changed == was->changed;
    const std::string path = std::string(folderPath) + "\\";
    std::string text;
    try {
        text = files::WholeFileRead(path + newFile);
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::PathFileAccess) return false;
        throw;
    }
    return text == withRecordName(files::WholeFileRead(path + oldFile), newName);
}

}  // namespace

std::optional<std::string> ownRecordFile(const platform::files::ConfinedRoot& records,
                                         std::string_view classText, std::string_view name) {
    const std::string exact = recordFileName(name);
    if (records.existsExactly(exact)) return exact;
    if (twinRecordFiled(classText, name, {})) return std::nullopt;
    return records.spellingOf(exact);
}

bool noOtherRecordOwns(const platform::files::ConfinedRoot& records, std::string_view classText,
                       std::string_view file, std::initializer_list<std::string_view> names) {
    for (const ClassLineSpan& span : classLineSpans(classText)) {
        const ClassLine line = parseClassLine(span.line(classText));
        // A name that is not plain (a hand-made line) has no file.
        if (line.kind != ClassLineKind::Record || !isPlainRecordName(line.name) ||
            std::find(names.begin(), names.end(), line.name) != names.end() ||
            !platform::files::sameNameIgnoringCase(recordFileName(line.name), file))
            continue;
        try {
            if (ownRecordFile(records, classText, line.name) == file) return false;
        } catch (const platform::Error&) {
            return false;  // cannot be looked at: it may be that record's
        }
    }
    return true;
}

recovery::FinishOutcome finishRecordRename(std::string_view programFolder,
                                           const recovery::PendingWork& work) {
    const std::string oldName = work.field("old");
    const std::string newName = work.field("new");
    if (!work.holdsKeys({"old", "new"}) || !isPlainRecordName(oldName) ||
        !isPlainRecordName(newName) || oldName == newName)
        return recovery::notUnderstood("记录里的软件名不对");
    std::string classText;
    try {
        classText = readClassText(programFolder);
    } catch (const platform::Error& e) {
        return recovery::waitingFor(classFilePath(programFolder), e, recovery::WaitStep::Read);
    }
    // Renamed when class.ini files the new name and not the old one; still
    // old when it files the old one and not the new. Anything else is no
    // state the command leaves: nothing is done.
    const bool filesOld = holdsRecordLine(classText, oldName);
    const bool filesNew = holdsRecordLine(classText, newName);
    if (filesOld == filesNew) return recovery::notUnderstood("记录和class.ini不符");
    const bool switched = filesNew;
    const std::string goneName = switched ? oldName : newName;
    const std::string keptName = switched ? newName : oldName;
    try {
        const platform::files::ConfinedRoot records = openSoftwareFolder(programFolder);
        // The name that stays must hold the record before the other goes;
        // each is its own file, and never the same file under two
        // spellings.
        const std::optional<std::string> goneFile = ownRecordFile(records, classText, goneName);
        const std::optional<std::string> keptFile = ownRecordFile(records, classText, keptName);
        if (!goneFile || !keptFile || *goneFile == *keptFile) return recovery::nothingLeft();
        // Never a file another filed record owns (a hand-made or damaged
        // record): set aside, nothing touched.
        if (!noOtherRecordOwns(records, classText, *goneFile, {oldName, newName}))
            return recovery::notUnderstood(std::string(OtherRecordsFile));
        // Taken back, the new name's file goes only when the rename made
        // it: a file of that name the user put there stays, and is told.
        const std::string folderPath = softwareFolderPath(programFolder);
        bool made = switched;
        try {
            made = made || madeByRename(records, folderPath, *keptFile, *goneFile, newName);
        } catch (const platform::Error& e) {
            return recovery::waitingFor(folderPath + "\\" + *goneFile, e, recovery::WaitStep::Read);
        }
        if (!made) {
            recovery::FinishOutcome kept = recovery::nothingLeft();
            kept.finished = false;
            recovery::tellNotMade(kept, recovery::commandCaption(work.command),
                                  folderPath + "\\" + *goneFile);
            return kept;
        }
        records.remove(*goneFile);
    } catch (const platform::Error& e) {
        // No software folder: no file to remove.
        if (e.number() == platform::err::PathNotFound) return recovery::nothingLeft();
        return recovery::waitingFor(recordFilePath(programFolder, goneName), e,
                                    recovery::WaitStep::Remove);
    }
    return recovery::finishedNow(switched);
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
