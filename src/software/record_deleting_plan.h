// The plan of deleting a software record in the software tree
// (record_deleting.h): class.ini loses the record's lines (the write that
// switches), then the record's file goes, by the finisher, under the record
// of pending work. A name that is not plain is no file of the software
// folder: class.ini alone changes, without a record.
#pragma once

#include <string>
#include <string_view>

#include "recovery/pending_runner.h"

namespace software {

class RecordDeletingPlan {
  public:
    // The deletion of the record name, classText being class.ini as read.
    // Refused, with the files layer's text, when the software folder leads
    // out of the program folder.
    static recovery::Planned<RecordDeletingPlan> make(std::string_view programFolder,
                                                      std::string_view classText,
                                                      std::string_view name);

    // For the runner: the record (for a plain name), the change and its
    // texts. class.ini not written is told as not saved; nothing changed.
    recovery::PendingPlan runnable() &&;
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    RecordDeletingPlan() = default;

    std::string programFolder_;
    std::string name_;
    // A plain name: a file of the software folder, and a record of the work.
    bool recordsWork_ = false;
    // class.ini without the record's lines; unchanged: the text had none.
    std::string classText_;
    bool unchanged_ = false;
};

}  // namespace software
