#include "discpage/line_drop_work.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/name_lookup.h"
#include "catalogue/scan_command.h"
#include "discpage/disc_file_path.h"
#include "platform/error.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"

namespace discpage {

recovery::PendingWork lineDropWork(std::string_view indexPath, std::string_view linePath,
                                   std::string_view sizeText, std::string_view realFile) {
    recovery::PendingWork work{std::string(LineDropCommand), {}};
    work.add("index", std::string(indexPath))
        .add("path", std::string(linePath))
        .add("size", std::string(sizeText))
        .add("file", std::string(realFile));
    return work;
}

namespace {

constexpr std::string_view NotThisDiscsFile = "记录里的文件不是这张光盘的";

// Whether file lies below the hard-disk disc's scanned folder, spelt as the
// index spells it, by plain names only.
bool belowScannedFolder(const catalogue::HardDiscFolder& disc, std::string_view file) {
    if (disc.folder.empty()) return false;
    const std::string folder = disc.folder.ends_with('\\') ? disc.folder : disc.folder + "\\";
    return file.starts_with(folder) && file.size() > folder.size() &&
           catalogue::hardDiscScanPathPlace(disc, file).plain;
}

}  // namespace

std::optional<recovery::FinishOutcome> hardDiscRecordRefusal(
    std::string_view programFolder, const std::string& indexPath,
    std::initializer_list<std::string_view> files, std::string_view notHardDisc) {
    std::optional<std::string> disc;
    try {
        disc = catalogue::discOfIndexPath(programFolder, indexPath);
    } catch (const platform::Error& e) {
        return recovery::waitingFor(catalogue::catalogueFilePath(programFolder), e,
                                    recovery::WaitStep::Read);
    }
    if (!disc || !catalogue::isHardDisc(*disc))
        return recovery::notUnderstood(std::string(notHardDisc));
    catalogue::HardDiscFolder scanned;
    try {
        scanned = catalogue::readHardDiscFolder(programFolder, *disc);
    } catch (const platform::Error& e) {
        // The disc is gone with its index: nothing lists the files.
        if (e.number() == platform::err::FileNotFound) return recovery::nothingLeft();
        return recovery::waitingFor(indexPath, e, recovery::WaitStep::Read);
    }
    for (const std::string_view file : files)
        if (!belowScannedFolder(scanned, file))
            return recovery::notUnderstood(std::string(NotThisDiscsFile));
    return std::nullopt;
}

recovery::FinishOutcome finishLineDrop(std::string_view programFolder,
                                       const recovery::PendingWork& work) {
    const std::string indexPath = work.field("index");
    const std::string file = work.field("file");
    const auto foreign = [] { return recovery::notUnderstood(std::string(NotThisDiscsFile)); };
    if (!work.holdsKeys({"index", "path", "size", "file"}, {"gone"}) || file.empty())
        return foreign();
    // The own index of a hard-disk disc the catalogue files, and a file
    // below the folder that disc catalogues: a drop never reaches a CD's
    // index or a file elsewhere (an index that cannot be read now: judged
    // when it can).
    if (const std::optional<recovery::FinishOutcome> refused =
            hardDiscRecordRefusal(programFolder, indexPath, {file}, NotThisDiscsFile))
        return *refused;
    // The file still there under its own name (a file spelt alike but for
    // letter case is another one): it was never deleted, and its line stays;
    // that is told. A folder that cannot be looked at (a drive not there
    // now) decides nothing, unless the record says the file was deleted:
    // then only the line is left. A folder gone took the file with it.
    try {
        if (platform::files::existsExactly(file)) {
            recovery::FinishOutcome kept = recovery::nothingLeft();
            kept.finished = false;
            kept.told =
                recovery::notDoneReport(LineDropCaption, file + "仍在硬盘上，也仍在目录里。");
            return kept;
        }
    } catch (const platform::Error& e) {
        if (!work.has("gone")) return recovery::waitingFor(file, e, recovery::WaitStep::Look);
    }
    bool named = true;
    const recovery::FinishOutcome outcome = finishIndexEdit(
        programFolder, indexPath, [&](std::string text) -> std::optional<std::string> {
            const catalogue::ChosenFileLine found =
                catalogue::chooseFileLine(text, {work.field("path"), work.field("size")});
            if (!found) return std::nullopt;
            // The file is the one its index line names.
            named = found.line.path == file;
            if (!named) return std::nullopt;
            text.erase(found.begin, found.end - found.begin);
            return text;
        });
    return named ? outcome : foreign();
}

recovery::FinishOutcome finishIndexEdit(
    std::string_view programFolder, const std::string& indexPath,
    const std::function<std::optional<std::string>(std::string)>& edit) {
    std::string text;
    try {
        text = platform::files::WholeFileRead(indexPath);
    } catch (const platform::Error& e) {
        // The disc is gone with its index: nothing lists the file.
        if (e.number() == platform::err::FileNotFound) return recovery::nothingLeft();
        return recovery::waitingFor(indexPath, e, recovery::WaitStep::Read);
    }
    const std::optional<std::string> edited = edit(text);
    if (!edited || *edited == text) return recovery::nothingLeft();
    try {
        rewriteDiscFile(programFolder, indexPath, *edited);
    } catch (const platform::Error& e) {
        return recovery::waitingFor(indexPath, e);
    }
    return recovery::finishedNow();
}

}  // namespace discpage
