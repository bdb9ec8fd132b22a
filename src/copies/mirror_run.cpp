// The end of a mirror copy run and its completion at the next start (see
// mirror_run.h).
#include "copies/mirror_run.h"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/mirror_disc_list.h"
#include "catalogue/name_lookup.h"
#include "catalogue/scan_command.h"
#include "copies/mirror_files.h"
#include "copies/mirror_folders.h"
#include "copies/send_to.h"
#include "discpage/disc_file_path.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace copies {

namespace files = platform::files;

namespace {

// The keys of the record.
constexpr std::string_view DiscKey = "disc";
constexpr std::string_view IndexKey = "index";
constexpr std::string_view TargetKey = "target";
constexpr std::string_view FolderKey = "folder";
constexpr std::string_view TotalKey = "total";
constexpr std::string_view FileKey = "file";
constexpr std::string_view SizeKey = "size";
constexpr std::string_view CopyKey = "copy";
constexpr std::string_view StartedKey = "started";

// A ticked file's folders below the disc root ("docs\img", "" for the root)
// and its name.
struct BelowRoot {
    std::string_view folderPath;
    std::string_view name;
};
BelowRoot belowRoot(std::string_view path) {
    const std::string_view rest = path.size() > 3 ? path.substr(3) : std::string_view();
    const std::size_t slash = rest.rfind('\\');
    if (slash == std::string_view::npos) return {{}, rest};
    return {rest.substr(0, slash), rest.substr(slash + 1)};
}

// A folder of the record below the target: "" or plain names.
bool plainFolder(std::string_view folder) {
    if (folder.empty()) return true;
    for (const std::string& name : platform::text::split(folder, "\\"))
        if (!isPlainName(name)) return false;
    return true;
}

std::optional<std::int64_t> startedOf(const recovery::PendingWork& work) {
    const std::string text = work.field(StartedKey);
    std::int64_t started = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), started);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || started < 0)
        return std::nullopt;
    return started;
}

// The results of the record, each copy as it was added; nothing when the
// record has none.
std::optional<std::vector<MirrorCopyMade>> resultsOf(const recovery::PendingWork& work) {
    if (work.valuesOf(TotalKey).empty()) return std::nullopt;
    const std::vector<std::string> paths = work.valuesOf(FileKey);
    const std::vector<std::string> sizes = work.valuesOf(SizeKey);
    const std::vector<std::string> mirrors = work.valuesOf(CopyKey);
    if (paths.size() != sizes.size() || paths.size() != mirrors.size()) return std::nullopt;
    std::vector<MirrorCopyMade> copies;
    copies.reserve(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        copies.push_back({paths[i], sizes[i], mirrors[i]});
    return copies;
}

// Removes the temporary files a cut-short run left in the target's folders
// it copied into (each resolved beneath the target; one that leads out, or
// is missing, is passed over). Raises for a file that cannot be removed,
// with failedFile its Windows path.
void sweepTarget(const files::ConfinedRoot& root, std::string_view target,
                 const recovery::PendingWork& work, std::string& failedFile) {
    for (const std::string& folder : work.valuesOf(FolderKey)) {
        std::string native;
        try {
            native = folder.empty() ? root.resolvedPath() : root.folder(folder).resolvedPath();
        } catch (const platform::Error&) {
            continue;
        }
        std::string name;
        try {
            files::sweepTempFilesOrRaise(native, files::programStartTime(), name);
        } catch (const platform::Error&) {
            failedFile = std::string(target);
            for (const std::string_view part : {std::string_view(folder), std::string_view(name)}) {
                if (part.empty()) continue;
                if (failedFile.back() != '\\') failedFile += '\\';
                failedFile += part;
            }
            throw;
        }
    }
}

// The size a whole copy of a hard-disk folder's file has: the file's size
// now (the folder is there to be read, and its files change after a scan);
// nothing when it is gone.
std::optional<std::uint64_t> hardDiscFileSize(const files::ConfinedRoot& folder,
                                              const std::string& path) {
    try {
        const std::optional<files::EntryStatus> status = folder.status(folder.relativeOf(path));
        if (status && !status->isFolder) return status->size;
    } catch (const platform::Error&) {
    }
    return std::nullopt;
}

// The whole copies a run that began at started made of the ticked lines of
// the index (those without a mirror path, from a CD): a regular file at the
// line's place below the target, of the line's size (from a hard disk, of
// its file's size now), changed after started. From a hard disk each
// place counts once. A regular file at such a place changed after started
// but of another size is no copy the index can record: its mirror path goes
// to left, for the report to name.
std::vector<MirrorCopyMade> wholeCopiesOf(std::string_view indexText, std::string_view target,
                                          const files::ConfinedRoot& root, bool hardDisc,
                                          std::int64_t started, std::vector<std::string>& left) {
    std::vector<MirrorCopyMade> copies;
    std::unordered_set<std::string> places;
    std::optional<files::ConfinedRoot> folder;
    if (hardDisc) {
        try {
            folder.emplace(files::ConfinedRoot::open(
                catalogue::hardDiscFolder(indexText.substr(0, indexText.find_first_of("\r\n")))
                    .folder));
        } catch (const platform::Error&) {
        }
    }
    for (const MarkedLine& marked : markedLines(indexText)) {
        const std::string_view line = indexText.substr(marked.begin, marked.end - marked.begin);
        std::optional<catalogue::IndexFileLine> file =
            hardDisc ? catalogue::parseFileLine(line) : cdLineToCopy(line);
        if (!file || !file->ticked()) continue;
        const std::optional<CopyPlace> place =
            hardDisc ? hardDiscCopyPlace(file->path) : cdCopyPlace(target, file->path);
        if (!place) continue;
        std::optional<files::EntryStatus> status;
        try {
            status = root.statusExactly(place->relative, files::Follow::No);
        } catch (const platform::Error&) {
            continue;
        }
        const std::optional<std::uint64_t> size =
            folder ? hardDiscFileSize(*folder, file->path) : file->bytes();
        if (!status || status->isFolder || status->isLink || status->changed <= started) continue;
        if (status->size != size) {
            left.push_back(place->mirrorPath);
            continue;
        }
        if (hardDisc && !places.insert(place->relative).second) continue;
        copies.push_back({file->path, file->sizeText, place->mirrorPath});
    }
    return copies;
}

// The copied size as size.ini holds it now (0 when it is missing).
double copiedSizeNow(std::string_view programFolder) {
    try {
        return readCopiedSize(files::WholeFileRead(copiedSizeFilePath(programFolder)));
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::FileNotFound) return 0;
        throw;
    }
}

}  // namespace

MirrorCopiesApplied applyMirrorCopies(std::string_view indexText,
                                      const std::vector<MirrorCopyMade>& copies) {
    std::vector<catalogue::WantedFile> wanted;
    wanted.reserve(copies.size());
    for (const MirrorCopyMade& copy : copies) wanted.push_back({copy.path, copy.sizeText});
    const std::vector<catalogue::ChosenFileLine> chosen =
        catalogue::chooseFileLines(indexText, wanted);

    // Each line once, in the order of the text.
    std::vector<std::pair<std::size_t, std::size_t>> order;  // (line end, copy)
    for (std::size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i] && !chosen[i].line.mirror) order.emplace_back(chosen[i].contentEnd, i);
    std::sort(order.begin(), order.end());

    MirrorCopiesApplied applied;
    std::vector<MirrorRecord> records;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && order[k].first == order[k - 1].first) continue;
        const std::size_t i = order[k].second;
        records.push_back({order[k].first, copies[i].mirrorPath});
        ++applied.added;
        applied.bytes += static_cast<double>(chosen[i].line.size());
    }
    applied.text = addMirrorSuffixes(indexText, records);
    return applied;
}

std::optional<catalogue::IndexFileLine> cdLineToCopy(std::string_view line) {
    if (line.size() > 3 && line.substr(3).find('{') != std::string_view::npos) return {};
    std::optional<catalogue::IndexFileLine> file = catalogue::parseFileLine(line);
    if (!file || !file->ticked()) return {};
    return file;
}

std::optional<CopyPlace> cdCopyPlace(std::string_view target, std::string_view indexPath) {
    const BelowRoot below = belowRoot(indexPath);
    std::optional<std::string> mirrorPath = mirrorCopyPath(target, below.folderPath, below.name);
    if (!mirrorPath || !mirrorPathAccepted(*mirrorPath, indexPath)) return std::nullopt;
    std::string relative = mirrorPath->substr(target.size() + (target.back() == '\\' ? 0 : 1));
    return CopyPlace{std::string(below.folderPath), std::move(relative), std::move(*mirrorPath)};
}

std::optional<CopyPlace> hardDiscCopyPlace(std::string_view indexPath) {
    const std::size_t slash = indexPath.rfind('\\');
    const std::string_view name =
        slash == std::string_view::npos ? indexPath : indexPath.substr(slash + 1);
    if (!isPlainAbsolutePath(indexPath) || !isPlainName(name)) return std::nullopt;
    return CopyPlace{"", std::string(name), ""};
}

std::vector<std::string> cdCopyFolders(std::string_view indexText) {
    std::vector<std::string> folders{""};
    std::unordered_set<std::string> seen{""};
    std::string previous;  // the lines of a folder stand together
    for (const MarkedLine& marked : markedLines(indexText)) {
        const std::optional<catalogue::IndexFileLine> file =
            cdLineToCopy(indexText.substr(marked.begin, marked.end - marked.begin));
        if (!file) continue;
        const std::string_view folder = belowRoot(file->path).folderPath;
        if (folder == previous || !plainFolder(folder)) continue;
        previous = folder;
        if (seen.emplace(folder).second) folders.emplace_back(folder);
    }
    return folders;
}

std::int64_t mirrorRunStartTime() {
    const auto now = [](clockid_t clock) {
        struct timespec t {};
        ::clock_gettime(clock, &t);
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    // File systems stamp a change with the coarse clock, or with the fine one
    // when the file was looked at since its last change; both are at most the
    // fine clock's time of the change. So everything changed before this
    // moment is stamped at or before it, and once the coarse clock has
    // passed it (a few milliseconds) every change is stamped after it.
    const std::int64_t started = now(CLOCK_REALTIME);
    while (now(CLOCK_REALTIME_COARSE) <= started) {
        const struct timespec pause { 0, 500000 };
        ::nanosleep(&pause, nullptr);
    }
    return started;
}

recovery::PendingWork mirrorRunRecord(std::string_view disc, std::string_view indexPath,
                                      std::string_view target, std::int64_t started,
                                      const std::vector<std::string>& folders) {
    recovery::PendingWork work{std::string(MirrorRunWork), {}};
    work.add(std::string(DiscKey), std::string(disc));
    work.add(std::string(IndexKey), std::string(indexPath));
    work.add(std::string(TargetKey), std::string(target));
    work.add(std::string(StartedKey), std::to_string(started));
    for (const std::string& folder : folders) work.add(std::string(FolderKey), folder);
    return work;
}

void addMirrorRunResults(recovery::PendingWork& work, double total,
                         const std::vector<MirrorCopyMade>& copies) {
    work.add(std::string(TotalKey), copiedSizeValueText(total));
    for (const MirrorCopyMade& copy : copies) {
        work.add(std::string(FileKey), copy.path);
        work.add(std::string(SizeKey), copy.sizeText);
        work.add(std::string(CopyKey), copy.mirrorPath);
    }
}

namespace {

// Whether the disc is still the disc the run copied from, as the store map
// knows it from the catalogue read now: the disc the name means, with or
// without a catalogue line, whose own index is still indexPath (a disc
// renamed meanwhile has another, a deleted one none). Raises what the
// catalogue's read raises, with its path in failedFile (if given).
bool stillTheDisc(std::string_view programFolder, std::string_view disc, std::string_view indexPath,
                  std::string* failedFile) {
    const std::string cataloguePath = catalogue::catalogueFilePath(programFolder);
    if (failedFile) *failedFile = cataloguePath;
    const std::string catalogue = catalogue::readCatalogueText(cataloguePath);
    catalogue::DiscOwnFiles own(programFolder, catalogue);
    if (!own.map().find(disc).disc) return false;
    const std::optional<std::string> index = own.path(disc, catalogue::IndexExtension);
    return index && *index == indexPath;
}

}  // namespace

std::optional<std::string> readMirroredDiscIndex(std::string_view programFolder,
                                                 std::string_view disc, std::string_view indexPath,
                                                 std::string* failedFile) {
    std::string text;
    if (failedFile) *failedFile = indexPath;
    try {
        text = files::WholeFileRead(indexPath);
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::FileNotFound || e.number() == platform::err::PathNotFound)
            return std::nullopt;
        throw;
    }
    if (!stillTheDisc(programFolder, disc, indexPath, failedFile)) return std::nullopt;
    return text;
}

std::string discGoneMessage(std::string_view disc) {
    return "光盘“" + std::string(disc) + "”在拷贝期间已被改名或删除，拷贝的文件没有记入索引。";
}

void addToMirrorDiscList(std::string_view programFolder, std::string_view disc) {
    std::optional<catalogue::MirrorDiscList> list;
    try {
        list = catalogue::MirrorDiscList::read(programFolder);
    } catch (const platform::Error&) {
        return;  // unreadable: left as it is (the start tells it)
    }
    if (!list) list.emplace();
    if (list->add(catalogue::StoreMap::read(programFolder), disc)) list->write(programFolder);
}

void writeMirrorRunResults(std::string_view programFolder, std::string_view disc,
                           const std::string& indexPath, const MirrorCopiesApplied& applied,
                           double total, bool addDisc, std::string& failedFile) {
    failedFile = indexPath;
    if (applied.changed()) rewriteProgramFile(programFolder, indexPath, applied.text);
    failedFile = copiedSizeFilePath(programFolder);
    rewriteProgramFile(programFolder, failedFile, copiedSizeText(total));
    failedFile = catalogue::mirrorDiscListPath(programFolder);
    if (addDisc) addToMirrorDiscList(programFolder, disc);
    failedFile.clear();
}

namespace {

// What the record itself shows of a run: the command, the disc's own index
// in guangpan, a plain target, a start time and plain folders below it.
bool recordShapeUnderstood(std::string_view programFolder, const recovery::PendingWork& work) {
    if (work.command != MirrorRunWork) return false;
    const std::string disc = work.field(DiscKey);
    if (disc.empty() || !isPlainAbsolutePath(work.field(TargetKey)) || !startedOf(work))
        return false;
    if (!catalogue::isOwnIndexPath(programFolder, disc, work.field(IndexKey))) return false;
    const std::vector<std::string> folders = work.valuesOf(FolderKey);
    return std::all_of(folders.begin(), folders.end(), plainFolder);
}

}  // namespace

bool mirrorRunRecordUnderstood(const platform::system::SettingsStore& settings,
                               std::string_view programFolder, const recovery::PendingWork& work) {
    if (!recordShapeUnderstood(programFolder, work)) return false;
    const std::string target = work.field(TargetKey);
    if (!work.valuesOf(TotalKey).empty()) {
        const std::optional<std::vector<MirrorCopyMade>> results = resultsOf(work);
        if (!results) return false;
        for (const MirrorCopyMade& copy : *results) {
            const std::optional<CopyPlace> place = cdCopyPlace(target, copy.path);
            if (!place || place->mirrorPath != copy.mirrorPath) return false;
        }
    }
    // Only a target that resolves and is not recorded is foreign; one whose
    // drive is away now is judged once it is back (the finisher waits for
    // it, touching nothing).
    if (!driveMapped(target)) return true;
    return isRecordedMirrorFolder(settings, target);
}

namespace {

// One completion of a run cut short, in its steps (completeMirrorRun). Each
// step that may fail names first the file it concerns and its step: a
// failure raised is told as waiting for that file.
class RunCompletion {
  public:
    RunCompletion(std::string_view programFolder, const recovery::PendingWork& work)
        : programFolder_(programFolder), work_(work) {}

    // The whole copies the run made, recorded (their count), or none when
    // the run is taken back. Raises what stops it.
    std::optional<int> complete() {
        // What the settings store alone can judge is judged before the
        // start calls this; what the record itself shows is judged again.
        if (!recordShapeUnderstood(programFolder_, work_)) return std::nullopt;
        const std::optional<files::ConfinedRoot> root = openTarget();
        if (const std::optional<std::vector<MirrorCopyMade>> results = resultsOf(work_))
            return writeResults(*results);
        if (!root) return std::nullopt;
        return recordCopies(*root);
    }

    // The file (Windows path) the failure raised concerns ("" for none
    // named), and its step.
    const std::string& failedPath() const { return failedPath_; }
    recovery::WaitStep failedStep() const { return failedStep_; }

  private:
    void concerning(std::string path, recovery::WaitStep step = recovery::WaitStep::Write) {
        failedPath_ = std::move(path);
        failedStep_ = step;
    }

    // A target whose drive is away now decides nothing: the run waits for
    // the drive (whatever the record holds, since only then can the record
    // be judged), and so it does for a target that cannot be looked at. A
    // target that is missing on a drive that is there got no copy (one spelt
    // otherwise is another folder, maybe another disc's): nothing. The dead
    // temporary files of the target's folders the record names are swept.
    std::optional<files::ConfinedRoot> openTarget() {
        const std::string target = work_.field(TargetKey);
        if (!driveMapped(target)) waitForTarget(target);
        std::optional<files::ConfinedRoot> root;
        try {
            root.emplace(files::ConfinedRoot::openAsSpelt(target));
        } catch (const platform::Error& e) {
            if (!driveMapped(target)) waitForTarget(target);
            if (e.number() != platform::err::PathNotFound &&
                e.number() != platform::err::FileNotFound) {
                concerning(target, recovery::WaitStep::Look);
                throw;
            }
            return std::nullopt;
        }
        std::string failedFile;
        try {
            sweepTarget(*root, target, work_, failedFile);
        } catch (const platform::Error&) {
            concerning(failedFile, recovery::WaitStep::Remove);
            throw;
        }
        return root;
    }

    [[noreturn]] void waitForTarget(const std::string& target) {
        concerning(target, recovery::WaitStep::Look);
        platform::raise(platform::err::DeviceUnavailable);
    }

    // The disc's index as it is now (readMirroredDiscIndex), waiting to read
    // the index or the catalogue when it cannot.
    std::optional<std::string> readIndexNow() {
        std::string read;
        try {
            return readMirroredDiscIndex(programFolder_, work_.field(DiscKey),
                                         work_.field(IndexKey), &read);
        } catch (const platform::Error&) {
            concerning(read, recovery::WaitStep::Read);
            throw;
        }
    }

    // Whether the disc is still the disc the run copied from
    // (readMirroredDiscIndex's check, for an index already read), waiting to
    // read the catalogue when it cannot.
    bool stillTheDiscNow() {
        std::string read;
        try {
            return stillTheDisc(programFolder_, work_.field(DiscKey), work_.field(IndexKey), &read);
        } catch (const platform::Error&) {
            concerning(read, recovery::WaitStep::Read);
            throw;
        }
    }

    // The writes of the run's end, raising with the file they failed on.
    void writeEnd(const MirrorCopiesApplied& applied, double total, bool addDisc) {
        std::string failedFile;
        try {
            writeMirrorRunResults(programFolder_, work_.field(DiscKey), work_.field(IndexKey),
                                  applied, total, addDisc, failedFile);
        } catch (const platform::Error&) {
            concerning(failedFile);
            throw;
        }
    }

    // A record with the results: what it holds is written (the index as it
    // is now with them, size.ini, red.ini).
    std::optional<int> writeResults(const std::vector<MirrorCopyMade>& results) {
        const int count = static_cast<int>(results.size());
        const std::optional<std::string> index = readIndexNow();
        if (!index) return notRecorded(count);
        writeEnd(applyMirrorCopies(*index, results), readCopiedSize(work_.field(TotalKey)),
                 !results.empty());
        return count;
    }

    // A record without them: they are worked out from the index (read here
    // once, as at a run's end: the suffixes go onto this text) and the whole
    // copies in the target, written into the record, and then written.
    std::optional<int> recordCopies(const files::ConfinedRoot& root) {
        const std::string disc = work_.field(DiscKey);
        const std::string indexPath = work_.field(IndexKey);
        std::string indexText;
        concerning(indexPath, recovery::WaitStep::Read);
        try {
            indexText = files::WholeFileRead(indexPath);
        } catch (const platform::Error& e) {
            if (e.number() == platform::err::FileNotFound ||
                e.number() == platform::err::PathNotFound)
                return std::nullopt;
            throw;
        }
        const bool hardDisc = catalogue::isHardDisc(disc);
        const std::vector<MirrorCopyMade> copies = wholeCopiesOf(
            indexText, work_.field(TargetKey), root, hardDisc, *startedOf(work_), left_);
        if (copies.empty()) return std::nullopt;
        const int count = static_cast<int>(copies.size());
        // A hard-disk folder's copies are recorded nowhere; those of a disc
        // gone meanwhile are not recorded.
        if (hardDisc) return count;
        if (!stillTheDiscNow()) return notRecorded(count);

        // The copies are made durable before the index records them, and the
        // record holds the results before the index is written.
        concerning(work_.field(TargetKey));
        root.syncFileSystem();
        const MirrorCopiesApplied applied = applyMirrorCopies(indexText, copies);
        concerning(copiedSizeFilePath(programFolder_), recovery::WaitStep::Read);
        const double total = copiedSizeNow(programFolder_) + applied.bytes;
        recovery::PendingWork finished = work_;
        addMirrorRunResults(finished, total, copies);
        concerning(recovery::pendingWorkFilePath(programFolder_));
        recovery::rewritePendingWork(programFolder_, finished);
        writeEnd(applied, total, applied.added > 0);
        return count;
    }

    // The disc is gone: copies the run made stay unrecorded (said so), and
    // a run that made none is taken back.
    std::optional<int> notRecorded(int count) {
        if (count == 0) return std::nullopt;
        discGone_ = true;
        return count;
    }

  public:
    // The copies in the target that no index line can record (another size).
    const std::vector<std::string>& left() const { return left_; }
    // Whether the run's copies stay unrecorded because the disc is gone.
    bool discGone() const { return discGone_; }

  private:
    bool discGone_ = false;
    std::string programFolder_;
    const recovery::PendingWork& work_;
    std::vector<std::string> left_;
    std::string failedPath_;
    recovery::WaitStep failedStep_ = recovery::WaitStep::Write;
};

// What the start tells: "上次没有做完的“<caption>”已经完成：N个文件已经拷贝到硬盘。"
// or "…已经撤销。"; for copies of a disc gone meanwhile, "…没有做完：" and
// discGoneMessage. Then each copy left in the target unrecorded, by its path.
std::string mirrorRunReport(std::string_view caption, const std::optional<int>& copies,
                            const RunCompletion& completion, std::string_view disc) {
    std::string report = !copies ? recovery::pendingWorkReport(caption, false)
                         : completion.discGone()
                             ? recovery::notDoneReport(caption, discGoneMessage(disc))
                             : "上次没有做完的“" + std::string(caption) + "”已经完成：" +
                                   std::to_string(*copies) + "个文件已经拷贝到硬盘。";
    const std::vector<std::string>& left = completion.left();
    if (!left.empty()) report += "\r\n" + std::string(LeftCopiesText);
    for (const std::string& path : left) report += "\r\n" + path;
    return report;
}

}  // namespace

recovery::FinishOutcome completeMirrorRun(std::string_view programFolder,
                                          const recovery::PendingWork& work) {
    RunCompletion completion(programFolder, work);
    try {
        const std::optional<int> copies = completion.complete();
        // Finished only when the copies are recorded.
        recovery::FinishOutcome outcome =
            recovery::finishedNow(copies.has_value() && !completion.discGone());
        outcome.told = mirrorRunReport(recovery::commandCaption(work.command), copies, completion,
                                       work.field(DiscKey));
        return outcome;
    } catch (const platform::Error& e) {
        return recovery::waitingFor(
            completion.failedPath().empty() ? work.field(IndexKey) : completion.failedPath(), e,
            completion.failedStep());
    }
}

}  // namespace copies
