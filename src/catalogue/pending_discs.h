// The second half of the commands that change a disc's files together:
// changing a disc's name, deleting a disc, importing an index file and
// scanning a disc (its index file, then its catalogue line). Each
// records itself (pending_work.h) before its first change, makes its new
// files beside the old ones, writes the catalogue (the one write that
// switches from the old state to the new) and then settles: judging by the
// catalogue as it now is, it either finishes (the old files go, the mirror
// disc list follows the new name) or takes its new files away again. The
// start-up settles a record the last run left the same way, so a command cut
// short anywhere ends old or new as a whole.
//
// Settling changes only what is left to do: done twice, it changes nothing
// the second time. A file is removed or renamed only under the exact name
// recorded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "platform/error.h"
#include "recovery/pending_work.h"

namespace catalogue {

// The commands' names in the record.
inline constexpr std::string_view ChangeDiscWork = "change disc";
inline constexpr std::string_view DeleteDiscWork = "delete disc";
inline constexpr std::string_view ImportWork = "import";
inline constexpr std::string_view ScanWork = "scan";

// ---- the records ----

// The record's key of the index an import files as it stands (discFiling).
inline constexpr std::string_view FiledIndexKey = "file";

// A disc renamed from oldName to newName in "guangpan" (the record's fields:
// "old", "new"; "make" for each new file made before the switch; after it,
// "from"/"to" for each rename and "drop" for each old file removed: between
// names alike but for letter case the files of a kind are renamed in place
// and the set's other files dropped, between other names every old file is
// dropped).
class DiscRenamePlan {
  public:
    DiscRenamePlan(std::string oldName, std::string newName);
    // A file made before the switch.
    void make(std::string name) { work_.add("make", std::move(name)); }
    // A rename after the switch (replacing what is at `to`, or the same file
    // under another letter case).
    void move(std::string from, std::string to);
    // A file removed after the switch.
    void drop(std::string name) { work_.add("drop", std::move(name)); }
    const recovery::PendingWork& work() const { return work_; }

  private:
    recovery::PendingWork work_;
};

// A disc deleted: its catalogue line goes, then its files ("name", "drop").
recovery::PendingWork discDeletion(std::string_view discName,
                                   const std::vector<std::string>& files);
// An index file imported as the disc discName ("name", "make"; "own" once
// the copy is made: made_index.h).
recovery::PendingWork discImport(std::string_view discName, std::string_view indexFile);
// A disc's own index file in "guangpan" imported as it stands, filing the
// disc discName ("name", "file"): its catalogue line alone is written, and
// the index, which the command did not make, is never taken away.
recovery::PendingWork discFiling(std::string_view discName, std::string_view indexFile);
// A disc scanned: its index file written as indexFile, then its catalogue
// line ("name", "make"; "own" once its index is written: made_index.h).
recovery::PendingWork discScan(std::string_view discName, std::string_view indexFile);

// A new disc of a scan or an import: the catalogue's text with its line
// filed under its category, or the message that refuses it (a category or a
// disc bears the name: NameTakenMessage; an index file of the name is in
// "guangpan", filed or not: IndexFileExistsMessage). The one exception: an
// import whose chosen file (ownIndexSource) is the index of a disc without a
// line, spelt as the name (unfiledDiscOfOwnIndex), files that disc
// (ownIndex). A field that would not read back raises 5, a category without
// a line 76.
struct NewDiscLine {
    std::string filed;
    std::string refusal;
    bool ownIndex = false;
};
NewDiscLine fileNewDisc(std::string_view programFolder, std::string_view catalogueText,
                        std::string_view name, std::string_view number,
                        std::string_view remarkAndDate, std::string_view categoryPath,
                        std::string_view ownIndexSource = {});

// ---- the entry check ----

// The refusal of changing or deleting the disc while the catalogue (its path
// and text) files it twice (DiscFiledTwice): which line the command means
// cannot be told, so it asks nothing and changes nothing.
//   光盘目录文件里有不止一行是光盘“<name>”，没有做任何修改：<path>
//   请先在这个文件里删去多余的行，再试一次。
// (two lines, CR LF between them), the name as its line spells it. Nothing
// when the catalogue files the disc once or not at all.
std::optional<std::string> discFiledTwiceRefusal(std::string_view cataloguePath,
                                                 std::string_view catalogueText,
                                                 std::string_view discName);

// ---- settling ----

// Each settles by `switched`, which the finisher judges by the catalogue,
// and gives what it found and did as a finisher gives it (pending_work.h):
// settled (finished when switched, else taken back; a file of a name the
// command was to make that it did not make is left and told), or waiting
// for the file of the first step that failed (the record must then stay).
// A change of name: when switched (the catalogue files the new name and not
// the old), the renames and removals left are done and every red.ini line
// that meant the disc becomes one line of the new name (by the catalogue's
// text and the old index the record names: StoreMap::renamedDiscLines);
// otherwise the new files are removed, each only when it holds what the
// command makes of the disc's old files of its kind (notesForRename; the
// index a second name of the old one): a file of that name the user put
// there stays.
recovery::FinishOutcome settleChangeDisc(std::string_view programFolder,
                                         const recovery::PendingWork& work, bool switched,
                                         std::string_view catalogueText);
// A deletion: when switched (the catalogue no longer files the disc under
// exactly its name), its files left are removed; otherwise nothing is done.
recovery::FinishOutcome settleDeleteDisc(std::string_view programFolder,
                                         const recovery::PendingWork& work, bool switched);
// An import or a scan: when switched (the catalogue files the disc under
// exactly its name) nothing is left to do; otherwise the index file it made
// is removed: its staged file, and the file of the index name only when its
// identity is the one the record holds (made_index.h).
recovery::FinishOutcome settleImport(std::string_view programFolder,
                                     const recovery::PendingWork& work, bool switched);

// The finishers of the four commands (pending_work.h's contract). Each
// reads the catalogue first (a failure keeps the record) and compares names
// exactly. A change of name is switched only when the catalogue files the
// new name and not the old, taken back only when it files the old and not
// the new; any other state is not understood. A record that names a file
// its command could not have made is not understood, and nothing is done:
// for a change the new name's files and their ".new" companions made, the
// old name's files (spelt exactly or alike) renamed or removed; for a
// deletion the disc's files; for an import or a scan the new disc's index
// of exactly its name. Every file a
// record names to remove or replace must also be no other filed disc's own
// file as the catalogue now stands (DiscOwnFiles::noOtherOwner; the old and
// the new name of a rename are one disc), so a hand-made or damaged record
// never takes a filed disc's only index or remarks.
recovery::FinishOutcome finishChangeDisc(std::string_view programFolder,
                                         const recovery::PendingWork& work);
recovery::FinishOutcome finishDeleteDisc(std::string_view programFolder,
                                         const recovery::PendingWork& work);
recovery::FinishOutcome finishImport(std::string_view programFolder,
                                     const recovery::PendingWork& work);
recovery::FinishOutcome finishScan(std::string_view programFolder,
                                   const recovery::PendingWork& work);

}  // namespace catalogue
