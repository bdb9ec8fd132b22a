#include "catalogue/note_store_plan.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "catalogue/index_line.h"
#include "catalogue/note_file.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/text/digest.h"
#include "platform/text/text.h"

namespace catalogue {

namespace files = platform::files;

namespace {

// The record's keys: the disc's name, the file written, each file that
// goes, the digest of the file's new text.
constexpr std::string_view DiscKey = "disc";
constexpr std::string_view FileKey = "file";
constexpr std::string_view DropKey = "drop";
constexpr std::string_view SumKey = "sum";

constexpr std::string_view MissingKeys = "记录缺少内容";
constexpr std::string_view NotOwnFile = "记录里有不是这张光盘的文件";

const DiscFileKind& kindOf(std::string_view command) {
    return command == UsageStoreCommand ? UsageFileKind : NoteFileKind;
}

std::string inIndexFolder(std::string_view programFolder, std::string_view name) {
    return indexFolderPath(programFolder) + "\\" + std::string(name);
}

}  // namespace

recovery::Planned<NoteStorePlan> NoteStorePlan::make(std::string_view programFolder,
                                                     std::string_view disc,
                                                     const DiscFileKind& kind, std::string_view key,
                                                     std::string text) {
    NoteStorePlan plan;
    plan.programFolder_ = std::string(programFolder);
    plan.command_ = &kind == &UsageFileKind ? UsageStoreCommand : RemarkStoreCommand;
    plan.marker_ = kind.marker;
    plan.text_ = std::move(text);
    std::string path =
        inIndexFolder(programFolder, std::string(disc) + std::string(kind.extension));
    try {
        // The disc's own file; where it has none, a new one named as the
        // disc's records are (a file spelt alike may be another disc's).
        DiscOwnFiles own(programFolder);
        path = own.writePath(disc, kind.extension);
        plan.file_ = path.substr(path.rfind('\\') + 1);
        const StoreDisc* stored = own.map().disc(disc);
        if (!stored) {
            plan.name_ = std::string(disc);
            plan.key_ = std::string(key);
            // The file the store writes, as it is now (a missing one holds
            // no records).
            std::string before;
            try {
                before = files::WholeFileRead(path);
            } catch (const platform::Error& e) {
                if (e.number() != platform::err::FileNotFound) throw;
            }
            plan.after_ =
                noteTextAfter(before, planStoreNote(before, plan.marker_, disc, key, plan.text_));
            return plan;
        }
        // One spelling for the disc's records: the key, and the records an
        // earlier release keyed under another spelling of the disc, take its
        // name; the records of every file of the kind the disc owns are read
        // together.
        plan.name_ = stored->name();
        const std::size_t cut = key.find('\\');
        plan.key_ = own.map().find(key.substr(0, cut)).disc == stored
                        ? plan.name_ + std::string(key.substr(std::min(cut, key.size())))
                        : std::string(key);
        plan.file_ = discFileName(plan.name_, kind.extension);
        path = inIndexFolder(programFolder, plan.file_);
        own.refuseNotAFile(plan.file_);
        const DiscNotes notes = readDiscNotes(own, plan.name_, kind, plan.name_, Unreadable::Raise);
        plan.after_ = noteTextAfter(
            notes.text, planStoreNote(notes.text, plan.marker_, plan.name_, plan.key_, plan.text_));
        if (notes.oneFile(plan.file_)) {
            plan.map_ = std::make_shared<const StoreMap>(std::move(own).map());
            return plan;
        }
        // Several files, one spelt otherwise, or a row twice: one file spelt
        // like the disc's name, and the others go.
        plan.gathered_ = true;
        if (plan.after_.empty()) plan.after_ = "\r\n";
        for (const std::string& file : notes.files)
            if (file != plan.file_) plan.removed_.push_back(file);
        return plan;
    } catch (const DiscFileError& e) {
        // A file of the set that cannot be read, an entry that is no file.
        return recovery::Planned<NoteStorePlan>::refused(e.message());
    } catch (const platform::Error& e) {
        return recovery::Planned<NoteStorePlan>::refused(
            platform::cannotSave(path, e.description()));
    }
}

std::string NoteStorePlan::filePath() const { return inIndexFolder(programFolder_, file_); }

std::optional<recovery::PendingWork> NoteStorePlan::work() const {
    // A store that changes one file records nothing.
    if (removed_.empty()) return std::nullopt;
    recovery::PendingWork work{std::string(command_), {}};
    work.add(std::string(DiscKey), name_).add(std::string(FileKey), file_);
    for (const std::string& file : removed_) work.add(std::string(DropKey), file);
    work.add(std::string(SumKey), platform::text::digest(after_));
    return work;
}

recovery::PendingPlan NoteStorePlan::runnable() && {
    recovery::PendingPlan plan;
    plan.work = work();
    plan.failed = [path = filePath()](std::string_view reason) {
        return platform::cannotSave(path, reason);
    };
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd NoteStorePlan::storeInPlace() const {
    try {
        const files::ConfinedRoot root = openIndexFolder(programFolder_);
        std::function<std::string(std::string_view)> rekeyed;
        // The map's own disc: it knows its discs by their place in it.
        if (const StoreDisc* disc = map_ ? map_->find(name_).disc : nullptr)
            rekeyed = [map = map_, disc, marker = marker_, name = name_](std::string_view before) {
                return map->keyedAs(*disc, before, marker, name);
            };
        std::string after = StoreNote(root, file_, marker_, name_, key_, text_, rekeyed);
        return recovery::RunEnd::done().with(NoteStored{text_, std::move(after)});
    } catch (const platform::Error& e) {
        return recovery::RunEnd::stopped(platform::cannotSave(filePath(), e.description()));
    }
}

recovery::RunEnd NoteStorePlan::change(recovery::PendingRun& run) const {
    if (!gathered_) return storeInPlace();
    const NoteStored stored{text_, after_};
    std::optional<files::ConfinedRoot> root;
    // The switch: the one file written whole (a file that holds the text
    // already is switched as it is).
    try {
        root.emplace(openIndexFolder(programFolder_));
        if (root->existsExactly(file_)) {
            if (files::WholeFileRead(filePath()) != after_)
                files::WholeFileRewrite(*root, file_, after_);
        } else
            root->write(file_, platform::text::toCp936(after_), files::OnExisting::Refuse);
    } catch (const platform::Error& e) {
        if (!run)
            return recovery::RunEnd::stopped(platform::cannotSave(filePath(), e.description()));
        return recovery::RunEnd::settle(e).with(stored);
    }
    // The others go; one that cannot is left to the record, and the message
    // says the text was stored.
    for (const std::string& file : removed_) {
        try {
            if (root->existsExactly(file)) root->remove(file);
        } catch (const platform::Error& e) {
            const std::string_view storedText =
                command_ == UsageStoreCommand ? UsageStoredText : RemarkStoredText;
            return recovery::RunEnd::kept(
                       std::string(storedText) + filePath() + "\r\n" +
                       run.keep(inIndexFolder(programFolder_, file), e, recovery::WaitStep::Remove))
                .with(stored);
        }
    }
    return recovery::RunEnd::done().with(stored);
}

recovery::FinishOutcome finishNoteStore(std::string_view programFolder,
                                        const recovery::PendingWork& work) {
    if (!work.holdsKeys({DiscKey, FileKey, SumKey}, {DropKey}))
        return recovery::notUnderstood(std::string(MissingKeys));
    const DiscFileKind& kind = kindOf(work.command);
    const std::string disc = work.field(DiscKey);
    const std::string file = work.field(FileKey);
    const std::vector<std::string> drops = work.valuesOf(DropKey);
    // The file is the disc's own of the kind, spelt like its name; each file
    // that goes is spelt like it and no other disc's.
    try {
        DiscOwnFiles own(programFolder);
        const StoreDisc* stored = own.map().find(disc).disc;
        bool ownFiles = stored && stored->name() == disc && discFileKindOf(file) == &kind &&
                        file == discFileName(disc, kind.extension);
        for (const std::string& drop : drops)
            ownFiles = ownFiles && drop != file && speltAlike(drop, file) &&
                       own.noOtherOwner(drop, {disc});
        if (!ownFiles) return recovery::notUnderstood(std::string(NotOwnFile));
    } catch (const platform::Error& e) {
        return recovery::waitingFor(indexFolderPath(programFolder), e, recovery::WaitStep::Read);
    }

    std::optional<files::ConfinedRoot> root;
    try {
        root.emplace(openIndexFolder(programFolder));
    } catch (const platform::Error& e) {
        return recovery::waitingFor(indexFolderPath(programFolder), e, recovery::WaitStep::Look);
    }
    // Switched when the file holds the text the record's digest names.
    const std::string path = inIndexFolder(programFolder, file);
    bool there = false;
    try {
        there = root->existsExactly(file);
    } catch (const platform::Error& e) {
        return recovery::waitingFor(path, e, recovery::WaitStep::Look);
    }
    bool switched = false;
    if (there) try {
            switched = platform::text::digest(files::WholeFileRead(path)) == work.field(SumKey);
        } catch (const platform::Error& e) {
            return recovery::waitingFor(path, e, recovery::WaitStep::Read);
        }
    if (!switched) {
        // Nothing was made before the switch: nothing is left to do, and
        // the store did not take effect.
        recovery::FinishOutcome untouched;
        untouched.finished = false;
        return untouched;
    }
    bool removed = false;
    for (const std::string& drop : drops) {
        const std::string dropPath = inIndexFolder(programFolder, drop);
        try {
            if (!root->existsExactly(drop)) continue;
        } catch (const platform::Error& e) {
            return recovery::waitingFor(dropPath, e, recovery::WaitStep::Look);
        }
        try {
            root->remove(drop);
            removed = true;
        } catch (const platform::Error& e) {
            return recovery::waitingFor(dropPath, e, recovery::WaitStep::Remove);
        }
    }
    return removed ? recovery::finishedNow() : recovery::nothingLeft();
}

}  // namespace catalogue
