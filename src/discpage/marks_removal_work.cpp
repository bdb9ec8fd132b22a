/*
 * Builds the pending-work record of the marks removal and finishes a run that a cut left.
 * finishMarksRemoval checks the record, then treats the index text as the switch. If
 * removeTicksAndMirrors would still change it, the index was never written, so nothing is left. If
 * it is already free of marks, the red.ini step may be missing, so the disc's lines are removed
 * and the list is written. Each outcome is notUnderstood, nothingLeft, finishedNow, or a wait on
 * the file that could not be read or written.
 */
#include "discpage/marks_removal_work.h"

#include <optional>
#include <string>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/mirror_disc_list.h"
#include "discpage/index_edits.h"
#include "platform/error.h"
#include "platform/files/text_file.h"

namespace discpage {

recovery::PendingWork marksRemovalWork(std::string_view disc, std::string_view indexPath) {
    recovery::PendingWork work{std::string(MarksRemovalCommand), {}};
    // Exactly these two keys, which holdsKeys below demands of a record.
    work.add("disc", std::string(disc)).add("index", std::string(indexPath));
    return work;
}

recovery::FinishOutcome finishMarksRemoval(std::string_view programFolder,
                                           const recovery::PendingWork& work) {
    const std::string disc = work.field("disc");
    const std::string indexPath = work.field("index");
    if (!work.holdsKeys({"disc", "index"}) || disc.empty())
        return recovery::notUnderstood("记录里的索引文件不是这张光盘的");
    // discFileName is called only for its throw: a disc name that cannot form an index file name
    // is refused.
    try {
        (void)catalogue::discFileName(disc, catalogue::IndexExtension);
    } catch (const platform::Error&) {
        return recovery::notUnderstood("记录里的光盘名不对");
    }
    // The disc's own index, never a twin disc's.
    if (!catalogue::isOwnIndexPath(programFolder, disc, indexPath))
        return recovery::notUnderstood("记录里的索引文件不是这张光盘的");
    // The index still marked: it was never written, and red.ini stays.
    try {
        const std::string text = platform::files::WholeFileRead(indexPath);
        // A text that still changes under the removal still holds marks, so the index write never
        // happened.
        if (removeTicksAndMirrors(text) != text) return recovery::nothingLeft();
    } catch (const platform::Error& e) {
        // With no index there is no disc left to finish.
        if (e.number() == platform::err::FileNotFound) return recovery::nothingLeft();
        return recovery::waitingFor(indexPath, e, recovery::WaitStep::Read);
    }
    std::optional<catalogue::MirrorDiscList> list;
    try {
        // A failed read leaves list empty, which the next test turns into nothing left.
        list = catalogue::MirrorDiscList::read(programFolder);
    } catch (const platform::Error&) {
        // Unreadable: told where it is read; never written.
    }
    if (!list) return recovery::nothingLeft();
    // Every line that means the disc (the store map as it is now).
    try {
        // false means red.ini does not name the disc, so there is nothing to write.
        if (!list->remove(catalogue::StoreMap::read(programFolder), disc))
            return recovery::nothingLeft();
    } catch (const platform::Error& e) {
        return recovery::waitingFor(catalogue::indexFolderPath(programFolder), e,
                                    recovery::WaitStep::Read);
    }
    try {
        list->write(programFolder);
    } catch (const platform::Error& e) {
        // A write failure waits with no WaitStep given, as the other write failures in these
        // finishers do.
        return recovery::waitingFor(catalogue::mirrorDiscListPath(programFolder), e);
    }
    return recovery::finishedNow();
}

}  // namespace discpage
