/*
 * Keeps class.ini and a software record's file in step when a save files the record under a
 * category. recordSavingWork writes the pending-work record, withRecordFiledOnce computes
 * class.ini's new text, and recordFileBytes with putRecordFileBack keep and restore the file's raw
 * bytes so a failed save can be taken back. At start, finishRecordSaving reads the record's file
 * first and class.ini second, and writes class.ini only when the file holds the recorded category
 * and class.ini does not yet file the record there.
 */
#include "software/record_saving.h"

#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "software/class_file.h"
#include "software/record_file.h"

namespace software {

recovery::PendingWork recordSavingWork(std::string_view name, std::string_view categoryPath,
                                       bool moved) {
    // The record starts with the command's name and no fields; the keys added here are exactly the
    // ones finishRecordSaving checks with holdsKeys, and moved is stored as "1" or "0" so the
    // finisher can reject any other value.
    recovery::PendingWork work{std::string(RecordSavingCommand), {}};
    work.add("name", std::string(name))
        .add("category", std::string(categoryPath))
        .add("moved", moved ? "1" : "0");
    return work;
}

std::optional<std::string> withRecordFiledOnce(std::string_view text, std::string_view categoryPath,
                                               std::string_view name, bool moved) {
    // A new record already filed under the category is returned unchanged, so running the finisher
    // twice never files it twice; a moved record always has all its name's lines removed first,
    // then gets one line under the new category.
    if (!moved && isRecordFiledUnder(text, categoryPath, name)) return std::string(text);
    return withRecordFiled(moved ? withoutRecordLines(text, name) : std::string(text), categoryPath,
                           name);
}

std::optional<std::string> recordFileBytes(std::string_view programFolder, std::string_view name) {
    try {
        return platform::files::readRegularFile(
            platform::files::toNative(recordFilePath(programFolder, name)));
    } catch (const platform::Error& e) {
        // Only a file that is not there is none: one that cannot be read
        // would be removed by the put-back.
        if (e.number() == platform::err::FileNotFound || e.number() == platform::err::PathNotFound)
            return std::nullopt;
        throw;
    }
}

void putRecordFileBack(std::string_view programFolder, std::string_view name,
                       const std::optional<std::string>& bytes) {
    const platform::files::ConfinedRoot records = openSoftwareFolder(programFolder);
    // Without saved bytes the file did not exist before the save, so the one the save created is
    // removed.
    if (bytes)
        records.write(recordFileName(name), *bytes);
    else
        records.remove(recordFileName(name));
}

recovery::FinishOutcome finishRecordSaving(std::string_view programFolder,
                                           const recovery::PendingWork& work) {
    const std::string name = work.field("name");
    const std::string category = work.field("category");
    const std::string moved = work.field("moved");
    // The fields are read before the key check, but a missing key still leads to notUnderstood
    // here, before any file is touched.
    if (!work.holdsKeys({"name", "category", "moved"}) || !isPlainRecordName(name) ||
        category.empty() || (moved != "0" && moved != "1"))
        return recovery::notUnderstood("记录里的软件说明不对");
    // The record's file not written (or written back as it was): the
    // saving never took effect.
    ParsedRecord record;
    try {
        record = readRecordFile(programFolder, name);
    } catch (const platform::Error& e) {
        // No record file means the save never wrote it, so nothing is left; any other read failure
        // waits and is retried.
        if (e.number() == platform::err::FileNotFound) return recovery::nothingLeft();
        return recovery::waitingFor(recordFilePath(programFolder, name), e,
                                    recovery::WaitStep::Read);
    }
    // A file holding another category was never written with the new one, or was put back, so
    // class.ini must stay as it is.
    if (record[CategoryField].value_or("") != category) return recovery::nothingLeft();
    // Filed in its category already: class.ini was written (for a moved
    // record the same write took its other lines away).
    std::string text;
    try {
        text = readClassText(programFolder);
    } catch (const platform::Error& e) {
        return recovery::waitingFor(classFilePath(programFolder), e, recovery::WaitStep::Read);
    }
    if (isRecordFiledUnder(text, category, name)) return recovery::nothingLeft();
    const std::optional<std::string> filed =
        withRecordFiledOnce(text, category, name, moved == "1");
    // The category has no line in class.ini, so the record cannot be filed and the work is
    // dropped.
    if (!filed) return recovery::nothingLeft();
    try {
        writeClassText(programFolder, *filed);
    } catch (const platform::Error& e) {
        return recovery::waitingFor(classFilePath(programFolder), e);
    }
    return recovery::finishedNow();
}

}  // namespace software
