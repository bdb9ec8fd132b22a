// The index file a scan or an import makes for a new disc, and how its
// record (pending_discs.h) shows that the file is the command's own.
//
// The command writes the index under a name of its own beside the index name
// (stagedIndexName: it begins as the program's temporary files do, so no
// listing shows it and a start sweeps one a run that ended left), adds that
// file's identity to its record ("own": device, inode, size and time) and only then
// renames it to the index name, never over a file there. So a file of the
// index name is the command's only when its identity is the one recorded: an
// index of that name the user copied in meanwhile, or one a record without
// the identity names (a record written before the identity was kept, or one
// made by hand), is never taken back.
//
// The new disc itself (its catalogue line and index name) is planned here
// too, for both commands' plans (scan_plan.h, import_plan.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "platform/error.h"
#include "recovery/pending_record.h"
#include "recovery/pending_runner.h"

namespace platform::files {
class ConfinedRoot;
}
namespace recovery {
class PendingRun;
}

namespace catalogue {

class StoreMap;
struct StoreDisc;

// The record's key of the identity of the index the command made.
inline constexpr std::string_view MadeIndexKey = "own";

// The name the index is written under before it is placed.
std::string stagedIndexName(std::string_view indexName);

// The identity of the file of that name in "guangpan" and of its content
// ("<device>:<inode>:<size>:<modified ns>"), looked at without reading it;
// raises what opening it raises (53 when it is not there). A file the user
// copied over in place keeps its device and inode, not its size and time.
std::string indexFileIdentity(std::string_view programFolder, std::string_view name);
// Whether the file of that name is the one whose identity was recorded (a
// record of an earlier version, "<device>:<inode>", by those alone); false
// for no identity. Raises as indexFileIdentity.
bool isMadeIndex(std::string_view programFolder, std::string_view name, std::string_view recorded);

// The staged index placed: its identity added to the command's record, then
// the file renamed to indexName (58, and the staged file left, when a file of
// that name is there). Raises what fails.
void placeStagedIndex(const platform::files::ConfinedRoot& indexFolder, recovery::PendingRun& run,
                      std::string_view programFolder, std::string_view indexName);

// The disc without a catalogue line whose index file in "guangpan" is the
// file at sourcePath (a Windows path) itself, spelt exactly as the new
// disc's name gives its index (discFileName): an import of that file files
// the disc as it stands, copying nothing. Nothing for any other file (a
// copy elsewhere, another spelling, a link, a filed disc's index) or one
// that cannot be looked at.
const StoreDisc* unfiledDiscOfOwnIndex(const StoreMap& map, std::string_view programFolder,
                                       std::string_view sourcePath, std::string_view name);

// The scan dialog's answers for the new disc of a scan or an import.
struct NewDiscAnswers {
    std::string name;  // a scan's from a folder with its HardDiscSuffix
    std::string number;
    std::string remarkAndDate;
    std::string categoryPath;
};

// The new disc: its name, its index file's name and the catalogue's text
// with its line filed; ownIndex: the index is the disc's own in "guangpan"
// (unfiledDiscOfOwnIndex), filed as it stands.
struct NewDisc {
    std::string name;
    std::string indexName;
    std::string filed;
    bool ownIndex = false;
};

// How a command tells a failure, given the reason ("扫描失败：" + reason).
using FailedText = std::string (*)(std::string_view reason);

// The new disc planned from the catalogue's text (fileNewDisc, with the
// import's chosen file as ownIndexSource): refused with fileNewDisc's
// refusal, or with failedText of what it raised (a category gone:
// missingCategoryText). Raises 52 when the name cannot name a file in
// "guangpan" (discFileName).
recovery::Planned<NewDisc> planNewDisc(std::string_view programFolder,
                                       std::string_view catalogueText,
                                       const NewDiscAnswers& answers, FailedText failedText,
                                       std::string_view ownIndexSource = {});

// A plan made from the catalogue as it now stands: Plan::make(programFolder,
// its text, answers, rest...), or refused with failedText of why the
// catalogue cannot be read. A new disc's plan (ScanPlan, ImportPlan) takes
// NewDiscAnswers (also as a braced list) and the rest of its make; a disc's
// change (ChangeDiscPlan) the disc's name and its dialog's answers.
template <class Plan, class Answers = NewDiscAnswers, class... Rest>
recovery::Planned<Plan> planFromCatalogue(std::string_view programFolder, FailedText failedText,
                                          const Answers& answers, Rest&&... rest) {
    std::string catalogueText;
    try {
        catalogueText = readCatalogueText(catalogueFilePath(programFolder));
    } catch (const platform::Error& e) {
        return recovery::Planned<Plan>::refused(failedText(e.description()));
    }
    return Plan::make(programFolder, catalogueText, answers, std::forward<Rest>(rest)...);
}

// The switch of a scan or an import: the staged index placed
// (placeStagedIndex), then the catalogue written with the disc filed.
// Raises what fails.
void fileMadeIndex(const platform::files::ConfinedRoot& indexFolder, recovery::PendingRun& run,
                   std::string_view programFolder, const NewDisc& disc);

}  // namespace catalogue
