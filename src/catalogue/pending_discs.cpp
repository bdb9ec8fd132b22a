#include "catalogue/pending_discs.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/made_index.h"
#include "catalogue/mirror_disc_list.h"
#include "catalogue/note_file.h"
#include "catalogue/scan_command.h"
#include "platform/files/confined.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/digest.h"
#include "platform/text/text.h"

namespace catalogue {

namespace files = platform::files;

namespace {

// The index file among the names a record gives (its exact name, never a
// staged file); "" for none.
std::string recordedIndex(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (discFileKindOf(name) == &DiscFileKinds.front() && !name.ends_with(StagedFileSuffix))
            return name;
    return {};
}

// The steps of one settling, each run once in order; the first that fails
// ends the settling, which then waits for the file it concerned.
class Settling {
  public:
    // switched: the catalogue has the new state (the work is finished, else
    // taken back).
    Settling(std::string_view programFolder, bool switched)
        : programFolder_(programFolder), switched_(switched) {}

    // Runs a step of that kind (how a failure of it is told) that concerns
    // the file at path; false when it (or an earlier one) failed.
    bool step(const std::string& path, recovery::WaitStep kind, const std::function<void()>& body) {
        if (waits_) return false;
        const recovery::WaitStep enclosing = std::exchange(kind_, kind);
        try {
            body();
            kind_ = enclosing;
            return true;
        } catch (const platform::Error& e) {
            kind_ = enclosing;
            waits_ = recovery::waitingFor(path, e, kind);
            return false;
        }
    }

    // "guangpan" as a root, opened at the first use (a failure is told as
    // the step that needed it).
    const files::ConfinedRoot* indexFolder() {
        if (!folder_)
            step(indexFolderPath(programFolder_), kind_,
                 [&] { folder_.emplace(openIndexFolder(programFolder_)); });
        return folder_ ? &*folder_ : nullptr;
    }

    std::string pathOf(std::string_view name) const {
        return indexFolderPath(programFolder_) + "\\" + std::string(name);
    }

    // Removes the file of exactly that name when there is one.
    void removeExactly(const std::string& name) {
        step(pathOf(name), recovery::WaitStep::Remove, [&] {
            const files::ConfinedRoot* folder = indexFolder();
            if (!folder || !folder->existsExactly(name)) return;
            folder->remove(name, files::ReadOnlyToo::Yes);
            changed_ = true;
        });
    }

    // Renames the file of exactly the name from to `to`, unless it is
    // missing (renamed already) or bears that name already.
    void move(const std::string& from, const std::string& to) {
        step(pathOf(to), recovery::WaitStep::Write, [&] {
            const files::ConfinedRoot* folder = indexFolder();
            if (!folder || from == to || !folder->existsExactly(from)) return;
            folder->rename(from, to, files::OnExisting::Replace);
            changed_ = true;
        });
    }

    // The mirror disc list after the switch (mirror_disc_list.h): every line
    // that meant the disc `old` (its name and index file as the record names
    // them; the store as the catalogue now stands) becomes one line of
    // newName, or goes for a disc deleted (newName ""). The catalogue's text
    // as given, else read.
    void settleMirrorList(const StoreDisc& old, std::string_view newName,
                          std::optional<std::string_view> catalogueText) {
        const std::string path = mirrorDiscListPath(programFolder_);
        std::optional<MirrorDiscList> list;
        step(path, recovery::WaitStep::Read, [&] { list = MirrorDiscList::read(programFolder_); });
        if (!list) return;
        std::string text;
        if (catalogueText) {
            text = *catalogueText;
        } else {
            const std::string cataloguePath = catalogueFilePath(programFolder_);
            if (!step(cataloguePath, recovery::WaitStep::Read,
                      [&] { text = readCatalogueText(cataloguePath); }))
                return;
        }
        bool changed = false;
        step(indexFolderPath(programFolder_), recovery::WaitStep::Look, [&] {
            const StoreMap map = DiscOwnFiles(programFolder_, std::move(text)).map();
            changed =
                newName.empty() ? list->removeDeleted(map, old) : list->rename(map, old, newName);
        });
        if (!changed) return;
        step(path, recovery::WaitStep::Write, [&] {
            list->write(programFolder_);
            changed_ = true;
        });
    }

    // Taken back: the path of a file of a name the command was to make that
    // the record does not show it made (left as it is); the first file left
    // is noted.
    void notMade(std::string path) { leave(std::move(path), {}); }
    // A file of the disc's set to replace or drop that holds records the
    // file carrying the set now lacks (left as it is).
    void kept(std::string path) { leave(std::move(path), KeptRecordsText); }
    // A file was written.
    void wrote() { changed_ = true; }
    const std::string& programFolder() const { return programFolder_; }

    // What settling found and did: waiting for the file of the step that
    // failed (the record stays), or settled (finished when switched, else
    // taken back; changed when a file was removed, renamed or written). A
    // file it left (one of a name the command was to make that it did not
    // make, or that its record cannot show it made; one that holds records
    // the set lacks) stays, and is told with the outcome.
    recovery::FinishOutcome outcome(const recovery::PendingWork& work) const {
        recovery::FinishOutcome finish = waits_     ? *waits_
                                         : changed_ ? recovery::finishedNow(switched_)
                                                    : recovery::nothingLeft();
        finish.finished = switched_;
        if (finish.settled() && !left_.empty()) {
            const std::string why = leftWhy_.empty() ? notMadeWhy(work) : leftWhy_;
            const std::string caption = recovery::commandCaption(work.command);
            recovery::tellNotMade(finish, caption, left_, why);
            if (switched_)
                finish.told = recovery::pendingWorkReport(caption, true) + "\r\n" + why + left_;
        }
        return finish;
    }

  private:
    void leave(std::string path, std::string_view why) {
        if (!left_.empty()) return;
        left_ = std::move(path);
        leftWhy_ = why;
    }

    static std::string notMadeWhy(const recovery::PendingWork& work) {
        const bool index = work.command == ImportWork || work.command == ScanWork;
        return std::string(!index ? recovery::NotMadeText
                           : work.has(MadeIndexKey)
                               ? "同名的索引文件不是它做的，留着没有删除："
                               : "不能确定同名的索引文件是它做的，留着没有删除：");
    }

    std::string programFolder_;
    std::optional<files::ConfinedRoot> folder_;
    bool switched_;
    bool changed_ = false;
    std::optional<recovery::FinishOutcome> waits_;
    std::string left_;
    std::string leftWhy_;
    // The kind of the step running now.
    recovery::WaitStep kind_ = recovery::WaitStep::Write;
};

// The old file a change of name made the index `made` from: the index it
// drops, or the one it renames in place.
std::optional<std::string> sourceOfMade(const recovery::PendingWork& work,
                                        const std::string& made) {
    const DiscFileKind* kind = discFileKindOf(made);
    for (const std::string& dropped : work.valuesOf("drop"))
        if (kind && discFileKindOf(dropped) == kind) return dropped;
    return std::nullopt;
}

// The text of the file of exactly that name in the index folder; nothing
// when there is none.
std::optional<std::string> textIfThere(Settling& settling, const files::ConfinedRoot& folder,
                                       const std::string& name) {
    if (!folder.existsExactly(name)) return std::nullopt;
    return files::WholeFileRead(settling.pathOf(name));
}

// A file a change of name made, of a kind with records, taken back. The
// command's own while it holds what was made (its digest in the record;
// for a record of an earlier release, what the command makes of the old set
// now); else, when the set holds every record of it, it goes too. When it
// holds records the set lacks (the user stored them on the disc of the new
// name), they are gathered into the set's first file (note_file.h
// gatheredNotes) before it goes. A file of the name that holds no records of
// the disc is the user's and stays.
enum class MadeFile { Gone, Own, Gather, NotOwn, Kept };
MadeFile judgeMade(DiscOwnFiles& own, const recovery::PendingWork& work, const DiscFileKind& kind,
                   const std::string& name, const std::string& text) {
    const std::string oldName = work.field("old");
    const std::string newName = work.field("new");
    if (recordedDigest(work, "made", name) == platform::text::digest(text)) return MadeFile::Own;
    const DiscNotes set = notesForRename(own, oldName, kind, newName);
    if (text == set.text || holdsEveryRecord(set.text, text, kind.marker, newName))
        return MadeFile::Own;
    if (noteRecords(text, kind.marker, newName).empty()) return MadeFile::NotOwn;
    return MadeFile::Gather;
}

// The records of the made file (keyed under the new name) gathered into the
// first file of the disc's set of its kind (keyed under the old name, its
// records first): true when that file now holds every one of them.
bool gatherIntoSet(Settling& settling, DiscOwnFiles& own, const recovery::PendingWork& work,
                   const DiscFileKind& kind, const std::string& text) {
    const std::string oldName = work.field("old");
    const std::string keyedOld = renameNoteKeys(text, kind.marker, work.field("new"), oldName);
    bool written = false;
    const std::string set = indexFolderPath(settling.programFolder());
    settling.step(set, recovery::WaitStep::Write, [&] {
        const files::ConfinedRoot* folder = settling.indexFolder();
        if (!folder) return;
        const StoreDisc* disc = own.map().disc(oldName);
        const std::optional<std::string> first =
            disc ? std::optional(own.map().fileToWrite(*disc, kind.extension)) : std::nullopt;
        if (!first) return;
        const std::string held = textIfThere(settling, *folder, *first).value_or("");
        const std::string gathered = gatheredNotes(
            {{held, own.map().keyedAs(*disc, held, kind.marker, oldName)}, {keyedOld, keyedOld}},
            kind.marker, oldName);
        if (!holdsEveryRecord(gathered, keyedOld, kind.marker, oldName)) return;
        files::CommittedTextFile file(*folder, *first, files::OnExisting::Replace);
        file.write(gathered);
        file.commit();
        settling.wrote();
        written = true;
    });
    return written;
}

// A change of name taken back: each file it was to make goes while it is
// its own (above; the index while it is a second name of the old one); one
// of that name the user put there stays (the first is noted). The store map
// is made once, from the catalogue's text the settling judges by, at the
// first file that needs it.
void takeBackMade(Settling& settling, const recovery::PendingWork& work,
                  std::string_view catalogueText) {
    const std::vector<std::string> makes = work.valuesOf("make");
    DiscOwnFiles own(settling.programFolder(), std::string(catalogueText));
    for (auto it = makes.rbegin(); it != makes.rend(); ++it) {
        const std::string& name = *it;
        MadeFile made = MadeFile::Gone;
        std::string text;
        settling.step(settling.pathOf(name), recovery::WaitStep::Read, [&] {
            const files::ConfinedRoot* folder = settling.indexFolder();
            if (!folder || !folder->existsExactly(name)) return;
            made = MadeFile::NotOwn;
            // The kind of the file made (staged or not) gives its records' marker.
            const DiscFileKind* kind = discFileKindOf(name);
            // The command makes files: never a folder or a link, nor what
            // is no file to read (a pipe, a device).
            const std::optional<files::EntryStatus> status =
                folder->status(name, files::Follow::No);
            if (kind && status && !status->isFolder && !status->isLink) {
                try {
                    text = files::WholeFileRead(settling.pathOf(name));
                } catch (const platform::Error& e) {
                    if (e.number() != platform::err::PathFileAccess) throw;
                    return settling.notMade(settling.pathOf(name));
                }
                if (!kind->marker.empty()) {
                    made = judgeMade(own, work, *kind, name, text);
                } else {
                    // The index is a second name of the old one.
                    const std::optional<std::string> source = sourceOfMade(work, name);
                    if (source && folder->existsExactly(*source) &&
                        text == files::WholeFileRead(settling.pathOf(*source)))
                        made = MadeFile::Own;
                }
            }
            if (made == MadeFile::NotOwn) settling.notMade(settling.pathOf(name));
        });
        if (made == MadeFile::Gather) {
            made = gatherIntoSet(settling, own, work, *discFileKindOf(name), text) ? MadeFile::Own
                                                                                   : MadeFile::Kept;
            if (made == MadeFile::Kept) settling.kept(settling.pathOf(name));
        }
        if (made == MadeFile::Own) settling.removeExactly(name);
    }
}

// The file that carries the records of the kind of file once the change of
// name is done: the file a staged one replaces, else the one renamed in
// place, else the new name's.
std::string carrierOf(const recovery::PendingWork& work, const DiscFileKind& kind) {
    const std::vector<std::string> from = work.valuesOf("from");
    const std::vector<std::string> to = work.valuesOf("to");
    std::optional<std::string> renamed;
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (discFileKindOf(from[i]) != &kind) continue;
        if (from[i].ends_with(StagedFileSuffix)) return to[i];
        if (!renamed) renamed = from[i];
    }
    return renamed ? *renamed : discFileName(work.field("new"), kind.extension);
}

// A text of a file of the disc's set keyed under the new name: every key
// spelt as the store map takes for the disc (the disc the old name means
// while its index is there, else the one the new name means) keyed under
// the old name, then the old name's keys renamed.
std::string keyedAsNew(DiscOwnFiles& own, const recovery::PendingWork& work,
                       const DiscFileKind& kind, std::string_view text) {
    const std::string oldName = work.field("old");
    const std::string newName = work.field("new");
    const StoreDisc* disc = nullptr;
    try {
        disc = own.map().disc(oldName);
        if (!disc) disc = own.map().disc(newName);
    } catch (const platform::Error&) {
        disc = nullptr;  // several discs spelt alike: the old name's keys alone
    }
    return renameNoteKeys(
        disc ? own.map().keyedAs(*disc, text, kind.marker, oldName) : std::string(text),
        kind.marker, oldName, newName);
}

// Switched, a rename in letter case: the staged file replaces the file that
// carries the set's records only while every file of the set it was made
// from (that carrier and the files dropped) still holds what the plan read
// (the digests recorded; for a record of an earlier release, while the
// staged text holds every record they hold). Otherwise the set is gathered
// again as it is now (notesForRename), written over the staged file, and
// the record takes the set's digests anew before the staged file moves.
void placeStaged(Settling& settling, DiscOwnFiles& own, std::string_view catalogueText,
                 recovery::PendingWork& record, const std::string& staged,
                 const std::string& carrier) {
    const DiscFileKind* kind = discFileKindOf(staged);
    if (!kind || kind->marker.empty()) return settling.move(staged, carrier);
    std::vector<std::string> set{carrier};
    for (const std::string& name : record.valuesOf("drop"))
        if (discFileKindOf(name) == kind) set.push_back(name);
    bool again = false;
    settling.step(settling.pathOf(staged), recovery::WaitStep::Read, [&] {
        const files::ConfinedRoot* folder = settling.indexFolder();
        if (!folder || !folder->existsExactly(staged)) return;
        bool recorded = false;
        std::vector<std::string> texts;
        for (const std::string& name : set) {
            const std::optional<std::string> text = textIfThere(settling, *folder, name);
            const std::optional<std::string> digest = recordedDigest(record, "held", name);
            if (digest) {
                recorded = true;
                again = again || !text || platform::text::digest(*text) != *digest;
            }
            if (text) texts.push_back(*text);
        }
        if (recorded) return;
        const std::string stagedText = files::WholeFileRead(settling.pathOf(staged));
        again = !std::ranges::all_of(texts, [&](const std::string& text) {
            return holdsEveryRecord(stagedText, keyedAsNew(own, record, *kind, text), kind->marker,
                                    record.field("new"));
        });
    });
    if (again) {
        settling.step(settling.pathOf(staged), recovery::WaitStep::Write, [&] {
            const files::ConfinedRoot* folder = settling.indexFolder();
            if (!folder) return;
            DiscOwnFiles now(settling.programFolder(), std::string(catalogueText));
            const std::string newName = record.field("new");
            const DiscNotes notes = notesForRename(now, newName, *kind, newName);
            files::CommittedTextFile file(*folder, staged, files::OnExisting::Replace);
            file.write(notes.text);
            file.commit();
            settling.wrote();
            DiscRenamePlan::renewHeld(record, *kind, notes);
            recovery::rewritePendingWork(settling.programFolder(), record);
        });
    }
    settling.move(staged, carrier);
}

// Switched, an old file of the disc dropped: the index at once; a remark or
// usage file while it holds what the plan read (its digest), or when the
// file now carrying the set holds every record of it (a record of an
// earlier release, a file changed since). Otherwise its records are
// gathered into the carrier (gatheredNotes) before it goes; where that
// cannot take them all (a row's other text) it stays, and is told. True
// when it stays.
bool dropOld(Settling& settling, DiscOwnFiles& own, const recovery::PendingWork& record,
             const std::string& name) {
    const DiscFileKind* kind = discFileKindOf(name);
    if (!kind || kind->marker.empty()) {
        settling.removeExactly(name);
        return false;
    }
    bool held = true;
    const std::string newName = record.field("new");
    const std::string carrier = carrierOf(record, *kind);
    settling.step(settling.pathOf(name), recovery::WaitStep::Read, [&] {
        const files::ConfinedRoot* folder = settling.indexFolder();
        if (!folder || !folder->existsExactly(name)) return;
        const std::string text = files::WholeFileRead(settling.pathOf(name));
        if (recordedDigest(record, "held", name) == platform::text::digest(text)) return;
        const std::string carried = textIfThere(settling, *folder, carrier).value_or("");
        const std::string keyed = keyedAsNew(own, record, *kind, text);
        if (holdsEveryRecord(carried, keyed, kind->marker, newName)) return;
        const std::string gathered =
            gatheredNotes({{carried, carried}, {text, keyed}}, kind->marker, newName);
        held = holdsEveryRecord(gathered, keyed, kind->marker, newName);
        if (!held) return settling.kept(settling.pathOf(name));
        files::CommittedTextFile file(*folder, carrier, files::OnExisting::Replace);
        file.write(gathered);
        file.commit();
        settling.wrote();
    });
    if (held) settling.removeExactly(name);
    return !held;
}

}  // namespace

DiscRenamePlan::DiscRenamePlan(std::string oldName, std::string newName)
    : work_{std::string(ChangeDiscWork), {}} {
    work_.add("old", std::move(oldName)).add("new", std::move(newName));
}

void DiscRenamePlan::make(std::string name, std::optional<std::string_view> text) {
    if (text) work_.add("made", platform::text::digest(*text) + " " + name);
    work_.add("make", std::move(name));
}

void DiscRenamePlan::move(std::string from, std::string to) {
    work_.add("from", std::move(from)).add("to", std::move(to));
}

void DiscRenamePlan::held(const std::string& name, std::string_view text) {
    addHeld(work_, name, text);
}

void DiscRenamePlan::addHeld(recovery::PendingWork& work, const std::string& name,
                             std::string_view text) {
    work.add("held", platform::text::digest(text) + " " + name);
}

void DiscRenamePlan::renewHeld(recovery::PendingWork& work, const DiscFileKind& kind,
                               const DiscNotes& notes) {
    std::erase_if(work.fields, [&](const auto& field) {
        const std::size_t name = field.second.find(' ');
        return field.first == "held" && name != std::string::npos &&
               discFileKindOf(std::string_view(field.second).substr(name + 1)) == &kind;
    });
    for (std::size_t i = 0; i < notes.files.size() && i < notes.texts.size(); ++i)
        addHeld(work, notes.files[i], notes.texts[i]);
}

std::optional<std::string> recordedDigest(const recovery::PendingWork& work, std::string_view key,
                                          std::string_view name) {
    constexpr std::size_t DigestLength = 16;
    for (const std::string& value : work.valuesOf(key))
        if (value.size() > DigestLength && value[DigestLength] == ' ' &&
            std::string_view(value).substr(DigestLength + 1) == name)
            return value.substr(0, DigestLength);
    return std::nullopt;
}

recovery::PendingWork discDeletion(std::string_view discName,
                                   const std::vector<std::string>& files) {
    recovery::PendingWork work{std::string(DeleteDiscWork), {}};
    work.add("name", std::string(discName));
    for (const std::string& file : files) work.add("drop", file);
    return work;
}

namespace {

// A disc that a command files with the index file it makes.
recovery::PendingWork discMaking(std::string_view command, std::string_view discName,
                                 std::string_view indexFile) {
    recovery::PendingWork work{std::string(command), {}};
    work.add("name", std::string(discName)).add("make", std::string(indexFile));
    return work;
}

}  // namespace

recovery::PendingWork discImport(std::string_view discName, std::string_view indexFile) {
    return discMaking(ImportWork, discName, indexFile);
}

recovery::PendingWork discFiling(std::string_view discName, std::string_view indexFile) {
    recovery::PendingWork work{std::string(ImportWork), {}};
    work.add("name", std::string(discName)).add(std::string(FiledIndexKey), std::string(indexFile));
    return work;
}

recovery::PendingWork discScan(std::string_view discName, std::string_view indexFile) {
    return discMaking(ScanWork, discName, indexFile);
}

NewDiscLine fileNewDisc(std::string_view programFolder, std::string_view catalogueText,
                        std::string_view name, std::string_view number,
                        std::string_view remarkAndDate, std::string_view categoryPath,
                        std::string_view ownIndexSource) {
    // A category or a disc may bear the name; a file of a disc spelt like it
    // (an index file filed or not) is never overwritten, and no twin made.
    // The disc whose own index is imported is that disc itself.
    const StoreMap map = DiscOwnFiles(programFolder, std::string(catalogueText)).map();
    const StoreDisc* itself = ownIndexSource.empty()
                                  ? nullptr
                                  : unfiledDiscOfOwnIndex(map, programFolder, ownIndexSource, name);
    if (const std::optional<std::string_view> refused =
            newDiscNameRefusal(catalogueText, map, name, itself))
        return {{}, std::string(*refused)};
    const std::optional<std::string> filed = InsertDiscLine(
        catalogueText, categoryPath, formatDiscLine(discLineOf(name, number, remarkAndDate)));
    if (!filed) platform::raise(platform::err::PathNotFound, missingCategoryText(categoryPath));
    return {*filed, {}, itself != nullptr};
}

std::optional<std::string> discFiledTwiceRefusal(std::string_view cataloguePath,
                                                 std::string_view catalogueText,
                                                 std::string_view discName) {
    if (!DiscFiledTwice(catalogueText, discName)) return std::nullopt;
    std::string text = "光盘目录文件里有不止一行是光盘“";
    text += ReadDiscFields(catalogueText, discName)->name;
    text += "”，没有做任何修改：";
    text += cataloguePath;
    text += "\r\n请先在这个文件里删去多余的行，再试一次。";
    return text;
}

recovery::FinishOutcome settleChangeDisc(std::string_view programFolder,
                                         const recovery::PendingWork& work, bool switched,
                                         std::string_view catalogueText) {
    Settling settling(programFolder, switched);
    if (!switched) {
        takeBackMade(settling, work, catalogueText);
        return settling.outcome(work);
    }
    const std::vector<std::string> from = work.valuesOf("from");
    const std::vector<std::string> to = work.valuesOf("to");
    // A staged file first replaces the file that carries the set's records
    // (while the set holds what was staged); then the set's other files go
    // (while they hold nothing the carrier lacks), so that the renames in
    // place that follow find one file spelt alike (a name spelt alike by
    // several files is no name the files layer renames to).
    DiscOwnFiles own(programFolder, std::string(catalogueText));
    recovery::PendingWork record = work;
    const auto staged = [](const std::string& name) { return name.ends_with(StagedFileSuffix); };
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (staged(from[i])) placeStaged(settling, own, catalogueText, record, from[i], to[i]);
    // A file kept beside the carrier leaves the carrier's spelling as it is:
    // a name spelt alike by two files is none to rename to.
    std::vector<const DiscFileKind*> kept;
    for (const std::string& name : work.valuesOf("drop"))
        if (dropOld(settling, own, record, name)) kept.push_back(discFileKindOf(name));
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (!staged(from[i]) && std::ranges::find(kept, discFileKindOf(from[i])) == kept.end())
            settling.move(from[i], to[i]);
    // The old index as the record names it: renamed in place, else dropped.
    const StoreDisc old{work.field("old"),
                        recordedIndex(from.empty() ? work.valuesOf("drop") : from)};
    settling.settleMirrorList(old, work.field("new"), catalogueText);
    return settling.outcome(work);
}

recovery::FinishOutcome settleDeleteDisc(std::string_view programFolder,
                                         const recovery::PendingWork& work, bool switched) {
    Settling settling(programFolder, switched);
    if (!switched) return settling.outcome(work);
    const std::vector<std::string> drop = work.valuesOf("drop");
    for (const std::string& name : drop) settling.removeExactly(name);
    // Then its lines in red.ini, by the name and index file the record names.
    settling.settleMirrorList({work.field("name"), recordedIndex(drop)}, {}, std::nullopt);
    return settling.outcome(work);
}

recovery::FinishOutcome settleImport(std::string_view programFolder,
                                     const recovery::PendingWork& work, bool switched) {
    Settling settling(programFolder, switched);
    if (switched) return settling.outcome(work);
    // Taken back: the index staged and not placed is the command's by its
    // name (a temporary one: its removal is no change to tell); the file of
    // the index name only by the identity recorded (made_index.h).
    const std::string index = work.field("make");
    const std::string staged = stagedIndexName(index);
    settling.step(settling.pathOf(staged), recovery::WaitStep::Remove, [&] {
        const files::ConfinedRoot* folder = settling.indexFolder();
        if (folder && folder->existsExactly(staged))
            folder->remove(staged, files::ReadOnlyToo::Yes);
    });
    bool made = false;
    settling.step(settling.pathOf(index), recovery::WaitStep::Look, [&] {
        const files::ConfinedRoot* folder = settling.indexFolder();
        if (!folder || !folder->existsExactly(index)) return;
        // Never a folder or a link: the command makes a file.
        const std::optional<files::EntryStatus> status = folder->status(index, files::Follow::No);
        const std::string own = work.field(MadeIndexKey);
        made = status && !status->isFolder && !status->isLink &&
               isMadeIndex(programFolder, index, own);
        if (!made) settling.notMade(settling.pathOf(index));
    });
    if (made) settling.removeExactly(index);
    return settling.outcome(work);
}

namespace {

// The disc's file names; nothing for a name that could reach outside
// "guangpan".
std::optional<std::vector<std::string>> discFileNames(std::string_view disc) {
    std::vector<std::string> names;
    try {
        for (const DiscFileKind& kind : DiscFileKinds)
            names.push_back(discFileName(disc, kind.extension));
    } catch (const platform::Error&) {
        return std::nullopt;
    }
    return names;
}

constexpr std::string_view NotOwnFile = "记录里有不是这张光盘的文件";
constexpr std::string_view MissingKeys = "记录缺少内容";
constexpr std::string_view CatalogueDisagrees = "记录和光盘目录文件不符";
constexpr std::string_view NotItsSteps = "记录里的改名步骤不是这个命令写的";
constexpr std::string_view NewFilesGone = "记录里的新文件不在了，旧文件留着不动";

// The catalogue's text as a finisher judges by it; a failure to read it
// keeps the record (the outcome).
struct CatalogueRead {
    std::string text;
    std::optional<recovery::FinishOutcome> failed;
};
CatalogueRead readCatalogueForFinish(std::string_view programFolder) {
    CatalogueRead read;
    const std::string path = catalogueFilePath(programFolder);
    try {
        read.text = readCatalogueText(path);
    } catch (const platform::Error& e) {
        read.failed = recovery::waitingFor(path, e, recovery::WaitStep::Read);
    }
    return read;
}

bool filed(std::string_view catalogueText, std::string_view disc) {
    return FindDiscLineExactly(catalogueText, disc).has_value();
}

// Whether file is spelt as one of the disc's own files: its exact name, or
// that spelt alike but for letter case (a file brought from Windows).
bool speltAsOwnFile(std::string_view disc, std::string_view file) {
    const auto names = discFileNames(disc);
    return names && std::ranges::any_of(
                        *names, [&](const std::string& own) { return speltAlike(own, file); });
}

}  // namespace

recovery::FinishOutcome finishChangeDisc(std::string_view programFolder,
                                         const recovery::PendingWork& work) {
    if (!work.holdsKeys({"old", "new"}, {"make", "from", "to", "drop", "made", "held"}))
        return recovery::notUnderstood(std::string(MissingKeys));
    const std::string oldName = work.field("old");
    const std::string newName = work.field("new");
    const auto newFiles = discFileNames(newName);
    if (!discFileNames(oldName) || !newFiles || oldName == newName)
        return recovery::notUnderstood(std::string(NotOwnFile));
    const CatalogueRead catalogue = readCatalogueForFinish(programFolder);
    if (catalogue.failed) return *catalogue.failed;
    // Renamed when the catalogue files the new name and not the old one;
    // still old when it files the old one and not the new. Anything else is
    // no state the command leaves.
    const bool filesOld = filed(catalogue.text, oldName);
    const bool filesNew = filed(catalogue.text, newName);
    if (filesOld == filesNew) return recovery::notUnderstood(std::string(CatalogueDisagrees));

    const auto isNew = [&](const std::string& name) {
        return std::ranges::find(*newFiles, name) != newFiles->end();
    };
    const auto isStaged = [&](const std::string& name) {
        return std::ranges::any_of(*newFiles, [&](const std::string& n) {
            return name == n + std::string(StagedFileSuffix);
        });
    };
    // An old file as it is spelt on disk: the old name's file, or one spelt
    // alike (a case-only rename finds the files spelt either way).
    const auto isOld = [&](const std::string& name) { return speltAsOwnFile(oldName, name); };
    // Every file the record names is removed or replaced: none may be a
    // file another filed disc owns. The old and the new name are one disc.
    DiscOwnFiles owners(programFolder, catalogue.text);
    const auto mine = [&](const std::string& name) {
        return owners.noOtherOwner(name, {oldName, newName});
    };
    // The command renames files in place (from/to, the set's records staged
    // beside the file that carries them, the set's other files dropped) only
    // between names alike but for letter case; between other names it makes
    // the new files and drops the old ones.
    const bool caseOnly = platform::text::lcase(oldName) == platform::text::lcase(newName);
    if (!caseOnly && (work.has("from") || work.has("to")))
        return recovery::notUnderstood(std::string(NotItsSteps));
    const std::vector<std::string> from = work.valuesOf("from");
    const std::vector<std::string> to = work.valuesOf("to");
    const std::vector<std::string> made = work.valuesOf("make");
    bool own = from.size() == to.size();
    for (const std::string& name : made)
        own = own && (caseOnly ? isStaged(name) : isNew(name)) && mine(name);
    for (const std::string& name : from) own = own && (isOld(name) || isStaged(name)) && mine(name);
    for (const std::string& name : to) own = own && (isNew(name) || isOld(name)) && mine(name);
    // In place, a file dropped is one of a set whose records a file renamed
    // to the new name's file of its kind carries (never the index, which is
    // one file and renamed), and never one a move touches.
    const auto carried = [&](const std::string& name) {
        const DiscFileKind* kind = discFileKindOf(name);
        return kind && !kind->marker.empty() &&
               std::ranges::find(to, discFileName(newName, kind->extension)) != to.end() &&
               std::ranges::find(to, name) == to.end() &&
               std::ranges::find(from, name) == from.end();
    };
    for (const std::string& name : work.valuesOf("drop"))
        own = own && isOld(name) && mine(name) && (!caseOnly || carried(name));
    if (!own) return recovery::notUnderstood(std::string(NotOwnFile));
    // The old files go only once the new ones hold the disc: switched, every
    // file made before the switch is there under its exact name.
    if (filesNew && !caseOnly) {
        std::string looked = indexFolderPath(programFolder);
        try {
            const files::ConfinedRoot folder = openIndexFolder(programFolder);
            for (const std::string& name : made) {
                looked = indexFolderPath(programFolder) + "\\" + name;
                if (!folder.existsExactly(name))
                    return recovery::notUnderstood(std::string(NewFilesGone));
            }
        } catch (const platform::Error& e) {
            return recovery::waitingFor(looked, e, recovery::WaitStep::Look);
        }
    }
    return settleChangeDisc(programFolder, work, filesNew, catalogue.text);
}

namespace {

// A record of the disc "name" whose values of key are each one of its own
// files (its index of exactly its name alone when indexOnly), settled by
// settle once the catalogue says whether the disc is filed.
recovery::FinishOutcome finishNamedDisc(
    std::string_view programFolder, const recovery::PendingWork& work, std::string_view key,
    bool indexOnly,
    recovery::FinishOutcome (*settle)(std::string_view, const recovery::PendingWork&, bool),
    bool switchedWhenFiled) {
    // The index a command makes may carry its identity (made_index.h).
    if (!(indexOnly ? work.holdsKeys({"name", key}, {MadeIndexKey})
                    : work.holdsKeys({"name"}, {key})) ||
        (indexOnly && work.valuesOf(key).size() != 1))
        return recovery::notUnderstood(std::string(MissingKeys));
    const std::string disc = work.field("name");
    const auto files = discFileNames(disc);
    if (!files) return recovery::notUnderstood(std::string(NotOwnFile));
    const CatalogueRead catalogue = readCatalogueForFinish(programFolder);
    if (catalogue.failed) return *catalogue.failed;
    // Each file is one of the disc's own and no other filed disc's.
    DiscOwnFiles own(programFolder, catalogue.text);
    for (const std::string& name : work.valuesOf(key))
        if ((indexOnly ? name != files->front() : !speltAsOwnFile(disc, name)) ||
            !own.noOtherOwner(name, {disc}))
            return recovery::notUnderstood(std::string(NotOwnFile));
    return settle(programFolder, work, filed(catalogue.text, disc) == switchedWhenFiled);
}

}  // namespace

recovery::FinishOutcome finishDeleteDisc(std::string_view programFolder,
                                         const recovery::PendingWork& work) {
    return finishNamedDisc(programFolder, work, "drop", false, settleDeleteDisc, false);
}

recovery::FinishOutcome finishImport(std::string_view programFolder,
                                     const recovery::PendingWork& work) {
    // A disc's own index filed as it stands: nothing to finish or take back
    // but the catalogue's line, which the catalogue itself says.
    if (work.has(FiledIndexKey))
        return finishNamedDisc(
            programFolder, work, FiledIndexKey, true,
            [](std::string_view folder, const recovery::PendingWork& filing, bool switched) {
                return Settling(folder, switched).outcome(filing);
            },
            true);
    return finishNamedDisc(programFolder, work, "make", true, settleImport, true);
}

recovery::FinishOutcome finishScan(std::string_view programFolder,
                                   const recovery::PendingWork& work) {
    return finishNamedDisc(programFolder, work, "make", true, settleImport, true);
}

}  // namespace catalogue
