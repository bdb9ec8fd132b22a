// The plan of saving the software record form (record_saving.h): the
// record's file written alone (an edited record in its own category, or a
// new record whose file is there already), or the record filed: its file,
// then class.ini with the record filed under its category, under the record
// of pending work. When class.ini cannot be written the record's file is
// put back as it was (a new one removed); when even that fails the record
// of pending work stays, and the next event or start completes the filing
// (the record's file holds its new category).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "recovery/pending_runner.h"
#include "software/record_file.h"

namespace software {

// What the form saves: the name of the record's file and the form's fields
// (its category among them).
struct SavedRecord {
    std::string name;
    RecordValues values;
};

class RecordSavingPlan {
  public:
    // The record's file alone written: told "保存失败！" when it cannot be.
    static RecordSavingPlan inPlace(std::string_view programFolder, SavedRecord record);
    // The record filed in classText (class.ini as read) under its category;
    // moved: an edited record that changes category (its other lines taken
    // away). A moved record's file is read now, to be put back byte for byte
    // when class.ini cannot be written (a new record's file is removed then).
    // Refused with CategoryMissing when the category has no line, and with
    // "不能读取文件: " + path + reason when the moved record's file is there
    // but cannot be read (nothing is written).
    static recovery::Planned<RecordSavingPlan> filed(std::string_view programFolder,
                                                     std::string_view classText, SavedRecord record,
                                                     bool moved);

    // For the runner: the record of the filing (none in place), the change
    // and its texts. The run ends Done when the record is saved; Failed (the
    // files as they were) or, when the record's file could not be put back,
    // Waiting (the filing completed later) with "保存失败！" told.
    recovery::PendingPlan runnable() &&;
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    RecordSavingPlan(std::string_view programFolder, SavedRecord record)
        : programFolder_(programFolder), record_(std::move(record)) {}
    recovery::RunEnd takeBack() const;

    std::string programFolder_;
    SavedRecord record_;
    // Filed: class.ini's new text, whether the record moves, and its file's
    // old bytes.
    std::optional<std::string> classText_;
    bool moved_ = false;
    std::optional<std::string> before_;
};

}  // namespace software
