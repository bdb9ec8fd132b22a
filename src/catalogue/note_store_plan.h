// Storing one remark or usage note of a disc, as a plan the runner of
// multi-file commands runs (recovery/pending_runner.h).
//
// A disc whose records of the kind stand in one file spelt like its name,
// each row once (or a name that means no disc), is changed in place: one
// committed write (an append or a rewrite, the records keyed under the
// disc's other spelling re-keyed in the same write), no record.
//
// A disc whose records stand in several files of the kind ("abc.note" and
// "ABC.note" of a store brought from Windows), in a file spelt otherwise, or
// with a row twice, gets one file spelt like its name holding every row once
// (the text read together, note_file.h's gatheredNotes, with the store
// applied) and its other files of the kind go. That is recorded: the record
// names the disc, the file, the files that go and the digest of the file's
// new text. The switch is the one committed write of the file; nothing is
// made before it. The others go after it, each one only while the file holds
// what the record's digest says, so a stop anywhere ends, after the next
// event or start (finishNoteStore), with every file as it was or as the
// store leaves it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/disc_files.h"
#include "recovery/pending_runner.h"

namespace catalogue {

// The commands' names in the record: a remark's store and a usage note's.
inline constexpr std::string_view RemarkStoreCommand = "store remark";
inline constexpr std::string_view UsageStoreCommand = "store usage";

// What a store hands back to the procedure that ran it (RunEnd::with): the
// text stored under the key ("" for a cleared record) and the file's whole
// text afterwards.
struct NoteStored {
    std::string text;
    std::string after;
};

// The first line of the message of a store whose file was written when a
// removal after it failed: the remark (or usage note) is stored in that file.
inline constexpr std::string_view RemarkStoredText = "备注已经保存在这个文件里：";
inline constexpr std::string_view UsageStoredText = "使用情况已经保存在这个文件里：";

class NoteStorePlan {
  public:
    // The store of text ("" removes the record) under key in the files of
    // kind (the remark's or the usage note's) of the disc the name means,
    // read from the program folder's store as it is now. The key names the
    // disc as either tree does; it is stored under the disc's name. Refused,
    // with nothing changed, when the disc's files cannot be read (told as
    // platform::cannotSave of the file to write, with the reason) or the
    // name is one several discs spell alike.
    static recovery::Planned<NoteStorePlan> make(std::string_view programFolder,
                                                 std::string_view disc, const DiscFileKind& kind,
                                                 std::string_view key, std::string text);

    // The file written (its name in "guangpan") and its Windows path.
    const std::string& file() const { return file_; }
    std::string filePath() const;
    // The files of the kind that go (names in "guangpan"), in their order:
    // empty for a store in place.
    const std::vector<std::string>& removed() const { return removed_; }
    // The file's text afterwards.
    const std::string& textAfter() const { return after_; }
    // The record of the work; none for a store in place.
    std::optional<recovery::PendingWork> work() const;

    // What the runner runs.
    recovery::PendingPlan runnable() &&;
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    NoteStorePlan() = default;
    recovery::RunEnd storeInPlace() const;

    std::string programFolder_;
    std::string_view command_;
    std::string_view marker_;
    std::string name_;  // the disc's name (the records' spelling)
    std::string key_;   // the key under the disc's name
    std::string text_;
    std::string file_;
    std::string after_;
    std::vector<std::string> removed_;
    // The file written whole with the text read together (else changed in
    // place by StoreNote).
    bool gathered_ = false;
    // For a store in place on a disc: the map, to re-key the records of the
    // disc's other spelling in the same write (none for a name of no disc).
    std::shared_ptr<const StoreMap> map_;
};

// Finishes a store the last run left (the finisher of recovery/pending_work.h).
// Switched (the file holds the text of the record's digest): the files that
// go and are still there go (finished). Not switched: nothing was made, and
// nothing is left to do (the store did not take effect). A record that names
// a file that is not the disc's own of the command's kind is not understood.
recovery::FinishOutcome finishNoteStore(std::string_view programFolder,
                                        const recovery::PendingWork& work);

}  // namespace catalogue
