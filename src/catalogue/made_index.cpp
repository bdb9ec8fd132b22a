#include "catalogue/made_index.h"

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
    return std::to_string(reader.stamp().device) + ":" + std::to_string(reader.stamp().inode);
}

void placeStagedIndex(const files::ConfinedRoot& indexFolder, recovery::PendingRun& run,
                      std::string_view programFolder, std::string_view indexName) {
    const std::string staged = stagedIndexName(indexName);
    recovery::PendingWork work = run.work();
    work.add(std::string(MadeIndexKey), indexFileIdentity(programFolder, staged));
    run.update(std::move(work));
    indexFolder.rename(staged, indexName, files::OnExisting::Refuse);
}

recovery::Planned<NewDisc> planNewDisc(std::string_view programFolder,
                                       std::string_view catalogueText,
                                       const NewDiscAnswers& answers, FailedText failedText) {
    NewDiscLine line;
    try {
        line = fileNewDisc(programFolder, catalogueText, answers.name, answers.number,
                           answers.remarkAndDate, answers.categoryPath);
    } catch (const platform::Error& e) {
        return recovery::Planned<NewDisc>::refused(failedText(e.description()));
    }
    if (!line.refusal.empty()) return recovery::Planned<NewDisc>::refused(std::move(line.refusal));
    return NewDisc{answers.name, discFileName(answers.name, IndexExtension), std::move(line.filed)};
}

void fileMadeIndex(const files::ConfinedRoot& indexFolder, recovery::PendingRun& run,
                   std::string_view programFolder, const NewDisc& disc) {
    placeStagedIndex(indexFolder, run, programFolder, disc.indexName);
    writeCatalogueText(catalogueFilePath(programFolder), disc.filed);
}

}  // namespace catalogue
