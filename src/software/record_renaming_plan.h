// The plan of renaming a software record in the software tree
// (record_renaming.h): the record's file gets the new name beside the old
// one (never over another file; when it cannot, nothing changes), class.ini
// switches, and the old name goes, under the record of pending work. Both
// names are beneath the software folder: a record that is a link is linked
// itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "recovery/pending_runner.h"

namespace software {

class RecordRenamingPlan {
  public:
    // The rename of the record oldName to newName, classText being
    // class.ini as read (a text without the record's line is kept as it is).
    static RecordRenamingPlan make(std::string_view programFolder, std::string_view classText,
                                   std::string_view oldName, std::string_view newName);

    // For the runner: the record of the rename, the change and its texts.
    // A new name whose file is there already stops the rename with
    // NameExists told; a failure to make the new file is told by its own
    // text; class.ini not switched is told as not saved, and the finisher
    // takes the new file away again.
    recovery::PendingPlan runnable() &&;
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    RecordRenamingPlan() = default;
    std::optional<recovery::RunEnd> makeNewFile() const;
    recovery::RunEnd stopped(const platform::Error& e, const std::string& failedPath) const;

    std::string programFolder_;
    std::string oldName_;
    std::string newName_;
    // class.ini as read, and with the record renamed.
    std::string classText_;
    std::string renamedText_;
};

}  // namespace software
