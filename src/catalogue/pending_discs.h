// The second half of the commands that change a disc's files together:
// changing a disc's name, deleting a disc, importing an index file and
// scanning a disc (its index file, then its catalogue line). Each
// records itself (pending_work.h) before its first change, makes its new
// files beside the old ones, writes the catalogue (the one write that
// switches from the old state to the new) and then settles: judging by the
// catalogue as it now is, it either finishes (the old files go, the mirror
// disc list follows the new name, or loses a deleted disc's lines) or takes
// its new files away again. The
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

// Why a file of a disc's set that a change of name was to replace, drop or
// take back stays: it holds records that the file carrying the set lacks.
inline constexpr std::string_view KeptRecordsText = "这个文件里有别处没有的记录，留着没有删除：";

// The record's key of the index an import files as it stands (discFiling).
inline constexpr std::string_view FiledIndexKey = "file";

// A disc renamed from oldName to newName in "guangpan" (the record's fields:
// "old", "new"; "make" for each new file made before the switch; after it,
// "from"/"to" for each rename and "drop" for each old file removed: between
// names alike but for letter case the files of a kind are renamed in place
// and the set's other files dropped, between other names every old file is
// dropped). For the remark and usage files it also holds what each file it
// makes held when made ("made") and what each it replaces or drops held when
// the plan read it ("held"), as "<digest> <name>" (platform::text::digest
// of the text as read), so that the finisher replaces or drops only a file
// that still holds that, and takes back only what is still its own.
class DiscRenamePlan {
  public:
    DiscRenamePlan(std::string oldName, std::string newName);
    // A file made before the switch; text: what it holds when made, for a
    // remark or usage file.
    void make(std::string name, std::optional<std::string_view> text = std::nullopt);
    // A rename after the switch (replacing what is at `to`, or the same file
    // under another letter case).
    void move(std::string from, std::string to);
    // A file removed after the switch.
    void drop(std::string name) { work_.add("drop", std::move(name)); }
    // What a remark or usage file the work replaces or drops held when read.
    void held(const std::string& name, std::string_view text);
    const recovery::PendingWork& work() const { return work_; }
    // A record's "held" of the kind made anew from the set as read now.
    static void renewHeld(recovery::PendingWork& work, const DiscFileKind& kind,
                          const DiscNotes& notes);

  private:
    static void addHeld(recovery::PendingWork& work, const std::string& name,
                        std::string_view text);
    recovery::PendingWork work_;
};

// The digest a rename's record holds for the file of that name under key
// ("made" or "held"); nothing when it holds none (a record of an earlier
// release holds none at all).
std::optional<std::string> recordedDigest(const recovery::PendingWork& work, std::string_view key,
                                          std::string_view name);

// A disc deleted: its catalogue line goes, then its files ("name", "drop"),
// then its lines in red.ini.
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
// text and the old index the record names: MirrorDiscList::rename). A
// staged file replaces its carrier only while the set holds what the plan
// read ("held"; else the set is gathered again as it now is), and a remark
// or usage file is dropped only while it holds that or the carrier holds
// every record of it (else they are gathered into the carrier, or it stays
// and is told: KeptRecordsText). Otherwise the new files are removed, each
// while it is the command's: the index a second name of the old one; a
// remark or usage file holding what it made ("made"), or no record the
// disc's set lacks (notesForRename). Records of the disc the set lacks are
// gathered into the set first; a file of that name with no record of the
// disc (the user's) stays.
recovery::FinishOutcome settleChangeDisc(std::string_view programFolder,
                                         const recovery::PendingWork& work, bool switched,
                                         std::string_view catalogueText);
// A deletion: when switched (the catalogue no longer files the disc under
// exactly its name), its files left are removed, then every red.ini line
// that meant the disc (by its name and the index the record names, the
// catalogue read afresh: MirrorDiscList::removeDeleted); otherwise nothing
// is done.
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
