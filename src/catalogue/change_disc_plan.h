// The change of a disc as the scan dialog in its change mode hands it back
// (its name, number, remark, purchase date and category), as a plan of
// values the runner runs (recovery/pending_runner.h).
//
// The disc's catalogue line is always filed anew, first under its category.
// A new name goes to every stored file that bears it: the index file, the
// remark and usage-note files with their record keys (every file of a kind
// the store map gives the disc made one file of the new name), every line of
// the mirror disc list that means the disc; whole or not at all, even when
// the program is cut short. The names are
// checked before anything is touched; the command is recorded
// (pending_discs.h: with a digest of each remark or usage file it makes,
// replaces or drops, so that its finisher acts on a file only while it holds
// what was read); the files under the new name are made beside the old
// ones (never replacing a file); the catalogue is written once, the write
// that switches; then the old files go and red.ini follows. Nothing done is
// taken back: a failure before the switch removes only the new files made,
// and what is left after it the next start finishes. A change that keeps the
// name writes the catalogue alone and records nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recovery/pending_runner.h"
#include "recovery/pending_work.h"

namespace catalogue {

// The refusal of a change while no disc of the catalogue is open.
inline constexpr std::string_view NoDiscToChangeMessage =
    "请点击光盘标签，然后选择你要修改的光盘！";
// What a failure of the change is told with, before its reason.
inline constexpr std::string_view ChangeFailedPrefix = "改名失败：";

// The dialog's answers.
struct ChangeDiscAnswers {
    std::string name;      // the disc's name, the same or a new one
    std::string number;    // its number
    std::string remark;    // its remark and purchase date ("remark&&date")
    std::string category;  // the path of the category it is filed under
};

// A file of the disc made in "guangpan" before the switch: a second name of
// a file there (a link, or a copy where the file system makes none), or a
// text written whole.
struct DiscFileToMake {
    std::string name;
    std::string linkOf;  // the file it is a second name of; "" to write text
    std::string text;
    // A staged file (".new") that replaces one of its name a run cut short
    // left; any other file is never replaced.
    bool staged = false;
};

class ChangeDiscPlan {
  public:
    // The change of the disc whose catalogue line is named discName, as the
    // answers say, judged by the catalogue's text and the store as they are:
    // the plan, or the refusal (nothing changed): NoDiscToChangeMessage when
    // the catalogue no longer files discName exactly, NameTakenMessage when a
    // new name is taken in the catalogue or in the store (the disc itself
    // aside), ChangeFailedPrefix + the reason when a file cannot be read, a
    // field would not read back or the category has no line.
    static recovery::Planned<ChangeDiscPlan> make(std::string_view programFolder,
                                                  std::string_view catalogueText,
                                                  std::string_view discName,
                                                  const ChangeDiscAnswers& answers);
    // The same with the catalogue read now (a failed read is refused with
    // ChangeFailedPrefix and its reason).
    static recovery::Planned<ChangeDiscPlan> read(std::string_view programFolder,
                                                  std::string_view discName,
                                                  const ChangeDiscAnswers& answers);

    // Whether the disc gets a new name (then the plan has a record).
    bool renames() const { return work_.has_value(); }
    // The record of a rename.
    const std::optional<recovery::PendingWork>& work() const { return work_; }
    // The catalogue's new text.
    const std::string& catalogueText() const { return refiled_; }
    // The files a rename makes before the switch, in order.
    const std::vector<DiscFileToMake>& files() const { return files_; }

    // The plan for the runner: its record, its texts and its change.
    recovery::PendingPlan runnable() &&;
    // A rename: the new files, then the catalogue (the switch), then the old
    // files go and red.ini follows (settleChangeDisc). A change that keeps the
    // name: the catalogue alone, a failed write told as that file's.
    recovery::RunEnd change(recovery::PendingRun& pending) const;

  private:
    ChangeDiscPlan() = default;
    recovery::RunEnd changeCatalogueOnly() const;

    std::string programFolder_;
    std::string cataloguePath_;
    std::string refiled_;
    std::optional<recovery::PendingWork> work_;
    std::vector<DiscFileToMake> files_;
};

}  // namespace catalogue
