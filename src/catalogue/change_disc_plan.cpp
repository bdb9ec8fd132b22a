#include "catalogue/change_disc_plan.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/made_index.h"
#include "catalogue/pending_discs.h"
#include "catalogue/scan_command.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace catalogue {
namespace {

namespace files = platform::files;

std::string failedText(std::string_view reason) {
    return std::string(ChangeFailedPrefix) + std::string(reason);
}

// The whole text of a stored file; nothing when it does not exist.
std::optional<std::string> readIfPresent(const std::string& path) {
    try {
        return files::WholeFileRead(path);
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::FileNotFound) return std::nullopt;
        throw;
    }
}

// A file of the disc the rename starts from: its name in "guangpan", and for
// a remark or usage file whose records change their key, its new text.
struct OldFile {
    std::string name;
    std::optional<std::string> rekeyed;
};

// The disc's own file of that kind (the store map: never another disc's
// spelt alike), or nothing when it has none: a disc without remarks gets
// none; its index must be there.
std::optional<OldFile> oldFile(DiscOwnFiles& own, const StoreDisc* disc, const DiscFileKind& kind,
                               const std::string& oldName, const std::string& newName) {
    const std::optional<std::string> present = own.name(oldName, kind.extension);
    if (!present) {
        if (kind.marker.empty()) platform::raise(platform::err::FileNotFound);
        return std::nullopt;
    }
    OldFile old{*present, std::nullopt};
    if (kind.marker.empty()) return old;
    const std::optional<std::string> notes =
        readIfPresent(indexFolderPath(own.programFolder()) + "\\" + *present);
    if (!notes) return std::nullopt;
    // The records keyed under either spelling of the disc take the new name.
    std::string text = keyedForRename(own.map(), disc, *notes, kind.marker, oldName, newName);
    if (text != *notes) old.rekeyed = std::move(text);
    return old;
}

// A rename's steps: its record's plan and the files made before the
// catalogue's write.
struct RenameSteps {
    DiscRenamePlan plan;
    std::vector<DiscFileToMake> files;
};

// When the names differ in letter case only, they are one file: the new
// remarks wait beside it and the files are renamed once the catalogue has
// the new name.
void renameInPlace(RenameSteps& steps, const OldFile& old, const std::string& newFile) {
    if (old.rekeyed) {
        const std::string staged = newFile + std::string(StagedFileSuffix);
        steps.plan.make(staged);
        steps.files.push_back({staged, "", *old.rekeyed, true});
        steps.plan.move(staged, old.name);
    }
    steps.plan.move(old.name, newFile);
}

// Each file of the disc gets its new name beside the old one: the index a
// second name (a link), the remarks and usage notes a new file with their
// keys renamed (a file without keys of the disc is linked too).
RenameSteps renameSteps(DiscOwnFiles& own, const std::string& oldName, const std::string& newName) {
    const bool caseOnly = platform::text::lcase(oldName) == platform::text::lcase(newName);
    // The record names the disc as the catalogue spells it (oldName: its
    // line's name), so that the start judges the switch by exact names.
    const StoreDisc* disc = own.map().disc(oldName);
    RenameSteps steps{{oldName, newName}, {}};
    // The old files go after the switch, the index last: while it is there,
    // the files spelt like it are its disc's by exact spelling, also beside
    // a twin spelt alike that the old name no longer files.
    std::vector<std::string> drops;
    for (const DiscFileKind& kind : DiscFileKinds) {
        const std::string newFile = discFileName(newName, kind.extension);
        const std::optional<OldFile> old = oldFile(own, disc, kind, oldName, newName);
        if (!old) continue;
        if (caseOnly) {
            renameInPlace(steps, *old, newFile);
            continue;
        }
        steps.plan.make(newFile);
        if (old->rekeyed)
            steps.files.push_back({newFile, "", *old->rekeyed});
        else
            steps.files.push_back({newFile, old->name, ""});
        drops.push_back(old->name);
    }
    for (auto it = drops.rbegin(); it != drops.rend(); ++it) steps.plan.drop(*it);
    return steps;
}

// Makes a file of the rename in the index folder.
void makeFile(const files::ConfinedRoot& folder, const DiscFileToMake& file) {
    if (!file.linkOf.empty()) return recovery::linkOrCopy(folder, file.linkOf, file.name);
    files::CommittedTextFile made(
        folder, file.name, file.staged ? files::OnExisting::Replace : files::OnExisting::Refuse);
    made.write(file.text);
    made.commit();
}

}  // namespace

recovery::Planned<ChangeDiscPlan> ChangeDiscPlan::make(std::string_view programFolder,
                                                       std::string_view catalogueText,
                                                       std::string_view discName,
                                                       const ChangeDiscAnswers& answers) {
    const std::string oldName(discName);
    const bool renamed = answers.name != oldName;
    ChangeDiscPlan plan;
    plan.programFolder_ = std::string(programFolder);
    plan.cataloguePath_ = catalogueFilePath(programFolder);
    try {
        const std::optional<std::string> withoutDisc = FindDiscLineExactly(catalogueText, oldName)
                                                           ? RemoveDiscLine(catalogueText, oldName)
                                                           : std::nullopt;
        if (!withoutDisc)
            return recovery::Planned<ChangeDiscPlan>::refused(std::string(NoDiscToChangeMessage));

        DiscOwnFiles own(programFolder, std::string(catalogueText));
        // The new name must be free: in the catalogue (the disc's own line
        // aside) and in the store, the disc itself aside.
        if (renamed &&
            newDiscNameRefusal(*withoutDisc, own.map(), answers.name, own.map().disc(oldName)))
            return recovery::Planned<ChangeDiscPlan>::refused(std::string(NameTakenMessage));

        // The disc's new line, filed first under its category (a field that
        // would not read back raises 5).
        const std::optional<std::string> inserted = InsertDiscLine(
            *withoutDisc, answers.category,
            formatDiscLine(discLineOf(answers.name, answers.number, answers.remark)));
        if (!inserted)
            platform::raise(platform::err::PathNotFound, missingCategoryText(answers.category));
        plan.refiled_ = *inserted;

        if (renamed) {
            RenameSteps steps = renameSteps(own, oldName, answers.name);
            plan.work_ = steps.plan.work();
            plan.files_ = std::move(steps.files);
        }
    } catch (const platform::Error& e) {
        return recovery::Planned<ChangeDiscPlan>::refused(failedText(e.description()));
    }
    return plan;
}

recovery::Planned<ChangeDiscPlan> ChangeDiscPlan::read(std::string_view programFolder,
                                                       std::string_view discName,
                                                       const ChangeDiscAnswers& answers) {
    return planFromCatalogue<ChangeDiscPlan>(programFolder, failedText, discName, answers);
}

recovery::PendingPlan ChangeDiscPlan::runnable() && {
    recovery::PendingPlan run;
    run.failed = failedText;
    // Recorded first, so that a start after a cut finishes or takes back
    // what follows.
    if (work_) {
        run.work = *work_;
        run.beginFailed = [](const platform::Error& e) { return failedText(e.description()); };
    }
    run.change = recovery::changeOf(std::move(*this));
    return run;
}

recovery::RunEnd ChangeDiscPlan::changeCatalogueOnly() const {
    try {
        writeCatalogueText(cataloguePath_, refiled_);
    } catch (const platform::Error& e) {
        return recovery::RunEnd::stopped(platform::cannotSave(cataloguePath_, e.description()));
    }
    return recovery::RunEnd::done();
}

recovery::RunEnd ChangeDiscPlan::change(recovery::PendingRun& pending) const {
    if (!work_) return changeCatalogueOnly();
    // The new files, then the catalogue, the one write that switches. What
    // is done after it (the old files removed, the mirror disc list) the
    // settling does, judging by the catalogue as it is: a failure on the way
    // takes only the new files away.
    std::optional<files::ConfinedRoot> folder;
    try {
        folder.emplace(openIndexFolder(programFolder_));
    } catch (const platform::Error& e) {
        return recovery::RunEnd::stopped(failedText(e.description()));
    }
    try {
        for (const DiscFileToMake& file : files_) makeFile(*folder, file);
        writeCatalogueText(cataloguePath_, refiled_);
    } catch (const platform::Error& e) {
        return recovery::RunEnd::settle(e);
    }
    // Switched: the old files this command found to be the disc's own are
    // renamed or go now (a twin without a file of that kind would own it by
    // the rule once the old name is gone: the finisher judges by the
    // catalogue as it is); the finisher then finds nothing left. A step left
    // is told, and the next start does it.
    const recovery::FinishOutcome moved =
        settleChangeDisc(programFolder_, pending.work(), true, refiled_);
    if (!moved.settled()) return recovery::RunEnd::kept(pending.keep(moved));
    return recovery::RunEnd::settle();
}

}  // namespace catalogue
