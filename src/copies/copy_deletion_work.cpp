/*
 * Writes, vets and finishes the pending-work record of a mirror-copy deletion. copyDeletionWork
 * writes the keys that shapeRefusal later checks. copyDeletionRecordUnderstood and
 * finishCopyDeletion both pass a found record through shapeRefusal before touching anything. The
 * plan and the finisher share deleteRecordedCopy and lowerCopiedSize, so a run cut short and its
 * later finish take the same steps. indexNamesCopy decides whether the finisher goes forward at
 * all.
 */
#include "copies/copy_deletion_work.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "copies/mirror_files.h"
#include "copies/mirror_folders.h"
#include "copies/send_to.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"

namespace copies {

namespace files = platform::files;

namespace {

// The keys of the record.
constexpr std::string_view DiscKey = "disc";
constexpr std::string_view IndexKey = "index";
constexpr std::string_view CopyKey = "copy";
constexpr std::string_view FolderKey = "folder";
// before and after are written together or not at all; shapeRefusal refuses a record holding just
// one of them.
constexpr std::string_view BeforeKey = "before";
constexpr std::string_view AfterKey = "after";

// The change of size.ini the record holds; nothing when it holds none.
std::optional<CopiedSizeChange> sizeChangeOf(const recovery::PendingWork& work) {
    // Checking before alone is enough, since shapeRefusal has already required both or neither.
    if (!work.has(BeforeKey)) return std::nullopt;
    return CopiedSizeChange{work.field(BeforeKey), work.field(AfterKey)};
}

// Why the record is not one the command writes; "" when its shape is.
std::string_view shapeRefusal(std::string_view programFolder, const recovery::PendingWork& work) {
    constexpr std::string_view NotItsIndex = "记录里的索引文件不是这张光盘的";
    constexpr std::string_view NotACopy = "记录里的映象文件不对";
    // The four keys copyDeletionWork always writes, with before and after as the only others
    // allowed.
    if (!work.holdsKeys({DiscKey, IndexKey, CopyKey, FolderKey}, {BeforeKey, AfterKey}) ||
        work.has(BeforeKey) != work.has(AfterKey))
        return NotACopy;
    const std::string disc = work.field(DiscKey);
    if (disc.empty()) return NotItsIndex;
    // The name made here is discarded; a raise only shows that the disc name cannot form an index
    // file name.
    try {
        (void)catalogue::discFileName(disc, catalogue::IndexExtension);
    } catch (const platform::Error&) {
        return "记录里的光盘名不对";
    }
    // The copy must be a plain absolute path, and the folder must not be empty.
    if (!isPlainAbsolutePath(work.field(CopyKey)) || work.field(FolderKey).empty()) return NotACopy;
    // The disc's own index, never a twin disc's.
    if (!catalogue::isOwnIndexPath(programFolder, disc, work.field(IndexKey))) return NotItsIndex;
    return {};
}

}  // namespace

CopiedSizeChange copiedSizeLowered(double total, double size) {
    // Example: total 500 and size 120 give "500" then "380"; total 100 and size 120 give "100"
    // twice.
    return {copiedSizeValueText(total), copiedSizeValueText(total >= size ? total - size : total)};
}

recovery::PendingWork copyDeletionWork(std::string_view disc, std::string_view indexPath,
                                       std::string_view mirrorPath, std::string_view folder,
                                       const std::optional<CopiedSizeChange>& size) {
    recovery::PendingWork work{std::string(CopyDeletionCommand), {}};
    work.add(std::string(DiscKey), std::string(disc))
        .add(std::string(IndexKey), std::string(indexPath))
        .add(std::string(CopyKey), std::string(mirrorPath))
        .add(std::string(FolderKey), std::string(folder));
    if (size)
        work.add(std::string(BeforeKey), size->before).add(std::string(AfterKey), size->after);
    return work;
}

bool indexNamesCopy(std::string_view indexText, std::string_view mirrorPath) {
    // Each step parses one line without its line ending and resumes at line.end. Lines that do not
    // parse as file lines are skipped, and empty text gives false.
    for (std::size_t at = 0; at < indexText.size();) {
        const catalogue::TextLine line = catalogue::textLineAt(indexText, at);
        const std::optional<catalogue::IndexFileLine> file =
            catalogue::parseFileLine(indexText.substr(line.begin, line.contentEnd - line.begin));
        if (file && file->mirror == mirrorPath) return true;
        at = line.end;
    }
    return false;
}

bool deleteRecordedCopy(const RecordedCopy& copy, std::string& reason) {
    try {
        copy.root.remove(copy.relative, files::ReadOnlyToo::Yes);
        return true;
    } catch (const platform::Error& e) {
        // A missing file or path, or a path now leading outside the root, becomes false with its
        // reason. Any other failure is raised so the caller waits.
        if (e.number() != platform::err::FileNotFound &&
            e.number() != platform::err::PathNotFound && !files::isOutsideRefusal(e))
            throw;
        reason = e.description();
        return false;
    }
}

CopiedSizeNow lowerCopiedSize(std::string_view programFolder, const CopiedSizeChange& change,
                              recovery::WaitStep& step) {
    const std::string path = copiedSizeFilePath(programFolder);
    // Set before reading, so a raise from readProgramFile is reported as a read.
    step = recovery::WaitStep::Read;
    const std::optional<std::string> text = readProgramFile(path);
    const double now = text ? readCopiedSize(*text) : 0;
    // Lowered already, or changed since the command read it: left.
    if (copiedSizeValueText(now) != change.before) return {now, false};
    const double after = readCopiedSize(change.after);
    // size.ini already holds exactly the text to be written, so it is left untouched.
    if (text && *text == copiedSizeText(after)) return {after, false};
    step = recovery::WaitStep::Write;
    writeCopiedSize(programFolder, after);
    return {after, true};
}

bool copyDeletionRecordUnderstood(const platform::system::SettingsStore& settings,
                                  std::string_view programFolder,
                                  const recovery::PendingWork& work) {
    if (work.command != CopyDeletionCommand || !shapeRefusal(programFolder, work).empty())
        return false;
    const std::vector<std::string> folders = recordedMirrorFolders(settings);
    // The folder must match one recorded mirror folder exactly as text.
    return std::find(folders.begin(), folders.end(), work.field(FolderKey)) != folders.end();
}

recovery::FinishOutcome finishCopyDeletion(std::string_view programFolder,
                                           const recovery::PendingWork& work) {
    if (const std::string_view refusal = shapeRefusal(programFolder, work); !refusal.empty())
        return recovery::notUnderstood(std::string(refusal));
    const std::string indexPath = work.field(IndexKey);
    const std::string mirrorPath = work.field(CopyKey);

    // The switch: while a line names the copy, nothing was changed.
    try {
        // A line still naming the copy means the switch never happened: the command changed
        // nothing and there is nothing to finish.
        if (indexNamesCopy(files::WholeFileRead(indexPath), mirrorPath))
            return recovery::nothingLeft();
    } catch (const platform::Error& e) {
        // No index to judge by: nothing is touched.
        if (e.number() == platform::err::FileNotFound || e.number() == platform::err::PathNotFound)
            return recovery::nothingLeft();
        return recovery::waitingFor(indexPath, e, recovery::WaitStep::Read);
    }

    // Forward: the copy, then size.ini.
    bool changed = false;
    // An unmapped drive waits before anything tries to look at the copy.
    if (!driveMapped(mirrorPath))
        return recovery::waitingFor(mirrorPath, platform::Error(platform::err::DeviceUnavailable),
                                    recovery::WaitStep::Look);
    std::optional<RecordedCopy> copy;
    try {
        // Links are not followed; an empty result means the copy is no longer below its folder and
        // is passed over.
        copy = recordedCopyIn(work.field(FolderKey), mirrorPath, files::Follow::No);
    } catch (const platform::Error& e) {
        return recovery::waitingFor(mirrorPath, e, recovery::WaitStep::Look);
    }
    try {
        std::string gone;
        // changed becomes true only when a copy was actually deleted now.
        if (copy && deleteRecordedCopy(*copy, gone)) changed = true;
    } catch (const platform::Error& e) {
        return recovery::waitingFor(mirrorPath, e, recovery::WaitStep::Remove);
    }
    if (const std::optional<CopiedSizeChange> size = sizeChangeOf(work)) {
        recovery::WaitStep step = recovery::WaitStep::Read;
        try {
            if (lowerCopiedSize(programFolder, *size, step).written) changed = true;
        } catch (const platform::Error& e) {
            return recovery::waitingFor(copiedSizeFilePath(programFolder), e, step);
        }
    }
    // finishedNow only when this start deleted the copy or wrote size.ini; otherwise the work was
    // already complete.
    return changed ? recovery::finishedNow() : recovery::nothingLeft();
}

}  // namespace copies
