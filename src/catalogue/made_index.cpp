/*
 * Stages, identifies and places the index file that a scan or an import makes for a new disc, and
 * plans that disc's catalogue line. indexFileIdentity turns a file's stamp into a text key.
 * placeStagedIndex stores the staged file's key in the pending run's work before the rename, so
 * isMadeIndex can later check the file at the index name against that key. planNewDisc turns
 * fileNewDisc's result or failure into a Planned value. fileMadeIndex then places the index first
 * and writes the catalogue text after it.
 */
#include "catalogue/made_index.h"

#include <algorithm>
#include <optional>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/pending_discs.h"
#include "platform/files/committed_write.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "recovery/pending_runner.h"

namespace catalogue {

namespace files = platform::files;

std::string stagedIndexName(std::string_view indexName) {
    return std::string(files::TempFilePrefix) + "index-" + std::string(indexName);
}

std::string indexFileIdentity(std::string_view programFolder, std::string_view name) {
    const files::RawLineReader reader(indexFolderPath(programFolder) + "\\" + std::string(name));
    const files::FileStamp& stamp = reader.stamp();
    // The key is built from the stamp alone, so the file's content is never read; for example,
    // device 3, inode 77, size 1024 and time 5 give "3:77:1024:5".
    return std::to_string(stamp.device) + ":" + std::to_string(stamp.inode) + ":" +
           std::to_string(stamp.size) + ":" + std::to_string(stamp.modifiedNs);
}

bool isMadeIndex(std::string_view programFolder, std::string_view name, std::string_view recorded) {
    if (recorded.empty()) return false;
    // A missing file raises here instead of giving false.
    const std::string now = indexFileIdentity(programFolder, name);
    // A record of an earlier version holds the device and inode alone.
    if (std::ranges::count(recorded, ':') == 1) return now.starts_with(std::string(recorded) + ":");
    // With an old record "3:77", the prefix test above accepts "3:77:1024:5" but not "3:770:…",
    // because the appended colon rules out a longer inode; a full record must equal all four
    // parts.
    return now == recorded;
}

void placeStagedIndex(const files::ConfinedRoot& indexFolder, recovery::PendingRun& run,
                      std::string_view programFolder, std::string_view indexName) {
    const std::string staged = stagedIndexName(indexName);
    recovery::PendingWork work = run.work();
    // The identity is taken under the staged name and recorded before the rename, so a run that
    // stops between the two steps still leaves a record naming the file that may already be at the
    // index name.
    work.add(std::string(MadeIndexKey), indexFileIdentity(programFolder, staged));
    run.update(std::move(work));
    // Refuse never overwrites a file already at the index name; the error propagates and the
    // staged file stays where it is.
    indexFolder.rename(staged, indexName, files::OnExisting::Refuse);
}

const StoreDisc* unfiledDiscOfOwnIndex(const StoreMap& map, std::string_view programFolder,
                                       std::string_view sourcePath, std::string_view name) {
    try {
        const std::string indexName = discFileName(name, IndexExtension);
        const std::size_t slash = sourcePath.rfind('\\');
        // Only the last path part is compared, byte for byte, so another letter case or any other
        // file name gives nullptr.
        if (slash == std::string_view::npos || sourcePath.substr(slash + 1) != indexName)
            return nullptr;
        const StoreDisc* disc = map.find(name).disc;
        // The disc must exist, have no catalogue line yet, and record exactly this index name.
        if (!disc || disc->hasLine() || disc->index != indexName) return nullptr;
        // A file of its own there, never a link or a folder; the chosen file
        // is that file when both are one file of one device.
        const std::optional<files::EntryStatus> status =
            openIndexFolder(programFolder).status(indexName, files::Follow::No);
        // Follow::No makes a link at the index name count as a link rather than as its target.
        if (!status || status->isFolder || status->isLink) return nullptr;
        const files::FileStamp there =
            files::RawLineReader(indexFolderPath(programFolder) + "\\" + indexName).stamp();
        const files::FileStamp chosen = files::RawLineReader(sourcePath).stamp();
        // Device and inode are compared instead of path text, so two spellings of one path to the
        // same file still match.
        if (there.device != chosen.device || there.inode != chosen.inode) return nullptr;
        return disc;
    } catch (const platform::Error&) {
        // Any platform failure while looking gives nullptr, so the caller simply treats the file
        // as not the disc's own.
        return nullptr;
    }
}

recovery::Planned<NewDisc> planNewDisc(std::string_view programFolder,
                                       std::string_view catalogueText,
                                       const NewDiscAnswers& answers, FailedText failedText,
                                       std::string_view ownIndexSource) {
    NewDiscLine line;
    try {
        line = fileNewDisc(programFolder, catalogueText, answers.name, answers.number,
                           answers.remarkAndDate, answers.categoryPath, ownIndexSource);
    } catch (const platform::Error& e) {
        // Only fileNewDisc's errors become a refusal; discFileName below runs outside the try, so
        // its error propagates to the caller.
        return recovery::Planned<NewDisc>::refused(failedText(e.description()));
    }
    if (!line.refusal.empty()) return recovery::Planned<NewDisc>::refused(std::move(line.refusal));
    return NewDisc{answers.name, discFileName(answers.name, IndexExtension), std::move(line.filed),
                   line.ownIndex};
}

void fileMadeIndex(const files::ConfinedRoot& indexFolder, recovery::PendingRun& run,
                   std::string_view programFolder, const NewDisc& disc) {
    // The index is placed before the catalogue is written, so the catalogue never names an index
    // that is not yet at its name.
    placeStagedIndex(indexFolder, run, programFolder, disc.indexName);
    writeCatalogueText(catalogueFilePath(programFolder), disc.filed);
}

}  // namespace catalogue
