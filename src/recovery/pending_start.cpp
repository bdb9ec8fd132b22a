// The start's and the events' dealing with a record an earlier run (or a
// failed step of this one) left, and giving its work up
// (recovery/pending_work.h).
#include <cstdint>
#include <cstdio>

#include "catalogue/index_line.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/system/settings_store.h"
#include "recovery/pending_work.h"
#include "recovery/pending_work_state.h"

namespace recovery {

namespace files = platform::files;
using catalogue::indexFolderPath;
using catalogue::openIndexFolder;
using namespace pending_state;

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
            waiting.reset();
            toldUnreadable.reset();
            toldAsideFailure.reset();
            mayBeLeft = false;
            return {true, indexFolderPath(programFolder) + "\\" + name};
        } catch (const platform::Error& e) {
            failure = e;
            // Taken meanwhile, or refused as a name (it leads out): the next.
            if (e.number() != platform::err::FileExists && !files::isOutsideRefusal(e)) break;
        }
    }
    mayBeLeft = true;
    return {false, failure ? failure->description() : std::string()};
}

// Set aside as above after the lines that say why (each ended by CR LF),
// with the one message that names both files. A set-aside that fails is
// told once in a run: the record stays, and the events do not tell it again
// before every click.
std::vector<std::string> setAside(std::string_view programFolder, const files::ConfinedRoot& folder,
                                  std::string_view today, const std::string& why) {
    const SetAside aside = renameAside(programFolder, folder, today);
    if (aside.done)
        return {why + "它已经改名为：\r\n" + aside.told + "\r\n程序没有按它修改任何文件。"};
    const std::string told = why + "不能把它改名：" + aside.told;
    if (toldAsideFailure == told) return {};
    toldAsideFailure = told;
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
    const bool own = findPendingCommand(work.command) && work.has("owner");
    return own ? notContinuedLines(programFolder, caption, why)
               : notUnderstoodLines(programFolder, why);
}

}  // namespace

std::vector<std::string> dealWithPendingWork(std::string_view programFolder,
                                             platform::system::SettingsStore& settings,
                                             std::string_view today, bool atStart) {
    if (atStart) {
        waiting.reset();
        toldUnreadable.reset();
        toldAsideFailure.reset();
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
    // its place (whatever it leads to, also a readable file) is no record.
    std::optional<platform::Error> readFailure;
    std::optional<platform::Error> noRecord;
    try {
        text = readPendingWorkText(*folder, programFolder);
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
        return setAside(programFolder, *folder, today,
                        std::string(CannotReadText) + path + noRecord->description() + "\r\n");
    if (!work)
        return setAside(programFolder, *folder, today,
                        notUnderstoodLines(programFolder, unreadable));
    const PendingCommand* entry = findPendingCommand(work->command);
    if (entry && entry->understood && !entry->understood(settings, programFolder, *work))
        return setAside(
            programFolder, *folder, today,
            setAsideLines(programFolder, *work, caption, "记录里的索引文件或目标文件夹不对"));
    const FinishOutcome finished = runFinisher(programFolder, *work);
    switch (finished.state) {
        case FinishOutcome::State::NotUnderstood:
            return setAside(programFolder, *folder, today,
                            setAsideLines(programFolder, *work, caption, finished.why));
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
                          recordDigest(programFolder, readPendingWorkText(*folder, programFolder)));
    } catch (const std::exception&) {
    }
    if (toldBefore || (!finished.changed && finished.told.empty())) return {};
    return {finished.told.empty() ? pendingWorkReport(caption, finished.finished) : finished.told};
}

namespace {

// A give-up whose set-aside failed: the work still waits, and the command
// that asked is not done.
std::string notGivenUp(std::string_view reason) {
    return "没有放弃上次没有做完的操作，它的记录不能改名：" + std::string(reason) +
           "\r\n现在的命令没有做。";
}

}  // namespace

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
        return {false, notGivenUp(aside.told)};
    } catch (const platform::Error& e) {
        return {false, notGivenUp(e.description())};
    }
}

}  // namespace recovery
