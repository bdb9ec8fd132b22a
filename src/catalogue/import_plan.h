// The import's plan: an index file the user chose, copied byte for byte into
// "guangpan" as the new disc the scan dialog described, and filed. Only the
// index file travels: a disc's remarks and usage notes stay where they are.
// Form1::import_Click (form1_import_export.cpp) keeps the open dialog, the
// scan dialog and the trees after the run.
//
// The import records itself ("import", pending_discs.h), copies the chosen
// file beneath "guangpan" under its own name for it (stagedIndexName; a link
// of the index file's name is never followed), read from the chosen file's
// own folder; its identity recorded, the copy is placed under the index name,
// never over a file that came there meanwhile (made_index.h), and only then
// is the catalogue written (the write that switches). The settling judges by
// the catalogue and takes the copy away when it does not file the disc, here
// or at the next start, so a failure at any step leaves the catalogue, the
// trees and "guangpan" as they were and says why.
//
// The one file of "guangpan" an import takes is the index of a disc without
// a catalogue line, chosen itself under its own name (unfiledDiscOfOwnIndex):
// the disc is filed as it stands. Recorded too ("import" with "file",
// pending_discs.h), it writes the catalogue alone; the index, which it did
// not make, is never taken away.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "catalogue/made_index.h"
#include "platform/files/confined.h"
#include "recovery/pending_runner.h"

namespace catalogue {

// "导入失败：" + the reason: nothing was filed.
std::string importFailedText(std::string_view reason);

// The folder of a chosen file (a Windows path) as a root, and the file's name
// in it: how the import reads its source and the export writes its target.
// 52 for a path without a folder.
std::pair<platform::files::ConfinedRoot, std::string> chosenFileFolder(std::string_view path);

// What an import hands back with its end (RunEnd::with): whether it filed a
// disc's own index as it stands (the disc list holds it already).
struct Imported {
    bool ownIndex = false;
};

class ImportPlan {
  public:
    // The import of the file at sourcePath (a Windows path) as the disc the
    // answers describe, filed into the catalogue's text: refused as
    // planNewDisc refuses (failures told by importFailedText); the index of
    // a disc without a line, chosen itself under its name, files that disc.
    static recovery::Planned<ImportPlan> make(std::string_view programFolder,
                                              std::string_view catalogueText,
                                              const NewDiscAnswers& answers,
                                              std::string_view sourcePath);

    // The plan the runner runs: its record, its texts and its change.
    recovery::PendingPlan runnable() &&;
    // The copy, then the switch (fileMadeIndex); settled by the record
    // whatever fails after "guangpan" is open. A copy from a CD would be
    // read-only; the index file of a disc is rewritten by the commands that
    // tick files, so it comes out writable. A disc's own index: the
    // catalogue's write alone. Every end hands back Imported.
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    ImportPlan(std::string programFolder, NewDisc disc, std::string source)
        : programFolder_(std::move(programFolder)),
          disc_(std::move(disc)),
          source_(std::move(source)) {}

    std::string programFolder_;
    NewDisc disc_;
    std::string source_;
};

}  // namespace catalogue
