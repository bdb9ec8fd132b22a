// Renaming a previewed file of a catalogued hard-disk folder after the
// selected text (按选中的文字给文件改名), as a plan: built from the file's
// path, the selected text and the disc's index as read, it finds the file's
// own line before anything changes. The file takes its new name first,
// never replacing another file and only beneath the catalogued folder, under
// the record of file_rename_work.h (the rename is the switch); then its
// line. A line that cannot be written waits in the record: a rename that
// took effect is never taken back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "recovery/pending_runner.h"

namespace preview {

class FileRenamePlan {
  public:
    // The plan for the file at oldPath (a Windows path) named after
    // selection, in a disc whose index file at indexPath holds indexText
    // (nothing when it could not be read). Refused, with nothing changed:
    // no name in the selection; no file, or a name "." or ".."; an index
    // without the file's line, or one that spells it several ways but for
    // letter case.
    static recovery::Planned<FileRenamePlan> make(std::string_view programFolder,
                                                  std::string indexPath,
                                                  const std::optional<std::string>& indexText,
                                                  std::string oldPath, std::string_view selection);

    recovery::PendingPlan runnable() &&;
    // Every end after the file took its new name hands that name back as the
    // file list shows it (a std::string, without the extension).
    recovery::RunEnd change(recovery::PendingRun& pending) const;

  private:
    FileRenamePlan() = default;

    std::string programFolder_;
    std::string indexPath_;
    std::string renamedText_;  // the index with the file's line renamed
    std::string oldPath_;
    std::string newPath_;
    std::string name_;
    std::string discFolder_;  // the catalogued folder
};

}  // namespace preview
