#include "catalogue/pending_work.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "catalogue/index_line.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/drives.h"
#include "platform/files/text_file.h"
#include "platform/system/settings_store.h"

namespace catalogue {

namespace files = platform::files;

std::string PendingWork::field(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

std::vector<std::string> PendingWork::valuesOf(std::string_view key) const {
    std::vector<std::string> values;
    for (const auto& [k, v] : fields)
        if (k == key) values.push_back(v);
    return values;
}

bool PendingWork::has(std::string_view key) const {
    for (const auto& field : fields)
        if (field.first == key) return true;
    return false;
}

bool PendingWork::holdsKeys(std::initializer_list<std::string_view> required,
                            std::initializer_list<std::string_view> optional) const {
    for (const std::string_view key : required)
        if (!has(key)) return false;
    for (const auto& field : fields) {
        bool known = field.first == "owner";
        for (const auto& keys : {required, optional})
            for (const std::string_view key : keys) known = known || field.first == key;
        if (!known) return false;
    }
    return true;
}

bool isPendingWorkKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key)
        if (c < 'a' || c > 'z') return false;
    return true;
}

namespace {

void requireKey(std::string_view key) {
    if (!isPendingWorkKey(key))
        throw std::logic_error("a pending-work key is a to z only: \"" + std::string(key) + "\"");
}

bool holdsControlCharacter(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

PendingWork& PendingWork::add(std::string key, std::string value) {
    requireKey(key);
    fields.emplace_back(std::move(key), std::move(value));
    return *this;
}

std::string formatPendingWork(const PendingWork& work) {
    std::string text = work.command + "\r\n";
    for (const auto& [key, value] : work.fields) {
        requireKey(key);
        text += key + "=" + value + "\r\n";
    }
    return text;
}

std::optional<PendingWork> parsePendingWork(std::string_view text) {
    // The lines, each ended by CR LF (the last one may lack it).
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    if (lines.empty()) return std::nullopt;
    std::optional<PendingWork> work;
    for (const std::string_view line : lines) {
        if (line.empty() || holdsControlCharacter(line)) return std::nullopt;
        if (!work) {
            work = PendingWork{std::string(line), {}};
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || !isPendingWorkKey(line.substr(0, equals)))
            return std::nullopt;
        work->add(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    return work;
}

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

namespace {

bool mayBeLeft = false;
// The scopes of this process that are alive (a command running).
int liveScopes = 0;

// What the record waits for, as last told in this run.
struct Waiting {
    std::string caption, path, reason;
    WaitStep step = WaitStep::Write;
    bool operator==(const Waiting&) const = default;
};
std::optional<Waiting> waiting;
// The failure to read the record last told in this run.
std::optional<std::string> toldUnreadable;
constexpr std::string_view CannotReadText = "不能读取文件: ";

constexpr std::string_view OwnerKey = "owner";

std::string captionOf(std::string_view command) {
    const PendingCommand* entry = findPendingCommand(command);
    return entry ? std::string(entry->caption) : std::string(command);
}

// The caption of a record's command, "操作" for a record that could not be
// read.
std::string captionOf(const std::optional<PendingWork>& work) {
    return work ? captionOf(work->command) : std::string("操作");
}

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

std::string refusalText(std::string_view programFolder) {
    if (waiting) {
        std::string text = "上次没有做完的“" + waiting->caption + "”还需要" +
                           std::string(verbOf(waiting->step)) + "：" + waiting->path +
                           waiting->reason;
        if (!driveAwayOf(waiting->path).empty())
            text += "\r\n" + goesOnSentence(waiting->caption, waiting->path, waiting->step);
        return text;
    }
    if (const std::optional<PendingWork> work = readPendingWork(programFolder))
        return "上次没有做完的“" + captionOf(work->command) + "”还没有完成";
    return std::string(PendingWorkLeftText);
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

constexpr std::string_view RunningElsewhereText = "”正在另一个运行中的程序里进行，";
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

// Who acts on a record: nobody (it is this run's, or its program has
// ended), another running program, or a program not proved to have ended
// (where the file system takes no lock and the record's owner cannot be
// told).
enum class Holder { Nobody, Running, Unknown };

// The owner lock of the index folder tried (held in lock when taken), and
// who holds the record. work: the record, when it could be read.
Holder holderOf(const files::ConfinedRoot& folder, const PendingWork* work,
                files::FolderLock& lock) {
    files::FolderLock::Outcome outcome{};
    lock = ownerLock(folder, outcome);
    if (outcome == files::FolderLock::Outcome::Held) return Holder::Running;
    if (outcome != files::FolderLock::Outcome::Unavailable) return Holder::Nobody;
    const std::string owner = work ? work->field(OwnerKey) : std::string();
    // This process's record while none of its commands runs is one a
    // command of this run left.
    if (!owner.empty() && owner == files::processIdentity() && liveScopes == 0)
        return Holder::Nobody;
    const std::optional<bool> running = files::processRunning(owner);
    if (!running) return Holder::Unknown;
    return *running ? Holder::Running : Holder::Nobody;
}

// True when the record is gone.
bool removeRecord(const files::ConfinedRoot& folder) noexcept {
    try {
        folder.remove(PendingWorkFileName, files::ReadOnlyToo::Yes);
        mayBeLeft = false;
        waiting.reset();
        return true;
    } catch (const platform::Error& e) {
        mayBeLeft = e.number() != platform::err::FileNotFound;
        if (!mayBeLeft) waiting.reset();
        return !mayBeLeft;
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

}  // namespace

bool pendingWorkMayBeLeft() { return mayBeLeft; }

void setPendingWorkMayBeLeft(bool left) { mayBeLeft = left; }

std::optional<PendingRefusal> pendingWorkRefusal(std::string_view programFolder) {
    // A command of this process running holds the lock itself: its scope
    // refuses the next one.
    if (liveScopes > 0) return std::nullopt;
    try {
        const files::ConfinedRoot folder = openIndexFolder(programFolder);
        const bool recorded = recordThere(folder);
        std::optional<PendingWork> work;
        std::optional<platform::Error> unreadable;
        if (recorded) {
            try {
                work = parsePendingWork(files::WholeFileRead(pendingWorkFilePath(programFolder)));
            } catch (const platform::Error& e) {
                if (e.number() != platform::err::FileNotFound) unreadable = e;
            }
        }
        // Held by another program, whose command may not have written its
        // record yet.
        files::FolderLock lock;
        if (holderOf(folder, work ? &*work : nullptr, lock) == Holder::Running)
            return PendingRefusal{runningElsewhereRefusal(captionOf(work)), {}};
        if (!recorded) return std::nullopt;
        // A record the events could not finish yet, looked at again before
        // the next event.
        mayBeLeft = true;
        // A record that cannot be read, or that waits for a drive that is
        // away, may be given up.
        if (unreadable) {
            const std::string text = std::string(CannotReadText) +
                                     pendingWorkFilePath(programFolder) + unreadable->description();
            return PendingRefusal{text, text +
                                            "\r\n要放弃这项上次没有做完的操作吗？选“是”，"
                                            "程序把它的记录改名留着，不再按它修改任何文件，"
                                            "然后接着做现在的命令；选“否”，它的记录留着不动。"};
        }
        PendingRefusal refusal{refusalText(programFolder), {}};
        if (const std::string drive = waiting ? driveAwayOf(waiting->path) : std::string();
            !drive.empty())
            refusal.giveUpQuestion = refusal.text + "\r\n要放弃“" + waiting->caption +
                                     "”还没有做的部分，不再等驱动器 " + drive +
                                     " 吗？选“是”，程序把它的记录改名留着，不再按它修改任何文件，"
                                     "然后接着做现在的命令；选“否”，继续等驱动器 " +
                                     drive + "。";
        return refusal;
    } catch (const platform::Error&) {
        // Decided by the command's scope.
        return std::nullopt;
    }
}

std::string stillWaitingMessage(std::string_view caption, const FinishOutcome& outcome) {
    if (outcome.state != FinishOutcome::State::Waiting) return {};
    return pendingWorkWaitingMessage(caption, outcome.path, outcome.reason, outcome.step);
}

// ---- the scope ----

PendingWorkBegun PendingWorkScope::begin(std::string_view programFolder, PendingWork work) {
    PendingWorkBegun begun;
    try {
        const files::ConfinedRoot folder = openIndexFolder(programFolder);
        files::FolderLock::Outcome outcome{};
        files::FolderLock lock = ownerLock(folder, outcome);
        const bool held = outcome == files::FolderLock::Outcome::Held;
        if (held || folder.exists(PendingWorkFileName)) {
            // Looked at again before the next event (a record no command of
            // this run left is then dealt with, or set aside).
            mayBeLeft = true;
            // Held by another program (a command of this process that runs
            // holds the lock itself: its record is one left over).
            begun.refusal = held && liveScopes == 0
                                ? runningElsewhereRefusal(captionOf(readPendingWork(programFolder)))
                                : refusalText(programFolder);
            return begun;
        }
        // Where no lock can be taken, the record names its owner.
        if (const std::string owner = files::processIdentity(); !owner.empty())
            work.add(std::string(OwnerKey), owner);
        mayBeLeft = true;
        files::WholeFileRewrite(folder, PendingWorkFileName, formatPendingWork(work));
        begun.scope.emplace(Opening{}, programFolder, std::move(work), std::move(lock));
    } catch (const platform::Error& e) {
        begun.failure = e;
    }
    return begun;
}

PendingWorkScope::PendingWorkScope(Opening, std::string_view programFolder, PendingWork work,
                                   files::FolderLock lock)
    : programFolder_(programFolder), work_(std::move(work)), lock_(std::move(lock)) {
    ++liveScopes;
}

PendingWorkScope::PendingWorkScope(PendingWorkScope&& other) noexcept
    : programFolder_(std::move(other.programFolder_)),
      work_(std::move(other.work_)),
      lock_(std::move(other.lock_)),
      ended_(std::exchange(other.ended_, true)) {
    ++liveScopes;
}

PendingWorkScope::~PendingWorkScope() { --liveScopes; }

void rewritePendingWork(std::string_view programFolder, const PendingWork& work) {
    mayBeLeft = true;
    files::WholeFileRewrite(openIndexFolder(programFolder), PendingWorkFileName,
                            formatPendingWork(work));
}

void PendingWorkScope::update(PendingWork work) {
    const std::string owner = work_.field(OwnerKey);
    work_ = std::move(work);
    if (!owner.empty() && !work_.has(OwnerKey)) work_.add(std::string(OwnerKey), owner);
    rewritePendingWork(programFolder_, work_);
}

void PendingWorkScope::done() noexcept {
    if (ended_) return;
    ended_ = true;
    try {
        removeRecord(openIndexFolder(programFolder_));
    } catch (...) {
    }
}

FinishOutcome PendingWorkScope::settle() {
    const FinishOutcome outcome = runFinisher(programFolder_, work_);
    if (outcome.settled()) {
        done();
    } else if (outcome.state == FinishOutcome::State::Waiting) {
        waiting = Waiting{captionOf(work_.command), outcome.path, outcome.reason, outcome.step};
    }
    return outcome;
}

std::string PendingWorkScope::keep(const std::string& path, const platform::Error& e,
                                   WaitStep step) {
    const std::string caption = captionOf(work_.command);
    waiting = Waiting{caption, path, e.description(), step};
    mayBeLeft = true;
    return pendingWorkWaitingMessage(caption, path, e.description(), step);
}

// ---- the start and the events ----

namespace {

// Where the settings remember a settled record that could not be removed,
// by its digest.
constexpr std::string_view SettledApp = "Zelbrin";
constexpr std::string_view SettledSection = "PendingWork";
constexpr std::string_view SettledKey = "settled";

// The record's digest (FNV-1a, 64 bits, in hex), with its program folder.
std::string recordDigest(std::string_view programFolder, std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    };
    add(programFolder);
    add(std::string_view("\0", 1));
    add(text);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// The record (or what is in its place: the name is not followed) renamed
// to the first free of "pending-<date>.bad", "-2", … in the index folder:
// its new path, or why it could not be renamed.
struct SetAside {
    bool done = false;
    std::string told;
};
SetAside renameAside(std::string_view programFolder, const files::ConfinedRoot& folder,
                     std::string_view today) {
    std::optional<platform::Error> failure;
    // The first free name: a name taken is passed over, however many are.
    for (int n = 1;; ++n) {
        const std::string name = "pending-" + std::string(today) +
                                 (n == 1 ? std::string() : "-" + std::to_string(n)) + ".bad";
        try {
            folder.rename(PendingWorkFileName, name, files::OnExisting::Refuse);
            waiting.reset();
            toldUnreadable.reset();
            mayBeLeft = false;
            return {true, indexFolderPath(programFolder) + "\\" + name};
        } catch (const platform::Error& e) {
            failure = e;
            if (e.number() != platform::err::FileExists) break;
        }
    }
    mayBeLeft = true;
    return {false, failure ? failure->description() : std::string()};
}

// Set aside as above after the lines that say why (each ended by CR LF),
// with the one message that names both files.
std::string setAside(std::string_view programFolder, const files::ConfinedRoot& folder,
                     std::string_view today, const std::string& why) {
    const SetAside aside = renameAside(programFolder, folder, today);
    return why + (aside.done ? "它已经改名为：\r\n" + aside.told + "\r\n程序没有按它修改任何文件。"
                             : "不能把它改名：" + aside.told);
}

// The lines of a record not understood.
std::string notUnderstoodLines(std::string_view programFolder, const std::string& why) {
    return "无法识别上次没有做完的操作的记录：\r\n" + pendingWorkFilePath(programFolder) +
           "\r\n（" + why + "）\r\n";
}

}  // namespace

std::vector<std::string> dealWithPendingWork(std::string_view programFolder,
                                             platform::system::SettingsStore& settings,
                                             std::string_view today, bool atStart) {
    if (atStart) {
        waiting.reset();
        toldUnreadable.reset();
    }
    std::optional<files::ConfinedRoot> folder;
    try {
        folder.emplace(openIndexFolder(programFolder));
    } catch (const platform::Error&) {
        mayBeLeft = false;
        return {};
    }
    if (!recordThere(*folder)) {
        mayBeLeft = false;
        waiting.reset();
        return {};
    }
    const std::string path = pendingWorkFilePath(programFolder);
    std::optional<PendingWork> work;
    std::string text;
    std::string unreadable;
    // A record that cannot be read now (permission, I/O) says nothing of
    // what it holds: it stays, and is tried again. A folder or a link in
    // its place (whatever it leads to) is no record.
    std::optional<platform::Error> readFailure;
    std::optional<platform::Error> noRecord;
    try {
        text = files::WholeFileRead(path);
        work = parsePendingWork(text);
        if (!work)
            unreadable = text.find_first_not_of("\r\n") == std::string::npos ? "记录是空的"
                                                                             : "记录的格式不对";
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::FileNotFound && !recordThere(*folder)) {
            // Gone since it was seen: its work was settled meanwhile.
            mayBeLeft = false;
            return {};
        }
        std::optional<files::EntryStatus> status;
        try {
            status = folder->status(PendingWorkFileName, files::Follow::No);
        } catch (const platform::Error&) {
        }
        if (status && (status->isFolder || status->isLink))
            noRecord = e;
        else
            readFailure = e;
    }

    // A live owner's record is left alone.
    files::FolderLock lock;
    const Holder holder = holderOf(*folder, work ? &*work : nullptr, lock);
    const std::string caption = captionOf(work);
    if (holder != Holder::Nobody) {
        mayBeLeft = false;
        if (!atStart) return {};
        if (holder == Holder::Running)
            return {"“" + caption + std::string(RunningElsewhereText) + "它的记录留着不动：" +
                    path};
        return {"不能确定做“" + caption + "”的程序是否已经结束，它的记录留着不动：" + path};
    }

    if (readFailure) {
        mayBeLeft = true;
        const std::string told = std::string(CannotReadText) + path + readFailure->description();
        if (!atStart && toldUnreadable == told) return {};
        toldUnreadable = told;
        return {told};
    }
    toldUnreadable.reset();
    if (noRecord)
        return {setAside(programFolder, *folder, today,
                         std::string(CannotReadText) + path + noRecord->description() + "\r\n")};
    if (!work)
        return {
            setAside(programFolder, *folder, today, notUnderstoodLines(programFolder, unreadable))};
    const PendingCommand* entry = findPendingCommand(work->command);
    if (entry && entry->understood && !entry->understood(settings, programFolder, *work))
        return {setAside(programFolder, *folder, today,
                         notUnderstoodLines(programFolder, "记录里的索引文件或目标文件夹不对"))};
    const FinishOutcome finished = runFinisher(programFolder, *work);
    switch (finished.state) {
        case FinishOutcome::State::NotUnderstood:
            return {setAside(programFolder, *folder, today,
                             notUnderstoodLines(programFolder, finished.why))};
        case FinishOutcome::State::Waiting: {
            mayBeLeft = true;
            const Waiting now{caption, finished.path, finished.reason, finished.step};
            if (!atStart && waiting == now) return {};
            waiting = now;
            return {
                pendingWorkWaitingMessage(caption, finished.path, finished.reason, finished.step)};
        }
        case FinishOutcome::State::Settled:
            break;
    }
    // A settled record that could not be removed is found again (before
    // the next event, or at the next start): what it told is not told
    // again. The settings remember it, as the index folder could not be
    // changed.
    const bool toldBefore = settings.get(SettledApp, SettledSection, SettledKey, "") ==
                            recordDigest(programFolder, text);
    const bool removed = removeRecord(*folder);
    try {
        if (removed && toldBefore)
            settings.save(SettledApp, SettledSection, SettledKey, "");
        else if (!removed && (finished.changed || !finished.told.empty()) && !toldBefore)
            // The record as the finisher left it (it may have written what
            // the record lacked).
            settings.save(SettledApp, SettledSection, SettledKey,
                          recordDigest(programFolder, files::WholeFileRead(path)));
    } catch (const std::exception&) {
    }
    if (toldBefore || (!finished.changed && finished.told.empty())) return {};
    return {finished.told.empty() ? pendingWorkReport(caption, finished.finished) : finished.told};
}

GivenUp givePendingWorkUp(std::string_view programFolder, std::string_view today) {
    std::string told;
    if (waiting) {
        told = "已经放弃上次没有做完的“" + waiting->caption + "”。\r\n它停在" +
               std::string(verbOf(waiting->step)) + "这个文件之前：" + waiting->path +
               "\r\n这一步和它后面的步骤都没有做；前面已经做了的都留着，没有撤销。\r\n";
    } else {
        told =
            "已经放弃上次没有做完的操作。\r\n它的记录不能读取，不知道它做到了哪一步；"
            "已经做了的都留着，没有撤销。\r\n";
    }
    try {
        const SetAside aside = renameAside(programFolder, openIndexFolder(programFolder), today);
        if (aside.done) return {true, told + "它的记录已经改名为：\r\n" + aside.told};
        return {false, "没有放弃上次没有做完的操作，它的记录不能改名：" + aside.told};
    } catch (const platform::Error& e) {
        return {false, "没有放弃上次没有做完的操作，它的记录不能改名：" + e.description()};
    }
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

std::optional<PendingWork> readPendingWork(std::string_view programFolder) {
    try {
        return parsePendingWork(files::WholeFileRead(pendingWorkFilePath(programFolder)));
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

std::string pendingWorkFilePath(std::string_view programFolder) {
    return indexFolderPath(programFolder) + "\\" + std::string(PendingWorkFileName);
}

std::string pendingWorkReport(std::string_view caption, bool finished) {
    return "上次没有做完的“" + std::string(caption) + "”已经" + (finished ? "完成" : "撤销") + "。";
}

std::string notDoneReport(std::string_view caption, std::string_view what) {
    return "上次没有做完的“" + std::string(caption) + "”没有做完：" + std::string(what);
}

std::string pendingWorkWaitingMessage(std::string_view caption, std::string_view path,
                                      std::string_view reason, WaitStep step) {
    const std::string_view cannot = step == WaitStep::Remove ? "不能删除文件: "
                                    : step == WaitStep::Look ? "不能查看文件: "
                                    : step == WaitStep::Read ? CannotReadText
                                                             : "不能保存文件: ";
    return std::string(cannot) + std::string(path) + std::string(reason) + "\r\n" +
           goesOnSentence(caption, path, step);
}

}  // namespace catalogue
