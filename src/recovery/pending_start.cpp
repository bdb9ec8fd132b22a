// The start's and the events' dealing with a record an earlier run (or a
// failed step of this one) left, and giving its work up
// (recovery/pending_work.h).
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/program_folder.h"
#include "platform/files/text_file.h"
#include "platform/system/settings_store.h"
#include "recovery/pending_steps.h"
#include "recovery/pending_work.h"
#include "recovery/recovery_state.h"

namespace recovery {

namespace files = platform::files;
using platform::files::indexFolderPath;
using platform::files::openIndexFolder;
using namespace pending_steps;

// ---- the start and the events ----

namespace {

// Where the settings remember a settled record that could not be removed,
// by its digest.
constexpr std::string_view SettledApp = "Zelbrin";
constexpr std::string_view SettledSection = "PendingWork";
constexpr std::string_view SettledKey = "settled";

// The record's digest, with its program folder.
std::string recordDigest(std::string_view programFolder, std::string_view text) {
    return textDigest({programFolder, std::string_view("\0", 1), text});
}

// The record (or what is in its place: the name is not followed) renamed
// to the first free of "pending-<date>.bad", "-2", … in the index folder:
// its new path, or why it could not be renamed.
struct SetAside {
    bool done = false;
    std::string told;
};
SetAside renameAside(RecoveryState& state, std::string_view programFolder,
                     const files::ConfinedRoot& folder, std::string_view today) {
    // Names that cannot even be looked at are passed over too, but not
    // without end.
    constexpr int MostUnlookable = 100;
    int unlookable = 0;
    std::optional<platform::Error> failure;
    for (int n = 1;; ++n) {
        const std::string name = "pending-" + std::string(today) +
                                 (n == 1 ? std::string() : "-" + std::to_string(n)) + ".bad";
        // A name taken (a file, a folder, a link wherever it leads) is passed
        // over without trying it: the record never goes onto or through one.
        try {
            if (folder.status(name, files::Follow::No)) continue;
        } catch (const platform::Error& e) {
            failure = e;
            if (++unlookable >= MostUnlookable) break;
            continue;
        }
        try {
            folder.rename(PendingWorkFileName, name, files::OnExisting::Refuse);
            state.recordSetAside();
            return {true, indexFolderPath(programFolder) + "\\" + name};
        } catch (const platform::Error& e) {
            failure = e;
            // Taken meanwhile, or refused as a name (it leads out): the next.
            if (e.number() != platform::err::FileExists && !files::isOutsideRefusal(e)) break;
        }
    }
    state.recordMayBeLeft();
    return {false, failure ? failure->description() : std::string()};
}

// The record found in the index folder, and what this start or event does
// with it.
struct Found {
    RecoveryState& state;
    std::string_view programFolder;
    const files::ConfinedRoot& folder;
    std::string_view today;
    bool atStart;
};

// Set aside as above after the lines that say why (each ended by CR LF),
// with the one message that names both files. A set-aside that fails is
// told once in a run: the record stays, and the events do not tell it again
// before every click.
std::vector<std::string> setAside(const Found& found, const std::string& why) {
    const SetAside aside = renameAside(found.state, found.programFolder, found.folder, found.today);
    if (aside.done)
        return {why + "它已经改名为：\r\n" + aside.told + "\r\n程序没有按它修改任何文件。"};
    const std::string told = why + "不能把它改名：" + aside.told;
    if (!found.state.tellAsideFailure(told)) return {};
    return {told};
}

// The lines of a record not understood.
std::string notUnderstoodLines(std::string_view programFolder, const std::string& why) {
    return "无法识别上次没有做完的操作的记录：\r\n" + pendingWorkFilePath(programFolder) +
           "\r\n（" + why + "）\r\n";
}

// The lines of a record this program wrote (it names its owner) that is not
// acted on: what the files now hold does not agree with it.
std::string notContinuedLines(std::string_view programFolder, std::string_view caption,
                              const std::string& why) {
    return "上次没有做完的“" + std::string(caption) +
           "”不能接着做，它的记录和现在的文件不符：\r\n" + pendingWorkFilePath(programFolder) +
           "\r\n（" + why + "）\r\n";
}

// The lines of a record set aside unacted on: the program's own record by
// its command, any other as not understood.
std::string setAsideLines(std::string_view programFolder, const PendingWork& work,
                          std::string_view caption, const std::string& why) {
    const bool own = findPendingCommand(work.command) && work.has(OwnerKey);
    return own ? notContinuedLines(programFolder, caption, why)
               : notUnderstoodLines(programFolder, why);
}

// What is in the record's place, as read.
struct RecordRead {
    std::string text;
    std::optional<PendingWork> work;
    // Why the text that was read is no record.
    std::string notRecord;
    // The record cannot be read now (permission, I/O): it says nothing of
    // what it holds, stays, and is tried again.
    std::optional<platform::Error> failure;
    // A folder or a link in its place (whatever it leads to, also a
    // readable file): no record.
    std::optional<platform::Error> noRecord;
    // Gone since it was seen: its work was settled meanwhile.
    bool gone = false;
};
RecordRead readRecord(const files::ConfinedRoot& folder, std::string_view programFolder) {
    RecordRead read;
    try {
        read.text = readPendingWorkText(folder, programFolder);
        read.work = parsePendingWork(read.text);
        if (!read.work)
            read.notRecord = read.text.find_first_not_of("\r\n") == std::string::npos
                                 ? "记录是空的"
                                 : "记录的格式不对";
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::FileNotFound && !recordThere(folder)) {
            read.gone = true;
            return read;
        }
        std::optional<files::EntryStatus> status;
        try {
            status = folder.status(PendingWorkFileName, files::Follow::No);
        } catch (const platform::Error&) {
        }
        if (status && (status->isFolder || status->isLink))
            read.noRecord = e;
        else
            read.failure = e;
    }
    return read;
}

// What the start tells of a record another program holds (or may hold): it
// is left alone.
std::string leftAloneMessage(Holder holder, std::string_view caption, const std::string& path) {
    if (holder == Holder::Running)
        return "“" + std::string(caption) + std::string(RunningElsewhereText) +
               "它的记录留着不动：" + path;
    return "不能确定做“" + std::string(caption) + "”的程序是否已经结束，它的记录留着不动：" + path;
}

// A settled record goes, and what its finisher did is told. One that could
// not be removed is found again (before the next event, or at the next
// start): what it told is not told again. The settings remember it, as the
// index folder could not be changed.
std::vector<std::string> settledReport(const Found& found,
                                       platform::system::SettingsStore& settings,
                                       const std::string& text, const FinishOutcome& finished,
                                       std::string_view caption) {
    const bool toldBefore = settings.get(SettledApp, SettledSection, SettledKey, "") ==
                            recordDigest(found.programFolder, text);
    const bool removed = removeRecord(found.state, found.folder);
    try {
        if (removed && toldBefore)
            settings.save(SettledApp, SettledSection, SettledKey, "");
        else if (!removed && (finished.changed || !finished.told.empty()) && !toldBefore)
            // The record as the finisher left it (it may have written what
            // the record lacked).
            settings.save(SettledApp, SettledSection, SettledKey,
                          recordDigest(found.programFolder,
                                       readPendingWorkText(found.folder, found.programFolder)));
    } catch (const std::exception&) {
    }
    if (toldBefore || (!finished.changed && finished.told.empty())) return {};
    return {finished.told.empty() ? pendingWorkReport(caption, finished.finished) : finished.told};
}

// A record read and understood as a record: checked against the settings,
// then finished by its command's finisher, which settles it, makes it wait,
// or does not understand it.
std::vector<std::string> finishRecord(const Found& found, platform::system::SettingsStore& settings,
                                      const RecordRead& read, const std::string& caption) {
    const PendingWork& work = *read.work;
    const PendingCommand* entry = findPendingCommand(work.command);
    if (entry && entry->understood && !entry->understood(settings, found.programFolder, work))
        return setAside(found, setAsideLines(found.programFolder, work, caption,
                                             "记录里的索引文件或目标文件夹不对"));
    const FinishOutcome finished = runFinisher(found.programFolder, work);
    switch (finished.state) {
        case FinishOutcome::State::NotUnderstood:
            return setAside(found, setAsideLines(found.programFolder, work, caption, finished.why));
        case FinishOutcome::State::Waiting: {
            found.state.recordMayBeLeft();
            const Waiting now{caption, finished.path, finished.reason, finished.step};
            if (!found.state.tellWaiting(now, found.atStart)) return {};
            return {
                pendingWorkWaitingMessage(caption, finished.path, finished.reason, finished.step)};
        }
        case FinishOutcome::State::Settled:
            break;
    }
    return settledReport(found, settings, read.text, finished, caption);
}

}  // namespace

std::vector<std::string> dealWithPendingWork(RecoveryState& state, std::string_view programFolder,
                                             platform::system::SettingsStore& settings,
                                             std::string_view today, bool atStart) {
    if (atStart) state.startTellingAnew();
    std::optional<files::ConfinedRoot> folder;
    try {
        folder.emplace(openIndexFolder(programFolder));
    } catch (const platform::Error&) {
        state.nothingToDealWith();
        return {};
    }
    if (!recordThere(*folder)) {
        state.recordGone();
        return {};
    }
    const RecordRead read = readRecord(*folder, programFolder);
    if (read.gone) {
        state.recordGone();
        return {};
    }

    // A live owner's record is left alone.
    const std::string path = pendingWorkFilePath(programFolder);
    files::FolderLock lock;
    const Holder holder = holderOf(state, *folder, read.work ? &*read.work : nullptr, lock);
    const std::string caption = captionOf(read.work);
    if (holder != Holder::Nobody) {
        state.nothingToDealWith();
        if (!atStart) return {};
        return {leftAloneMessage(holder, caption, path)};
    }

    if (read.failure) {
        state.recordMayBeLeft();
        const std::string told = platform::cannotRead(path, read.failure->description());
        if (!state.tellUnreadable(told, atStart)) return {};
        return {told};
    }
    state.forgetUnreadable();
    const Found found{state, programFolder, *folder, today, atStart};
    if (read.noRecord)
        return setAside(found, platform::cannotRead(path, read.noRecord->description()) + "\r\n");
    if (!read.work) return setAside(found, notUnderstoodLines(programFolder, read.notRecord));
    return finishRecord(found, settings, read, caption);
}

namespace {

// A give-up whose set-aside failed: the work still waits, and the command
// that asked is not done.
std::string notGivenUp(std::string_view reason) {
    return "没有放弃上次没有做完的操作，它的记录不能改名：" + std::string(reason) +
           "\r\n现在的命令没有做。";
}

}  // namespace

GivenUp givePendingWorkUp(RecoveryState& state, std::string_view programFolder,
                          std::string_view today) {
    std::string told;
    if (const std::optional<Waiting>& waiting = state.waiting()) {
        told = "已经放弃上次没有做完的“" + waiting->caption + "”。\r\n它停在" +
               std::string(verbOf(waiting->step)) + "这个文件之前：" + waiting->path +
               "\r\n这一步和它后面的步骤都没有做；前面已经做了的都留着，没有撤销。\r\n";
    } else {
        told =
            "已经放弃上次没有做完的操作。\r\n它的记录不能读取，不知道它做到了哪一步；"
            "已经做了的都留着，没有撤销。\r\n";
    }
    try {
        const SetAside aside =
            renameAside(state, programFolder, openIndexFolder(programFolder), today);
        if (aside.done) return {true, told + "它的记录已经改名为：\r\n" + aside.told};
        return {false, notGivenUp(aside.told)};
    } catch (const platform::Error& e) {
        return {false, notGivenUp(e.description())};
    }
}

}  // namespace recovery
