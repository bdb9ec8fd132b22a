#include "discpage/line_drop_plan.h"

#include <utility>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/name_lookup.h"
#include "discpage/disc_file_path.h"
#include "discpage/line_drop_work.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "recovery/pending_work.h"

namespace discpage {

namespace {

constexpr std::string_view LineNotFound = "有错误！在目录文件里找不到这个文件。";
constexpr std::string_view CannotDelete = "不能删除文件: ";

}  // namespace

recovery::Planned<LineDropPlan> LineDropPlan::make(std::string_view programFolder,
                                                   std::string indexPath, std::string indexText,
                                                   std::string_view folderPath, const RowFile& row,
                                                   bool hardDisc) {
    // The row's line: the file's path as the index holds it (the folder
    // below the disc node, under the scanned folder's parent for a hard-disk
    // folder) and the row's name, with the row's size.
    const std::string_view firstLine =
        std::string_view(indexText).substr(0, indexText.find_first_of("\r\n"));
    const std::string filePath = indexFolderPrefix(firstLine, folderPath, hardDisc) + row.name;
    const catalogue::ChosenFileLine found =
        catalogue::chooseFileLine(indexText, {filePath, row.sizeText});
    if (found.match == catalogue::NameMatch::Ambiguous)
        return recovery::Planned<LineDropPlan>::refused(catalogue::ambiguousNameMessage(filePath));
    if (!found) return recovery::Planned<LineDropPlan>::refused(std::string(LineNotFound));

    LineDropPlan plan;
    plan.programFolder_ = programFolder;
    plan.indexPath_ = std::move(indexPath);
    plan.linePath_ = filePath;
    plan.sizeText_ = row.sizeText;
    plan.realFile_ = found.line.path;
    plan.hardDisc_ = hardDisc;
    if (hardDisc)
        plan.scannedRoot_ =
            catalogue::scannedFolder(catalogue::HardDiscBase(firstLine), folderPath);
    plan.droppedText_ = std::move(indexText);
    plan.droppedText_.erase(found.begin, found.end - found.begin);
    return plan;
}

recovery::PendingPlan LineDropPlan::runnable() && {
    recovery::PendingPlan plan;
    if (hardDisc_) plan.work = lineDropWork(indexPath_, linePath_, sizeText_, realFile_);
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd LineDropPlan::dropLine() const {
    rewriteDiscFile(programFolder_, indexPath_, droppedText_);
    return recovery::RunEnd::done();
}

recovery::RunEnd LineDropPlan::change(recovery::PendingRun& pending) const {
    if (!hardDisc_) {
        try {
            return dropLine();
        } catch (const platform::Error& e) {
            return recovery::RunEnd::stopped(platform::cannotSave(indexPath_, e.description()));
        }
    }
    // The real file, only beneath the catalogued folder; a missing one is no
    // hindrance, one that cannot be deleted keeps its line.
    try {
        const platform::files::ConfinedRoot scanned =
            platform::files::ConfinedRoot::open(scannedRoot_);
        scanned.remove(scanned.relativeOf(realFile_), platform::files::ReadOnlyToo::Yes);
    } catch (const platform::Error& e) {
        if (e.number() != platform::err::FileNotFound && e.number() != platform::err::PathNotFound)
            return recovery::RunEnd::stopped(std::string(CannotDelete) + realFile_ +
                                             e.description());
    }
    // Only the line is left, whether or not the file's drive is there later.
    // A record that cannot say so stays as it is: the next event or start
    // looks at the file and drops the line.
    try {
        pending.update(recovery::PendingWork(pending.work()).add("gone", "1"));
    } catch (const platform::Error& e) {
        return recovery::RunEnd::kept(
            pending.keep(recovery::pendingWorkFilePath(programFolder_), e));
    }
    // A deleted file's line stays in the pending work: the next start drops it.
    try {
        return dropLine();
    } catch (const platform::Error& e) {
        return recovery::RunEnd::kept(pending.keep(indexPath_, e));
    }
}

}  // namespace discpage
