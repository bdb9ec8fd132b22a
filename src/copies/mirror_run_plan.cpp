#include "copies/mirror_run_plan.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/scan_command.h"
#include "copies/copy_failures.h"
#include "copies/mirror_files.h"
#include "copies/mirror_folders.h"
#include "copies/mirror_run.h"
#include "copies/send_to.h"
#include "discpage/size_text.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/files/confined.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "recovery/pending_work.h"

namespace copies {

namespace {

namespace files = platform::files;
namespace text = platform::text;

constexpr std::string_view CannotMakeFolder = "不能建立文件夹: ";
constexpr std::string_view GoOn = "\r\n是否继续？";
constexpr std::string_view TargetNotUsable =
    "映象文件的文件夹必须是以盘符开头的完整路径（例如 d:\\zelbrin\\光盘名），"
    "其中不能有“.”、“..”或空的文件夹名，也不能有“{”、“}”或“($)”！";
constexpr std::string_view FilesCopied = "个文件已经拷贝到硬盘！";
constexpr std::string_view CopiedSizeCaption = "已经拷贝到硬盘上的文件大小是";
constexpr std::string_view HardCopiedSizeCaption = "已经拷贝的文件大小是";
constexpr std::string_view FlushedNotRecorded = "\r\n这些文件没有记入索引。";

// The CD drive holds no disc.
std::string noDiscMessage(std::string_view drive, std::string_view disc) {
    return "光驱 " + text::ucase(drive.substr(0, 2)) + " 里没有光盘！请放入光盘“" +
           std::string(disc) + "”后再拷贝。";
}

// A line of the index whose path cannot be a copy's path.
std::string badNameMessage(std::string_view path) {
    return "文件的路径里有“.”、“..”或空的文件夹名，不能拷贝：" + std::string(path);
}

// The bytes read from a source that failed to copy, to tell whether it can
// be read at all.
constexpr std::size_t ProbeBytes = 65536;

// A failure of the disk written to (full, or an I/O error), told with the
// file it failed on.
bool isDiskFailure(const platform::Error& e) {
    return e.number() == platform::err::DiskFull || e.number() == platform::err::DeviceIO;
}

// A target a mirror path can be built on: a plain absolute path whose text
// the mirror suffix can hold.
bool targetUsable(std::string_view target) {
    return isPlainAbsolutePath(target) && target.find_first_of("{}") == std::string_view::npos &&
           target.find(catalogue::TickMark) == std::string_view::npos;
}

using files::isOutsideRefusal;

// Where the target stands before the run (MirrorTargetPlace), or why it
// cannot be made (the error: the drive's root does not open, or a file
// stands where a level is to be made). Each level counts as spelt ("abc"
// beside "ABC" is a folder to make, never another disc's mirror folder).
struct TargetPlaced {
    MirrorTargetPlace place;
    std::optional<platform::Error> error;
};
TargetPlaced placeTarget(const std::string& target) {
    std::string existing = target;
    for (;;) {
        std::optional<files::ConfinedRoot> root;
        try {
            root.emplace(files::ConfinedRoot::openAsSpelt(existing));
        } catch (const platform::Error& e) {
            const std::size_t slash = existing.rfind('\\');
            if (slash == std::string::npos || existing.size() <= 3) return {{}, e};
            existing.resize(slash < 3 ? 3 : slash);
            continue;
        }
        TargetPlaced placed;
        MirrorTargetPlace& place = placed.place;
        if (existing == target) {
            place.existed = true;
            return placed;
        }
        const std::size_t skip = existing.back() == '\\' ? 0 : 1;
        place.missing = target.substr(existing.size() + skip);
        // The first missing level is missing as a folder only.
        try {
            if (root->existsExactly(place.missing.substr(0, place.missing.find('\\'))))
                placed.error = platform::Error(platform::err::FileExists);
        } catch (const platform::Error& e) {
            placed.error = e;
        }
        place.nearest = std::make_shared<const files::ConfinedRoot>(std::move(*root));
        return placed;
    }
}

// The pending-work record of the run is written beneath the index folder.
std::string pendingWorkPath(std::string_view programFolder) {
    return recovery::pendingWorkFilePath(programFolder);
}

// What became of one file.
enum class Outcome { Copied, Failed, Refused };

// Why a file was not copied, and the message that says so.
struct Failure {
    enum class Kind {
        NoDisc,      // the CD drive holds no disc
        Missing,     // the file is not on the disc or in the folder
        Unreadable,  // the file is there and cannot be read
        BadName,     // the index's path cannot be a copy's path
        Target,      // the target cannot be written
    };
    Kind kind;
    std::string message;
};

// The hourglass while it lives.
class Busy {
  public:
    explicit Busy(MirrorRunView& view) : view_(view) { view_.busy(true); }
    ~Busy() { view_.busy(false); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    MirrorRunView& view_;
};

}  // namespace

// One run of the command, from the index read to its end.
class CopyRun {
  public:
    CopyRun(const MirrorRunPlan& plan, recovery::PendingRun& pending)
        : plan_(plan),
          view_(*plan.view_),
          target_(plan.choice_.target),
          indexPath_(plan.choice_.indexPath),
          indexText_(plan.choice_.indexText),
          record_(pending.work()),
          pending_(pending),
          targetPlace_(plan.place_),
          cdDrive_(plan.hardDisc_ ? std::string() : plan.choice_.cdDrive),
          copiedSize_(plan.choice_.copiedSize) {}

    // The ticked files of a CD disc: copied and recorded, then the end of
    // the run, also after a failure.
    recovery::RunEnd copyFromCd() {
        std::optional<std::string> failure;
        openSource(cdDrive_);
        {
            const Busy busy(view_);
            // The copies are made durable together before the index records them.
            files::SyncBatch batch;
            for (const MarkedLine& marked : markedLines(indexText_)) {
                const std::string_view line =
                    std::string_view(indexText_).substr(marked.begin, marked.end - marked.begin);
                failure = copyCdLine(line);
                if (failure) break;
            }
            // Copies the disk did not confirm are not recorded.
            if (!finishBatch(batch)) {
                made_.clear();
                if (!failure) failure = failure_->message;
            }
        }
        tellRefusals();
        if (failure) tell(*failure);
        return endCdRun(failure && diskFailed_);
    }

    // The ticked files of a hard-disk folder, side by side into the target.
    recovery::RunEnd copyFromHardDisc() {
        const std::string_view text = indexText_;
        openSource(catalogue::hardDiscFolder(text.substr(0, text.find_first_of("\r\n"))).folder);
        std::optional<Busy> busy;
        busy.emplace(view_);
        files::SyncBatch batch;
        bool told = false;
        for (const MarkedLine& marked : markedLines(indexText_)) {
            const std::string_view line =
                std::string_view(indexText_).substr(marked.begin, marked.end - marked.begin);
            const std::optional<catalogue::IndexFileLine> file = catalogue::parseFileLine(line);
            if (!file || !file->ticked()) continue;
            if (copyHardDiscFile(*file) != Outcome::Failed) continue;
            busy.reset();
            // The target that cannot be written ends the run; a file that
            // cannot be copied is asked about.
            if (failure_->kind == Failure::Kind::Target) {
                tell(failure_->message);
                told = true;
                break;
            }
            const std::string question =
                failure_->kind == Failure::Kind::Missing
                    ? "可能文件位置已经发生变动！" + file->path + "没发现！是否继续？"
                    : failure_->message + std::string(GoOn);
            if (!view_.goOn(question)) break;
            busy.emplace(view_);
        }
        if (!finishBatch(batch) && !told) tell(failure_->message);
        busy.reset();
        tellRefusals();
        view_.copiedSize(copiedSize_,
                         std::string(HardCopiedSizeCaption) + discpage::sizeText(copiedSize_));
        finish();
        return recovery::RunEnd::done();
    }

  private:
    // A visited line of a CD disc: its file copied and noted for the index
    // unless the line is left alone (not ticked, already mirrored). The
    // message to show when the copy failed.
    std::optional<std::string> copyCdLine(std::string_view line) {
        const std::optional<catalogue::IndexFileLine> file = cdLineToCopy(line);
        if (!file) return {};
        const std::optional<CopyPlace> place = cdCopyPlace(target_, file->path);
        if (!place) return badNameMessage(file->path);
        // The same path below the target and below the CD drive's root.
        Outcome outcome = prepareFolder(place->relative, place->folder);
        // The copy from a CD is read-only: it comes out writable.
        if (outcome == Outcome::Copied)
            outcome = copyInto(place->relative, place->relative, files::ReadOnlyToo::Yes);
        if (outcome == Outcome::Refused) return {};
        if (outcome == Outcome::Failed) return failure_->message;
        made_.push_back({file->path, file->sizeText, place->mirrorPath});
        counted();
        return {};
    }

    // One ticked file of a hard-disk folder, read beneath the catalogued
    // folder: a line outside it is refused.
    Outcome copyHardDiscFile(const catalogue::IndexFileLine& file) {
        const std::string name(file.name());
        if (!isPlainAbsolutePath(file.path) || !isPlainName(name))
            return failed(Failure::Kind::BadName, badNameMessage(file.path));
        // Side by side, a later file of a name copied before would replace
        // that copy: it is left out and told at the end.
        if (placed_.contains(name)) {
            refused_.push_back(sameNameNotCopied(file.path));
            return Outcome::Refused;
        }
        if (!sourceRoot_)
            return failed(Failure::Kind::Missing,
                          failedRead(file.path, platform::Error(platform::err::FileNotFound)));
        std::string source;
        try {
            source = sourceRoot_->relativeOf(file.path);
        } catch (const platform::Error& e) {
            if (isOutsideRefusal(e)) return refused(e);
            return failed(Failure::Kind::Unreadable, failedRead(file.path, e));
        }
        Outcome outcome = prepareFolder(source, "");
        if (outcome == Outcome::Copied) outcome = copyInto(source, name);
        if (outcome == Outcome::Copied) {
            placed_.insert(name);
            counted();
            copiedSize_ += static_cast<double>(file.size());
        }
        return outcome;
    }

    // Opens the root the sources are read beneath; none when it cannot be
    // opened (no disc in the drive, the folder gone), and every copy fails.
    void openSource(std::string_view folder) {
        try {
            sourceRoot_.emplace(files::ConfinedRoot::open(folder));
            // The source's folders are opened once for the run too.
            sourceRoot_->useListings(&listings_);
        } catch (const platform::Error&) {
        }
    }

    // The target and the folder below it a copy goes into, made only for a
    // source that can be copied, so that the run makes no folder it does
    // not copy into. Copied when they are there; Failed (the source's
    // failure, or the level that could not be made) or Refused.
    Outcome prepareFolder(const std::string& source, std::string_view folderPath) {
        if (targetRoot_ && (folderPath.empty() || madeFolders_.contains(std::string(folderPath))))
            return makeFolders(folderPath);
        if (sourceRoot_) {
            try {
                sourceRoot_->status(source);
            } catch (const platform::Error& e) {
                if (isOutsideRefusal(e)) return refused(e);
            }
        }
        if (sourceFailed(source) == Outcome::Failed) return Outcome::Failed;
        if (!targetRoot_ && openTarget() == Outcome::Failed) return Outcome::Failed;
        return makeFolders(folderPath);
    }

    // Makes the target's missing levels and opens it; its names are looked
    // up from now on through one listing of each folder for the run, and
    // each folder is opened once.
    Outcome openTarget() {
        try {
            if (targetPlace_.nearest) targetPlace_.nearest->createFolders(targetPlace_.missing);
            targetRoot_.emplace(files::ConfinedRoot::openAsSpelt(target_));
        } catch (const platform::Error& e) {
            if (isDiskFailure(e)) diskFailed_ = true;
            return failed(Failure::Kind::Target,
                          std::string(CannotMakeFolder) + target_ + e.description());
        }
        targetPlace_.nearest.reset();
        targetRoot_->useListings(&listings_);
        // Recorded before the run as the folder it would be; one that came
        // out another (a link put on the way meanwhile) is recorded too.
        try {
            recordMirrorFolder(*plan_.settings_, targetRoot_->resolvedPath());
        } catch (const std::exception&) {
        }
        return Outcome::Copied;
    }

    Outcome failed(Failure::Kind kind, std::string message) {
        failure_ = Failure{kind, std::move(message)};
        return Outcome::Failed;
    }

    Outcome refused(const platform::Error& e) {
        refused_.push_back(e.description());
        return Outcome::Refused;
    }

    // The target failed at relative (a copy, or a folder with folder): a
    // full disk or an I/O error is remembered, so that the end of the run
    // does not tell the disk again.
    Outcome targetFailed(const platform::Error& e, std::string_view relative, bool folder) {
        if (isDiskFailure(e)) diskFailed_ = true;
        const std::string path = targetRoot_->windowsOf(relative);
        return failed(
            Failure::Kind::Target,
            folder ? std::string(CannotMakeFolder) + path + e.description() : failedWrite(path, e));
    }

    // Creates the levels of the file's folders beneath the target, each
    // resolved before it is made; a level found before is not tried again.
    // Copied when they are there.
    Outcome makeFolders(std::string_view folderPath) {
        if (folderPath.empty()) return Outcome::Copied;
        // Docs and docs are two folders.
        const std::string key(folderPath);
        const auto known = madeFolders_.find(key);
        if (known != madeFolders_.end()) {
            if (!known->second) return Outcome::Copied;
            refused_.push_back(*known->second);
            return Outcome::Refused;
        }
        std::optional<std::string> refusal;
        try {
            targetRoot_->createFolders(folderPath);
        } catch (const platform::Error& e) {
            if (!isOutsideRefusal(e)) return targetFailed(e, folderPath, true);
            refusal = e.description();
        }
        madeFolders_.emplace(key, refusal);
        if (!refusal) return Outcome::Copied;
        refused_.push_back(*refusal);
        return Outcome::Refused;
    }

    // Copies the source (below the source root) to relative below the
    // target, replacing a file there; a link there is replaced itself, never
    // followed.
    Outcome copyInto(const std::string& source, const std::string& relative,
                     files::ReadOnlyToo writable = files::ReadOnlyToo::No) {
        if (!sourceRoot_) return sourceFailed(source);
        try {
            targetRoot_->copyInto(relative, *sourceRoot_, source, files::OnExisting::Replace,
                                  writable);
            return Outcome::Copied;
        } catch (const platform::Error& e) {
            if (isOutsideRefusal(e)) return refused(e);
            // Only the target fills up; anything else may be the source.
            if (e.number() != platform::err::DiskFull && sourceFailed(source) == Outcome::Failed)
                return Outcome::Failed;
            return targetFailed(e, relative, false);
        }
    }

    // Looks at the source of a copy that failed: Failed with what is wrong
    // with it (the CD drive empty, the file missing or unreadable), else
    // Copied (the source is readable, so the target failed).
    Outcome sourceFailed(const std::string& source) {
        if (!cdDrive_.empty() && !driveMapped(cdDrive_))
            return failed(Failure::Kind::NoDisc, noDiscMessage(cdDrive_, plan_.choice_.disc));
        const std::string path = sourceRoot_ ? sourceRoot_->windowsOf(source) : std::string(source);
        const platform::Error missing(platform::err::FileNotFound);
        if (!sourceRoot_) return failed(Failure::Kind::Missing, failedRead(path, missing));
        try {
            const std::optional<files::EntryStatus> status = sourceRoot_->status(source);
            if (!status || status->isFolder)
                return failed(Failure::Kind::Missing, failedRead(path, missing));
            files::readRegularFile(files::toNative(path), ProbeBytes);
        } catch (const platform::Error& e) {
            return failed(Failure::Kind::Unreadable, failedRead(path, e));
        }
        return Outcome::Copied;
    }

    // The refused paths, each on its line (the first ones and the number of
    // them all).
    void tellRefusals() {
        if (!refused_.empty()) tell(failureList(refused_));
    }

    // Syncs the copies to the disk. False when the disk did not confirm
    // them (a full disk or an I/O error is kept for the message; any other
    // failure of the sync is passed over).
    bool finishBatch(files::SyncBatch& batch) {
        try {
            batch.finish();
        } catch (const platform::Error& e) {
            if (!isDiskFailure(e)) return true;
            if (!diskFailed_) {
                diskFailed_ = true;
                failure_ = Failure{Failure::Kind::Target, flushFailedMessage(e)};
            }
            return false;
        }
        return true;
    }

    // The copies made are in the target, but the disk did not confirm
    // them: that is what is told (none are recorded). Without a copy made,
    // the target could not be written.
    std::string flushFailedMessage(const platform::Error& e) const {
        if (count_ == 0) return failedWrite(target_, e);
        std::string message = std::to_string(count_) + "个文件已经拷贝到" + target_ +
                              "里，但是最后把它们写入磁盘时出错：" + e.description();
        if (!cdDrive_.empty()) message += std::string(FlushedNotRecorded);
        return message;
    }

    void counted() {
        ++count_;
        view_.counted(count_);
    }

    // The end of a CD run: the index as it is now with the new suffixes,
    // the copied size, the mirror disc list and the disc node's colour. When
    // the disk failed a copy and that was told (diskFailureTold), a failed
    // write here is not told again.
    recovery::RunEnd endCdRun(bool diskFailureTold) {
        const std::string& programFolder = plan_.programFolder_;
        const std::string& disc = plan_.choice_.disc;
        std::optional<std::string> index;
        try {
            index = readMirroredDiscIndex(programFolder, disc, indexPath_);
        } catch (const platform::Error& e) {
            tell(unreadableIndexMessage(indexPath_, e));
            return end(true);
        }
        if (!index) {
            tell(discGoneMessage(disc));
            return end(true);
        }
        const MirrorCopiesApplied applied = applyMirrorCopies(*index, made_);
        const double total = plan_.choice_.copiedSize + applied.bytes;
        if (applied.changed()) {
            // What is about to be written goes into the record first.
            addMirrorRunResults(record_, total, made_);
            try {
                pending_.update(record_);
            } catch (const platform::Error& e) {
                // The record without the results stays: the next start
                // finds the whole copies and records them.
                const std::string message = pending_.keep(pendingWorkPath(programFolder), e);
                if (!diskFailureTold) tell(message);
                return end(false);
            }
        }
        std::string failedFile;
        try {
            writeMirrorRunResults(programFolder, disc, indexPath_, applied, total,
                                  applied.added > 0, failedFile);
        } catch (const platform::Error& e) {
            // Nothing to record: the run is over.
            if (!applied.changed()) {
                if (!diskFailureTold) tell(platform::cannotSave(failedFile, e.description()));
                return end(true);
            }
            // The record holds the results and stays: the next start writes
            // what is not written yet (the index, size.ini, red.ini).
            const std::string message = pending_.keep(failedFile, e);
            if (!diskFailureTold) tell(message);
            if (failedFile != indexPath_) recorded(total, applied.added > 0);
            return end(false);
        }
        recorded(total, applied.added > 0);
        return end(true);
    }

    // The index records the copies: the copied size and the disc's colour.
    void recorded(double total, bool mirrored) {
        view_.copiedSize(total, std::string(CopiedSizeCaption) + discpage::sizeText(total));
        if (mirrored) view_.discMirrored(plan_.choice_.disc);
    }

    void tell(const std::string& message) { view_.tell(message); }

    // The end of the run; the record removed unless the next start is to
    // finish what it holds.
    recovery::RunEnd end(bool removeRecord) {
        finish();
        return removeRecord ? recovery::RunEnd::done() : recovery::RunEnd::kept({});
    }

    void finish() { view_.ended(std::to_string(count_) + std::string(FilesCopied)); }

    const MirrorRunPlan& plan_;
    MirrorRunView& view_;
    const std::string& target_;
    const std::string& indexPath_;
    const std::string& indexText_;
    recovery::PendingWork record_;
    recovery::PendingRun& pending_;
    files::FolderListings listings_;
    std::optional<files::ConfinedRoot> sourceRoot_;
    // Until the first copy, where the target is to be made; then the target.
    MirrorTargetPlace targetPlace_;
    std::optional<files::ConfinedRoot> targetRoot_;
    // The CD drive the sources are read from; "" for a hard-disk folder.
    const std::string cdDrive_;
    std::vector<MirrorCopyMade> made_;
    // Why the last file that failed was not copied.
    std::optional<Failure> failure_;
    // The disk written to failed (full, I/O) and the run tells it.
    bool diskFailed_ = false;
    // The folders below the target tried, letter case ignored, each with
    // its refusal when it leads out.
    std::unordered_map<std::string, std::optional<std::string>> madeFolders_;
    // The files not copied and why (a refusal, a name copied before), told
    // at the end of the run.
    std::vector<std::string> refused_;
    // The names a hard-disk folder's run has copied into the target, each
    // exactly as made.
    std::unordered_set<std::string> placed_;
    int count_ = 0;
    // The copied-size total, with a hard-disk folder's copies added.
    double copiedSize_;
};

std::string unreadableIndexMessage(std::string_view indexPath, const platform::Error& e) {
    return "不能打开文件: " + std::string(indexPath) + e.description();
}

std::optional<std::string> MirrorRunPlan::targetRefusal(std::string_view target) {
    if (!targetUsable(target)) return std::string(TargetNotUsable);
    if (!driveMapped(target)) return unmappedDriveMessage(target);
    return std::nullopt;
}

recovery::Planned<MirrorRunPlan> MirrorRunPlan::make(std::string_view programFolder,
                                                     MirrorRunChoice choice,
                                                     platform::system::SettingsStore& settings,
                                                     std::shared_ptr<MirrorRunView> view) {
    if (const std::optional<std::string> refusal = targetRefusal(choice.target))
        return recovery::Planned<MirrorRunPlan>::refused(*refusal);
    const bool hardDisc = catalogue::isHardDisc(choice.disc);
    if (!hardDisc && !driveMapped(choice.cdDrive))
        return recovery::Planned<MirrorRunPlan>::refused(
            noDiscMessage(choice.cdDrive, choice.disc));
    // A target that cannot be made is told before anything changes.
    TargetPlaced placed = placeTarget(choice.target);
    if (placed.error)
        return recovery::Planned<MirrorRunPlan>::refused(
            std::string(CannotMakeFolder) + choice.target + placed.error->description());
    MirrorRunPlan plan;
    plan.programFolder_ = std::string(programFolder);
    plan.choice_ = std::move(choice);
    plan.hardDisc_ = hardDisc;
    plan.place_ = std::move(placed.place);
    plan.settings_ = &settings;
    plan.view_ = std::move(view);
    return plan;
}

recovery::PendingPlan MirrorRunPlan::runnable() && {
    // The folder the run copies into joins the recorded ones before the run
    // records itself, so that a record left behind names a recorded target.
    // A store that cannot be written is passed over: the copies are made all
    // the same, and are not deleted or opened by the program until a run
    // records it (nor is a record of this run trusted at the next start).
    if (const std::optional<std::string> folder = resolvedFolderOf(choice_.target)) {
        try {
            recordMirrorFolder(*settings_, *folder);
        } catch (const std::exception&) {
        }
    }
    const std::vector<std::string> folders =
        hardDisc_ ? std::vector<std::string>{""} : cdCopyFolders(choice_.indexText);
    recovery::PendingPlan plan;
    plan.work = mirrorRunRecord(choice_.disc, choice_.indexPath, choice_.target,
                                mirrorRunStartTime(), folders);
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd MirrorRunPlan::change(recovery::PendingRun& run) const {
    CopyRun copy(*this, run);
    return hardDisc_ ? copy.copyFromHardDisc() : copy.copyFromCd();
}

}  // namespace copies
