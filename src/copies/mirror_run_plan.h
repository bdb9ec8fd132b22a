// The plan of a mirror copy run (把打标记的文件拷贝到硬盘形成映象文件): the
// ticked files of the open disc copied to a folder on the hard disk, built
// from plain values and run by the runner of multi-file commands
// (recovery/pending_runner.h).
//
// From a CD disc every ticked file without a mirror copy is copied below the
// chosen folder with its folders (target\docs\img\a.jpg), made writable, and
// recorded as the mirror suffix of its own index line; the disc joins the
// mirror disc list, the copied bytes are added to the copied size, and the
// disc's node takes the mirror colour. From a catalogued hard-disk folder the
// ticked files are copied side by side into the chosen folder and nothing is
// recorded; a later file of a name copied before in the same run is not
// copied (it would replace that copy) and is told with the refused ones.
//
// A target that is not a plain absolute path the mirror suffix can hold, or
// on a drive that is not mapped (no such drive, its folder missing, a CD
// drive without a disc), is refused before anything is made, and so is a CD
// run while the drive holds no disc, and a target that cannot be made (a
// file where a folder is to be: "不能建立文件夹: " and the reason). A run
// stops at the first file it cannot copy and says what really happened: the
// file missing from the disc or the folder, or unreadable ("不能读取文件: "),
// a name of the index that cannot be a copy's name, or the target that
// cannot be written (platform::cannotSave, "不能建立文件夹: "). Its status
// text always carries the number of files copied ("0个文件已经拷贝到硬盘！").
//
// The index is read before the run (the text the plan is made from) and
// again at its end: every file copied, also when a copy fails part-way, is
// recorded on its own line of the index as it is then (mirror_run.h), so
// ticks made meanwhile stay; a disc renamed or deleted meanwhile gets nothing
// written back, and the user is told. The copies are synced to the disk
// together (one sync per file system) before the index records them. The run
// is recorded in the pending-work file before its first change and writes
// the index, size.ini and red.ini in that order, so the next start completes
// or takes back a run cut short (mirror_run.h). A full disk or an I/O error
// while a copy, a folder or a stored file is written ends the run with one
// message naming the file (platform::cannotSave); when only the last sync of
// the copies fails, the message says that the copies are in the target and
// that writing them to the disk failed, and a CD run records none of them.
// Every copy's path is the target followed by plain names (never empty, "."
// or ".."), so a name from an index, which may have been made elsewhere,
// cannot reach outside the chosen folder; a line with such a name counts as
// a failed copy.
//
// Files are read and written through the confined layer: the sources beneath
// the CD drive's root or the catalogued folder (a line outside it, or a link
// that leads out of it, is refused), the copies and their folders beneath
// the chosen target (a folder there that is a link leading out gets nothing).
// A refused file is left out, the run goes on, and the refused paths are told
// at its end (one box, its lines ending CR LF). A run records the folder it
// copies into (mirror_folders.h) before it records itself: the only folders
// whose copies are later deleted or opened, and the only targets a record
// left by a run cut short may name. The target and its folders are made only
// for a file about to be copied whose source can be read: a run makes no
// folder it does not copy into.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "recovery/pending_runner.h"

namespace platform::files {
class ConfinedRoot;
}
namespace platform::system {
class SettingsStore;
}

namespace copies {

// What the window shows and asks while a run goes (the procedure gives it).
class MirrorRunView {
  public:
    virtual ~MirrorRunView() = default;
    // The hourglass on (true) or off again.
    virtual void busy(bool on) = 0;
    // A box with OK.
    virtual void tell(const std::string& message) = 0;
    // A question with Yes and No: false when the answer is No.
    virtual bool goOn(const std::string& question) = 0;
    // The number of files copied so far.
    virtual void counted(int count) = 0;
    // The copied-size total now, and its caption.
    virtual void copiedSize(double total, const std::string& caption) = 0;
    // The index records the disc's first mirror copies (its node's colour).
    virtual void discMirrored(const std::string& disc) = 0;
    // The run is over: its status text (the number of files copied).
    virtual void ended(const std::string& status) = 0;
};

// What a run is planned from.
struct MirrorRunChoice {
    std::string disc;       // the open disc
    std::string indexPath;  // its index file (a Windows path)
    std::string indexText;  // the index as read before the run
    std::string target;     // the folder chosen (trimTargetFolder)
    std::string cdDrive;    // the CD drive a CD disc's files are read from
    double copiedSize = 0;  // the copied-size total now
};

// Where the target stands before the run: there already, or to be made
// below its nearest existing folder.
struct MirrorTargetPlace {
    bool existed = false;
    // When the target is to be made: its nearest existing folder, opened as
    // it is (the user's choice, links and all), and its levels below it.
    std::shared_ptr<const platform::files::ConfinedRoot> nearest;
    std::string missing;
};

// "不能打开文件: " + the index file + the reason: the index could not be read
// before the run (nothing is made) or at its end.
std::string unreadableIndexMessage(std::string_view indexPath, const platform::Error& e);

class CopyRun;

class MirrorRunPlan {
  public:
    // Why the target cannot be copied into: not a plain absolute path the
    // mirror suffix can hold ("映象文件的文件夹必须是…"), or on a drive that
    // is not mapped (send_to.h); nothing when it can.
    static std::optional<std::string> targetRefusal(std::string_view target);

    // The run, or the refusal: the target's (targetRefusal), a CD drive
    // without a disc, or a target that cannot be made. The settings store
    // records the folder copied into; the view is the window's.
    static recovery::Planned<MirrorRunPlan> make(std::string_view programFolder,
                                                 MirrorRunChoice choice,
                                                 platform::system::SettingsStore& settings,
                                                 std::shared_ptr<MirrorRunView> view);

    // The target is there already (the user is asked whether to choose
    // another).
    bool targetExists() const { return place_.existed; }

    // The plan for the runner, once the user has agreed: the target joins
    // the recorded mirror folders (a store that cannot be written is passed
    // over), and the record names the moment the run begins.
    recovery::PendingPlan runnable() &&;

    // The run: the copies made, recorded and told (see the top of this file).
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    friend class CopyRun;
    MirrorRunPlan() = default;

    std::string programFolder_;
    MirrorRunChoice choice_;
    bool hardDisc_ = false;
    MirrorTargetPlace place_;
    platform::system::SettingsStore* settings_ = nullptr;
    std::shared_ptr<MirrorRunView> view_;
};

}  // namespace copies
