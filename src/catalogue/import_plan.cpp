/*
 * Imports a chosen index file as a new disc of the catalogue. make has planNewDisc check the
 * answers against the catalogue text, then keeps the program folder, the planned disc and the
 * source path. runnable moves the plan into a PendingPlan that holds its recorded work, its
 * failure texts and its change. The change either writes the catalogue alone, when a disc's own
 * index is filed as it stands, or copies the source into the index folder under a staged name and
 * files it through fileMadeIndex. Every end carries Imported, so the caller can tell which of the
 * two paths ran.
 */
#include "catalogue/import_plan.h"

#include <optional>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/index_line.h"
#include "catalogue/pending_discs.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"

namespace catalogue {

namespace files = platform::files;

std::string importFailedText(std::string_view reason) { return "导入失败：" + std::string(reason); }

std::pair<files::ConfinedRoot, std::string> chosenFileFolder(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    // A path without a backslash has no folder to open as a root, so it raises BadFileName.
    if (slash == std::string_view::npos) platform::raise(platform::err::BadFileName);
    std::string folder(path.substr(0, slash));
    // "E:\a.wcd" leaves "E:", which names the drive's current folder rather than its root, so "\"
    // is added to give "E:\"; "E:\docs\a.wcd" leaves "E:\docs" as it is.
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';  // a drive's root
    return {files::ConfinedRoot::open(folder), std::string(path.substr(slash + 1))};
}

recovery::Planned<ImportPlan> ImportPlan::make(std::string_view programFolder,
                                               std::string_view catalogueText,
                                               const NewDiscAnswers& answers,
                                               std::string_view sourcePath) {
    recovery::Planned<NewDisc> disc =
        planNewDisc(programFolder, catalogueText, answers, importFailedText, sourcePath);
    // The refusal text comes from planNewDisc, already worded through importFailedText.
    if (!disc.plan) return recovery::Planned<ImportPlan>::refused(std::move(disc.refusal));
    return ImportPlan(std::string(programFolder), std::move(*disc.plan), std::string(sourcePath));
}

recovery::PendingPlan ImportPlan::runnable() && {
    recovery::PendingPlan plan;
    // A disc's own index is recorded as a filing, which never takes the index away; any other
    // import is recorded as an import, whose staged copy the settling may remove.
    plan.work = disc_.ownIndex ? discFiling(disc_.name, disc_.indexName)
                               : discImport(disc_.name, disc_.indexName);
    plan.beginFailed = [](const platform::Error& e) { return importFailedText(e.description()); };
    plan.failed = importFailedText;
    // changeOf takes the plan by move, which is why runnable is callable only on an rvalue and the
    // plan is spent afterwards.
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd ImportPlan::change(recovery::PendingRun& run) const {
    const Imported imported{disc_.ownIndex};
    if (disc_.ownIndex) {
        // The finisher judges by the catalogue; the index stays either way.
        try {
            writeCatalogueText(catalogueFilePath(programFolder_), disc_.filed);
        } catch (const platform::Error& e) {
            // The catalogue write may have failed before or after it switched, so the record, not
            // this error, decides whether the disc is filed.
            return recovery::RunEnd::settle(e).with(imported);
        }
        return recovery::RunEnd::done().with(imported);
    }
    std::optional<files::ConfinedRoot> folder;
    try {
        folder.emplace(openIndexFolder(programFolder_));
    } catch (const platform::Error& e) {
        // "guangpan" could not be opened, so nothing was staged and there is nothing to settle;
        // the run stops and reports why.
        return recovery::RunEnd::stopped(importFailedText(e.description())).with(imported);
    }
    try {
        const auto [sourceFolder, sourceName] = chosenFileFolder(source_);
        folder->copyInto(stagedIndexName(disc_.indexName), sourceFolder, sourceName,
                         files::OnExisting::Replace, files::ReadOnlyToo::Yes);
        // The copy lands under its staged name first; fileMadeIndex then places it under the index
        // name and writes the catalogue.
        fileMadeIndex(*folder, run, programFolder_, disc_);
    } catch (const platform::Error& e) {
        return recovery::RunEnd::settle(e).with(imported);
    }
    // A settle without an error still lets the record judge by the catalogue, as every end after
    // the copy does.
    return recovery::RunEnd::settle().with(imported);
}

}  // namespace catalogue
