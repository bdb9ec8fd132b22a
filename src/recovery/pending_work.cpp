#include "recovery/pending_work.h"

#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/drives.h"
#include "platform/files/program_folder.h"
#include "platform/files/text_file.h"
#include "recovery/pending_steps.h"
#include "recovery/recovery_state.h"

namespace recovery {

namespace files = platform::files;
using platform::files::indexFolderPath;
using platform::files::openIndexFolder;

// ---- outcomes ----

FinishOutcome nothingLeft() { return {}; }

FinishOutcome finishedNow(bool finished) {
    FinishOutcome outcome;
    outcome.changed = true;
    outcome.finished = finished;
    return outcome;
}

FinishOutcome waitingFor(std::string path, const platform::Error& e, WaitStep step) {
    FinishOutcome outcome;
    outcome.state = FinishOutcome::State::Waiting;
    outcome.path = std::move(path);
    outcome.reason = e.description();
    outcome.step = step;
    outcome.refusedOutside = files::isOutsideRefusal(e);
    return outcome;
}

FinishOutcome notUnderstood(std::string why) {
    FinishOutcome outcome;
    outcome.state = FinishOutcome::State::NotUnderstood;
    outcome.finished = false;
    outcome.why = std::move(why);
    return outcome;
}

const PendingCommand* findPendingCommand(std::string_view command) {
    for (const PendingCommand& entry : pendingCommands())
        if (entry.command == command) return &entry;
    return nullptr;
}

using namespace pending_steps;

std::string commandCaption(std::string_view command) {
    const PendingCommand* entry = findPendingCommand(command);
    return entry ? std::string(entry->caption) : std::string(command);
}

namespace {

// The drive of a Windows path ("D:") when it is not there now (unknown to
// the drive table, holding no disc, or its folder missing); "" otherwise.
std::string driveAwayOf(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return {};
    const char letter = path[0];
    if (!(letter >= 'A' && letter <= 'Z') && !(letter >= 'a' && letter <= 'z')) return {};
    try {
        files::requireReady(path.substr(0, 2));
        return {};
    } catch (const platform::Error&) {
        return std::string(1, static_cast<char>(letter & ~0x20)) + ":";
    }
}

// After a wait for a file: when the work goes on. A removal or a write is
// the step that finishes it; after a look or a read the finisher decides
// what is left, so only that it goes on is promised.
std::string goesOnSentence(std::string_view caption, std::string_view path, WaitStep step) {
    const std::string drive = driveAwayOf(path);
    const std::string quoted = "“" + std::string(caption) + "”";
    if (step == WaitStep::Write || step == WaitStep::Remove)
        return drive.empty()
                   ? quoted + "还没有做完，将在下次启动时完成。"
                   : "驱动器 " + drive + " 现在不可用，" + quoted + "将在它可以使用时完成。";
    const std::string look = "程序将在" +
                             std::string(drive.empty() ? "下次启动时" : "它可以使用时") +
                             std::string(verbOf(step)) + "这个文件，再接着做" + quoted + "。";
    return drive.empty() ? quoted + "还没有做完，" + look
                         : "驱动器 " + drive + " 现在不可用，" + look;
}

// The text of a refusal without more to say.
constexpr std::string_view PendingWorkLeftText = "上次没有做完的操作还没有完成";

// work: the record as read (none when it could not be).
std::string refusalText(const RecoveryState& state, const std::optional<PendingWork>& work) {
    if (const std::optional<Waiting>& waiting = state.waiting()) {
        std::string text = "上次没有做完的“" + waiting->caption + "”还需要" +
                           std::string(verbOf(waiting->step)) + "：" + waiting->path +
                           waiting->reason;
        if (!driveAwayOf(waiting->path).empty())
            text += "\r\n" + goesOnSentence(waiting->caption, waiting->path, waiting->step);
        return text;
    }
    if (work) return "上次没有做完的“" + commandCaption(work->command) + "”还没有完成";
    return std::string(PendingWorkLeftText);
}

constexpr std::string_view TryLaterText = "请等它做完后再试。";

// The refusal of a command while another running program holds the record.
std::string runningElsewhereRefusal(std::string_view caption) {
    return "“" + std::string(caption) + std::string(RunningElsewhereText) +
           std::string(TryLaterText);
}

// The owner lock of the index folder; Unavailable when it cannot be taken
// at all.
files::FolderLock ownerLock(const files::ConfinedRoot& folder,
                            files::FolderLock::Outcome& outcome) {
    try {
        return files::FolderLock::tryAcquire(folder.nativePath(), outcome);
    } catch (const platform::Error&) {
        outcome = files::FolderLock::Outcome::Unavailable;
        return {};
    }
}

}  // namespace

namespace pending_steps {

// The caption of a record's command, "操作" for a record that could not be
// read.
std::string captionOf(const std::optional<PendingWork>& work) {
    return work ? commandCaption(work->command) : std::string("操作");
}

// The verb of a step a finisher waits for.
std::string_view verbOf(WaitStep step) {
    switch (step) {
        case WaitStep::Remove:
            return "删除";
        case WaitStep::Look:
            return "查看";
        case WaitStep::Read:
            return "读取";
        case WaitStep::Write:
            break;
    }
    return "写入";
}

// Whether anything bears the record's name: a file, a folder, a link
// (wherever it leads, or that loops); a name that cannot be looked at
// counts as there.
bool recordThere(const files::ConfinedRoot& folder) {
    try {
        return folder.status(PendingWorkFileName, files::Follow::No).has_value();
    } catch (const platform::Error&) {
        return true;
    }
}

// The owner lock of the index folder tried (held in lock when taken), and
// who holds the record. work: the record, when it could be read.
Holder holderOf(const RecoveryState& state, const files::ConfinedRoot& folder,
                const PendingWork* work, files::FolderLock& lock) {
    files::FolderLock::Outcome outcome{};
    lock = ownerLock(folder, outcome);
    if (outcome == files::FolderLock::Outcome::Held) return Holder::Running;
    if (outcome != files::FolderLock::Outcome::Unavailable) return Holder::Nobody;
    const std::string owner = work ? work->field(OwnerKey) : std::string();
    // This process's record while none of its commands runs is one a
    // command of this run left.
    if (!owner.empty() && owner == files::processIdentity() && !state.commandRunning())
        return Holder::Nobody;
    const std::optional<bool> running = files::processRunning(owner);
    if (!running) return Holder::Unknown;
    return *running ? Holder::Running : Holder::Nobody;
}

// True when the record is gone.
bool removeRecord(RecoveryState& state, const files::ConfinedRoot& folder) noexcept {
    try {
        folder.remove(PendingWorkFileName, files::ReadOnlyToo::Yes);
        state.recordGone();
        return true;
    } catch (const platform::Error& e) {
        if (e.number() != platform::err::FileNotFound) {
            state.recordMayBeLeft();
            return false;
        }
        state.recordGone();
        return true;
    } catch (...) {
    }
    return false;
}

FinishOutcome runFinisher(std::string_view programFolder, const PendingWork& work) {
    const PendingCommand* entry = findPendingCommand(work.command);
    if (!entry) return notUnderstood("命令未知");
    FinishOutcome outcome;
    try {
        outcome = entry->finish(programFolder, work);
    } catch (const platform::Error& e) {
        // A finisher that raises waits for what raised.
        outcome = waitingFor(std::string(), e);
    }
    // A path the confined layer refuses leads out of the command's folder:
    // no retry can finish it, and the record is not acted on.
    if (outcome.state == FinishOutcome::State::Waiting && outcome.refusedOutside)
        return notUnderstood(outcome.reason);
    return outcome;
}

}  // namespace pending_steps

std::optional<PendingRefusal> pendingWorkRefusal(RecoveryState& state,
                                                 std::string_view programFolder) {
    // A command of this run running holds the lock itself: its scope
    // refuses the next one.
    if (state.commandRunning()) return std::nullopt;
    try {
        const files::ConfinedRoot folder = openIndexFolder(programFolder);
        const bool recorded = recordThere(folder);
        std::optional<PendingWork> work;
        std::optional<platform::Error> unreadable;
        if (recorded) {
            try {
                work = parsePendingWork(readPendingWorkText(folder, programFolder));
            } catch (const platform::Error& e) {
                if (e.number() != platform::err::FileNotFound) unreadable = e;
            }
        }
        // Held by another program, whose command may not have written its
        // record yet.
        files::FolderLock lock;
        if (holderOf(state, folder, work ? &*work : nullptr, lock) == Holder::Running)
            return PendingRefusal{runningElsewhereRefusal(captionOf(work)), {}};
        if (!recorded) return std::nullopt;
        // A record the events could not finish yet, looked at again before
        // the next event.
        state.recordMayBeLeft();
        // A record that cannot be read, or whose work waits (its finisher
        // failed again in this run, at whatever step), may be given up.
        if (unreadable) {
            const std::string text =
                platform::cannotRead(pendingWorkFilePath(programFolder), unreadable->description());
            return PendingRefusal{text, text +
                                            "\r\n要放弃这项上次没有做完的操作吗？选“是”，"
                                            "程序把它的记录改名留着，不再按它修改任何文件，"
                                            "然后接着做现在的命令；选“否”，它的记录留着不动，"
                                            "现在的命令不做。"};
        }
        PendingRefusal refusal{refusalText(state, work), {}};
        if (const std::optional<Waiting>& waiting = state.waiting()) {
            const std::string drive = driveAwayOf(waiting->path);
            refusal.giveUpQuestion =
                refusal.text + "\r\n要放弃“" + waiting->caption + "”还没有做的部分" +
                (drive.empty() ? std::string() : "，不再等驱动器 " + drive + " ") +
                "吗？选“是”，程序把它的记录改名留着，不再按它修改任何文件，"
                "然后接着做现在的命令；选“否”，" +
                (drive.empty() ? std::string("它的记录留着不动，")
                               : "继续等驱动器 " + drive + " ，") +
                "现在的命令不做。";
        }
        return refusal;
    } catch (const platform::Error&) {
        // Decided by the command's scope.
        return std::nullopt;
    }
}

// ---- the scope ----

PendingWorkBegun PendingWorkScope::begin(RecoveryState& state, std::string_view programFolder,
                                         PendingWork work) {
    PendingWorkBegun begun;
    try {
        const files::ConfinedRoot folder = openIndexFolder(programFolder);
        files::FolderLock::Outcome outcome{};
        files::FolderLock lock = ownerLock(folder, outcome);
        const bool held = outcome == files::FolderLock::Outcome::Held;
        if (held || recordThere(folder)) {
            // Looked at again before the next event (a record no command of
            // this run left is then dealt with, or set aside).
            state.recordMayBeLeft();
            // Held by another program (a command of this run that runs
            // holds the lock itself: its record is one left over).
            const std::optional<PendingWork> left = readPendingWork(programFolder);
            begun.refusal = held && !state.commandRunning()
                                ? runningElsewhereRefusal(captionOf(left))
                                : refusalText(state, left);
            return begun;
        }
        // Where no lock can be taken, the record names its owner.
        if (const std::string owner = files::processIdentity(); !owner.empty())
            work.add(std::string(OwnerKey), owner);
        state.recordMayBeLeft();
        files::WholeFileRewrite(folder, PendingWorkFileName, formatPendingWork(work));
        begun.scope.emplace(Opening{}, state, programFolder, std::move(work), std::move(lock));
    } catch (const platform::Error& e) {
        begun.failure = e;
    }
    return begun;
}

PendingWorkScope::PendingWorkScope(Opening, RecoveryState& state, std::string_view programFolder,
                                   PendingWork work, files::FolderLock lock)
    : state_(&state),
      programFolder_(programFolder),
      work_(std::move(work)),
      lock_(std::move(lock)) {
    state_->scopeOpened();
}

PendingWorkScope::PendingWorkScope(PendingWorkScope&& other) noexcept
    : state_(other.state_),
      programFolder_(std::move(other.programFolder_)),
      work_(std::move(other.work_)),
      lock_(std::move(other.lock_)),
      ended_(std::exchange(other.ended_, true)) {
    state_->scopeOpened();
}

PendingWorkScope::~PendingWorkScope() { state_->scopeClosed(); }

void rewritePendingWork(std::string_view programFolder, const PendingWork& work) {
    files::WholeFileRewrite(openIndexFolder(programFolder), PendingWorkFileName,
                            formatPendingWork(work));
}

void PendingWorkScope::update(PendingWork work) {
    const std::string owner = work_.field(OwnerKey);
    work_ = std::move(work);
    if (!owner.empty() && !work_.has(OwnerKey)) work_.add(std::string(OwnerKey), owner);
    state_->recordMayBeLeft();
    rewritePendingWork(programFolder_, work_);
}

void PendingWorkScope::done() noexcept {
    if (ended_) return;
    ended_ = true;
    try {
        removeRecord(*state_, openIndexFolder(programFolder_));
    } catch (...) {
    }
}

FinishOutcome PendingWorkScope::settle() {
    // The record stays unless the finisher settles it (a finisher may write
    // it anew on the way).
    state_->recordMayBeLeft();
    const FinishOutcome outcome = runFinisher(programFolder_, work_);
    if (outcome.settled()) {
        done();
    } else if (outcome.state == FinishOutcome::State::Waiting) {
        state_->waitsFor(
            Waiting{commandCaption(work_.command), outcome.path, outcome.reason, outcome.step});
    }
    return outcome;
}

std::string PendingWorkScope::stillWaiting(const FinishOutcome& outcome) const {
    if (outcome.state != FinishOutcome::State::Waiting) return {};
    return pendingWorkWaitingMessage(commandCaption(work_.command), outcome.path, outcome.reason,
                                     outcome.step);
}

std::string PendingWorkScope::keep(const std::string& path, const platform::Error& e,
                                   WaitStep step) {
    return keepWaiting(path, e.description(), step);
}

std::string PendingWorkScope::keep(const FinishOutcome& waiting) {
    return keepWaiting(waiting.path, waiting.reason, waiting.step);
}

std::string PendingWorkScope::keepWaiting(const std::string& path, const std::string& reason,
                                          WaitStep step) {
    const std::string caption = commandCaption(work_.command);
    state_->waitsFor(Waiting{caption, path, reason, step});
    state_->recordMayBeLeft();
    return pendingWorkWaitingMessage(caption, path, reason, step);
}

void linkOrCopy(const files::ConfinedRoot& folder, const std::string& from, const std::string& to) {
    try {
        folder.hardLink(from, to);
    } catch (const platform::Error& linkFailure) {
        if (linkFailure.number() == platform::err::FileExists) throw;
        try {
            folder.copyInto(to, folder, from, files::OnExisting::Refuse);
        } catch (const platform::Error& copyFailure) {
            if (copyFailure.number() == platform::err::FileExists) throw linkFailure;
            throw;
        }
    }
}

std::string pendingWorkReport(std::string_view caption, bool finished) {
    return "上次没有做完的“" + std::string(caption) + "”已经" + (finished ? "完成" : "撤销") + "。";
}

std::string notDoneReport(std::string_view caption, std::string_view what) {
    return "上次没有做完的“" + std::string(caption) + "”没有做完：" + std::string(what);
}

std::string notMadeReport(std::string_view caption, std::string_view path, std::string_view why) {
    return pendingWorkReport(caption, false) + "\r\n" + std::string(why) + std::string(path);
}

void tellNotMade(FinishOutcome& outcome, std::string_view caption, std::string_view path,
                 std::string_view why) {
    outcome.told = notMadeReport(caption, path, why);
    outcome.left = std::string(why) + std::string(path);
}

std::string pendingWorkWaitingMessage(std::string_view caption, std::string_view path,
                                      std::string_view reason, WaitStep step) {
    std::string told;
    switch (step) {
        case WaitStep::Write:
            told = platform::cannotSave(path, reason);
            break;
        case WaitStep::Remove:
            told = "不能删除文件: " + std::string(path) + std::string(reason);
            break;
        case WaitStep::Look:
            told = "不能查看文件: " + std::string(path) + std::string(reason);
            break;
        case WaitStep::Read:
            told = platform::cannotRead(path, reason);
            break;
    }
    return told + "\r\n" + goesOnSentence(caption, path, step);
}

}  // namespace recovery
