// Work that spans several files: one record, one scope, one table of
// finishers.
//
// A command that changes several stored files (the table in
// mainwindow/pending_work_table.cpp lists them all) writes what it is about to do into
// "pending.ini" in the index folder before its first change, and removes it
// only when the work is settled. Its steps are ordered so that one write
// switches from the old state to the new (the catalogue, class.ini or the
// index file); new files are made beside the old ones before it and the old
// ones go after it. The command runs inside a PendingWorkScope: the scope
// writes the record, holds the record's owner lock while the command runs,
// and ends with the command's own finisher (settle) or with done() when the
// command's last change went through. A scope left without either keeps the
// record: the next event or start runs the finisher.
//
// Each command has one finisher in the table, with one contract: given the
// record it finishes the work or takes its new files away (judging by the
// switch), and answers settled (what to tell, if anything), waiting (the
// file it could not change, and why: the record stays and the work is tried
// again) or not understood (the record names something its command could
// never have made: nothing is done, the record is set aside).
//
// The record itself, its format and its reading, are pending_record.h.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/files/instance_lock.h"
#include "recovery/pending_record.h"

namespace platform::files {
class ConfinedRoot;
}
namespace platform::system {
class SettingsStore;
}

namespace recovery {

class RecoveryState;

// ---- the finishers' contract ----

// The step a waiting finisher could not take, as its message names it:
// writing the file, removing it, looking whether it is there, reading it.
enum class WaitStep { Write, Remove, Look, Read };

struct FinishOutcome {
    enum class State { Settled, Waiting, NotUnderstood };
    State state = State::Settled;
    // Settled: whether something was left to do (then it is told), and
    // whether the work is now finished (else taken back).
    bool changed = false;
    bool finished = true;
    // What to tell instead of the usual sentence ("" the usual one); told
    // also when nothing was left to do (a step found not taken).
    std::string told;
    // A file the work left in place, and why, as told after that sentence
    // (why + path: "同名的文件不是它做的，留着没有删除：" + path); a command's
    // own run that failed and was taken back tells it after its failure.
    std::string left;
    // Waiting: the file (Windows path) the finisher could not write, remove,
    // look at or read, and the reason.
    std::string path;
    std::string reason;
    WaitStep step = WaitStep::Write;
    // Waiting for a path the confined layer refuses: it leads out of the
    // command's folder, so no retry can finish the work.
    bool refusedOutside = false;
    // NotUnderstood: what is wrong with the record.
    std::string why;

    bool settled() const { return state == State::Settled; }
};

// The outcomes a finisher gives.
FinishOutcome nothingLeft();
FinishOutcome finishedNow(bool finished = true);
FinishOutcome waitingFor(std::string path, const platform::Error& e,
                         WaitStep step = WaitStep::Write);
FinishOutcome notUnderstood(std::string why);

using Finisher = FinishOutcome (*)(std::string_view programFolder, const PendingWork& work);
// A check of a record against what the user's settings hold (where its
// command may have written), made before a record left by an earlier run is
// finished: false, and the record is not understood.
using RecordCheck = bool (*)(const platform::system::SettingsStore& settings,
                             std::string_view programFolder, const PendingWork& work);

// One command that uses the record: its name in the record, its menu
// caption, its finisher, and where it needs one its record's check against
// the settings.
struct PendingCommand {
    std::string_view command;
    std::string_view caption;
    Finisher finish;
    RecordCheck understood = nullptr;
};

// The table (defined in mainwindow/pending_work_table.cpp, where every
// subsystem is known), and a command in it by name.
std::span<const PendingCommand> pendingCommands();
const PendingCommand* findPendingCommand(std::string_view command);
// The caption of a record's command: its entry's, or the command as written
// when the table has none.
std::string commandCaption(std::string_view command);

// A finisher that has worked out what its record lacked (the results a run
// cut short made) writes the record anew before it acts on them, so that a
// failure after that finds them at the next start (the record it finishes
// is one the run knows may be left). Raises what the write raises.
void rewritePendingWork(std::string_view programFolder, const PendingWork& work);

// ---- the scope ----

struct PendingWorkBegun;

// A command's record while the command runs. Only the runner
// (pending_runner.h) opens one for a command.
class PendingWorkScope {
    struct Opening {};

  public:
    // Records the command before its first change (committed write) and
    // takes the record's owner lock: the scope, or, when it could not be
    // begun (nothing changed), the refusal or the failure. A record still
    // there (an earlier command whose work could not be finished yet) is
    // never replaced: the command is refused with a text that says what the
    // record waits for; a record that another running program holds (its
    // command runs there now) is refused with "“<caption>”正在另一个运行中的
    // 程序里进行，请等它做完后再试。". state: what this run knows of the
    // record, which the scope keeps up to date while it lives.
    static PendingWorkBegun begin(RecoveryState& state, std::string_view programFolder,
                                  PendingWork work);

    PendingWorkScope(Opening, RecoveryState& state, std::string_view programFolder,
                     PendingWork work, platform::files::FolderLock lock);
    PendingWorkScope(PendingWorkScope&& other) noexcept;
    PendingWorkScope& operator=(PendingWorkScope&&) = delete;
    PendingWorkScope(const PendingWorkScope&) = delete;
    // Releases the owner lock; a record not ended stays for the next event
    // or start.
    ~PendingWorkScope();

    // Writes the record anew (what the command learnt on the way).
    void update(PendingWork work);
    const PendingWork& work() const { return work_; }
    // The command's last change went through: the record goes (a failure to
    // remove it is passed over: the next start finds the work done).
    void done() noexcept;
    // Runs the command's finisher now; the record goes when it is settled.
    FinishOutcome settle();
    // What still waits after settle(): pendingWorkWaitingMessage with the
    // command's caption; "" when it is settled.
    std::string stillWaiting(const FinishOutcome& outcome) const;
    // The command tells that its work waits for the file at path: the
    // message (platform::cannotSave with path and reason, and that the work
    // will be finished at the next start); the record stays.
    std::string keep(const std::string& path, const platform::Error& e,
                     WaitStep step = WaitStep::Write);
    // The same for what a settling step of the command's finisher waits
    // for (a FinishOutcome that is not settled): its path, reason and step.
    std::string keep(const FinishOutcome& waiting);

  private:
    std::string keepWaiting(const std::string& path, const std::string& reason, WaitStep step);

    RecoveryState* state_;
    std::string programFolder_;
    PendingWork work_;
    platform::files::FolderLock lock_;
    bool ended_ = false;
};

// A scope begun, or why not: the refusal's own text, or the failure to
// write the record.
struct PendingWorkBegun {
    std::optional<PendingWorkScope> scope;
    std::string refusal;
    std::optional<platform::Error> failure;

    explicit operator bool() const { return scope.has_value(); }
    PendingWorkScope* operator->() { return &*scope; }
};

// A command's refusal at its entry: the text to show, and, for a record
// whose work may be given up, the question that asks whether to (the text,
// then the question; "" when it may not).
struct PendingRefusal {
    std::string text;
    std::string giveUpQuestion;
};
// The refusal the scope would give, asked before it: a command asks it at
// its entry, before its first question or dialog, and shows the text and
// stops when there is one, so that nothing the user typed or chose is lost
// to a refusal and nothing is changed for a run that cannot begin. Another
// running program's record gives the text above; a record still there that
// the events could not finish gives the scope's text of what it waits for,
// or, for a record that cannot be read, "不能读取文件: " + path + reason.
// The work of a record that waits (its finisher failed again in this run, at
// whatever step), or of one that cannot be read, may be given up
// (givePendingWorkUp): the refusal asks, and says that 否 leaves the command
// not done.
// Nothing while no record is there, or while a command of this run runs
// (its scope refuses).
std::optional<PendingRefusal> pendingWorkRefusal(RecoveryState& state,
                                                 std::string_view programFolder);
// Gives up the work of the record left (the user said yes to the refusal's
// question): the record is set aside as a record not understood is (renamed
// to the first free "pending-<date>.bad", …), nothing else is removed or
// taken back. done: the command goes on; told: what was done and what not,
// and the record's new name (or why it could not be renamed, and that the
// command was not done).
struct GivenUp {
    bool done = false;
    std::string told;
};
GivenUp givePendingWorkUp(RecoveryState& state, std::string_view programFolder,
                          std::string_view today);

// ---- the start and the events ----

// Deals with a record left in the program folder's index folder: returns
// the messages to show (each once). A record that cannot be read now
// (permission, an I/O error) stays and is told ("不能读取文件: " + path +
// the reason), and is tried again at the next start or event; a record read
// and not understood, or a folder or a link in its place (whatever it leads
// to), is set aside onto the first name that is free (a taken or refused name
// is passed over), and a set-aside that fails is told once in a run. atStart:
// the program's start (every
// finding is told); before an event, a finisher that waits for the same file
// for the same reason as last told is not told again. A settled record that
// cannot be removed is remembered in the settings (by its digest), so that
// finding it again tells nothing. today: the date for the name of a record
// set aside (the first of "pending-<date>.bad", "-2", … that is free).
// state: what this run knows of the record (RecoveryState::mayBeLeft says
// whether to look before the next event).
std::vector<std::string> dealWithPendingWork(RecoveryState& state, std::string_view programFolder,
                                             platform::system::SettingsStore& settings,
                                             std::string_view today, bool atStart);

// A second name for a file beside it, as the new files of a command are made
// beside the old ones: a hard link, or a copy where the file system makes
// none. When the copy fails too, its reason is raised, unless the copy found
// the name taken (then the link's own failure is); 58 when the name exists.
void linkOrCopy(const platform::files::ConfinedRoot& folder, const std::string& from,
                const std::string& to);

// The sentence the start-up shows once after it has dealt with a record:
// "上次没有做完的“修改光盘”已经完成。" or "…已经撤销。".
std::string pendingWorkReport(std::string_view caption, bool finished);
// The sentence of work a finisher found not done and left so (a file it was
// to remove still there): "上次没有做完的“<caption>”没有做完：" + what.
std::string notDoneReport(std::string_view caption, std::string_view what);
// Why a file of a name the work was to make stays when the work is taken
// back: the work did not make it.
inline constexpr std::string_view NotMadeText = "同名的文件不是它做的，留着没有删除：";
// The sentence of work taken back that left such a file (path): the
// taken-back report, CR LF, why (NotMadeText unless the caller can say
// more) and the path.
std::string notMadeReport(std::string_view caption, std::string_view path,
                          std::string_view why = NotMadeText);
// Gives a settled outcome the words for such a file: told (notMadeReport,
// for the start) and left (why and the path, after a run's failure).
void tellNotMade(FinishOutcome& outcome, std::string_view caption, std::string_view path,
                 std::string_view why = NotMadeText);
// The message of work that waits for a file: platform::cannotSave (or
// "不能删除文件: " + path + reason), and that the work will be finished at
// the next start; where the file's drive is not there now (unknown, without
// its disc, or its folder missing), that it will be finished once the drive
// can be used ("驱动器 D: 现在不可用，“<caption>”将在它可以使用时完成。"). A
// refusal while the work waits ends with that sentence too.
std::string pendingWorkWaitingMessage(std::string_view caption, std::string_view path,
                                      std::string_view reason, WaitStep step);

}  // namespace recovery
