#include "catalogue/change_disc_plan.h"

#include <algorithm>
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

// The files of one kind of the disc the rename starts from (the store map's
// set: never another disc's spelt alike), in the order their records rank,
// and for remarks and usage notes the text of the file under the new name:
// every record of the set, each row once, keyed under the new name.
struct OldFiles {
    std::vector<std::string> names;
    std::vector<std::string> texts;  // their texts as read (keyed kinds)
    std::string renamed;
};

// The disc's set of that kind; a disc without remarks has none, its index
// must be there.
OldFiles oldFiles(DiscOwnFiles& own, const StoreDisc* disc, const DiscFileKind& kind,
                  const std::string& oldName, const std::string& newName) {
    OldFiles old;
    if (kind.marker.empty()) {
        if (disc) old.names = own.map().files(*disc, kind.extension);
        if (old.names.empty()) platform::raise(platform::err::FileNotFound);
        return old;
    }
    DiscNotes notes = notesForRename(own, oldName, kind, newName);
    old.names = std::move(notes.files);
    old.texts = std::move(notes.texts);
    old.renamed = std::move(notes.text);
    return old;
}

// A rename's steps: its record's plan and the files made before the
// catalogue's write.
struct RenameSteps {
    DiscRenamePlan plan;
    std::vector<DiscFileToMake> files;
};

// What each keyed file of the set held as the plan read it: the finisher
// replaces or drops a file only while it still holds that.
void heldTexts(RenameSteps& steps, const OldFiles& old) {
    for (std::size_t i = 0; i < old.names.size() && i < old.texts.size(); ++i)
        steps.plan.held(old.names[i], old.texts[i]);
}

// When the names differ in letter case only, they are one file: the file of
// the set spelt like the new name (else the first) carries the disc's
// records. The whole set's records wait beside it, staged, and replace it
// once the catalogue has the new name; it is renamed to the new spelling and
// the set's other files, whose records it now holds, go. Nothing is renamed
// onto a file whose records it does not hold.
void renameInPlace(RenameSteps& steps, const OldFiles& old, const std::string& newFile,
                   std::vector<std::string>& drops) {
    const auto spelt = std::ranges::find(old.names, newFile);
    const std::size_t carrier =
        spelt == old.names.end() ? 0 : static_cast<std::size_t>(spelt - old.names.begin());
    const std::string& carried = old.names[carrier];
    if (carrier < old.texts.size() && old.renamed != old.texts[carrier]) {
        const std::string staged = newFile + std::string(StagedFileSuffix);
        steps.plan.make(staged, old.renamed);
        steps.files.push_back({staged, "", old.renamed, true});
        steps.plan.move(staged, carried);
    }
    steps.plan.move(carried, newFile);
    for (const std::string& name : old.names)
        if (name != carried) drops.push_back(name);
    heldTexts(steps, old);
}

// Each kind of the disc's files gets one file of the new name beside the old
// set: the index a second name (a link), the remarks and usage notes a new
// file holding every record of the set under the new name (a lone file that
// needs no change is linked too); the whole set goes after the switch.
RenameSteps renameSteps(DiscOwnFiles& own, const std::string& oldName, const std::string& newName) {
    const bool caseOnly = platform::text::lcase(oldName) == platform::text::lcase(newName);
    // The record names the disc as the catalogue spells it (oldName: its
    // line's name), so that the start judges the switch by exact names.
    const StoreDisc* disc = own.map().disc(oldName);
    RenameSteps steps{{oldName, newName}, {}};
    // The old files go after the switch, the index last: while it is there,
    // the files spelt like it are its disc's by exact spelling, also beside
    // a twin spelt alike that the old name no longer files. Within a kind
    // they go in the order their records rank.
    std::vector<std::vector<std::string>> drops;
    for (const DiscFileKind& kind : DiscFileKinds) {
        const std::string newFile = discFileName(newName, kind.extension);
        const OldFiles old = oldFiles(own, disc, kind, oldName, newName);
        drops.emplace_back();
        if (old.names.empty()) continue;
        if (caseOnly) {
            // The set's file is moved onto the new spelling, staged beside
            // it: an entry spelt so that is no file (a folder, a link) is
            // told before anything changes, never met after the switch. (An
            // index the disc list shows through a link is the disc's own.)
            for (const std::string& name : {newFile, newFile + std::string(StagedFileSuffix)})
                if (std::ranges::find(old.names, name) == old.names.end())
                    own.refuseNotAFile(name, StoreMap::Spelling::Alike);
            renameInPlace(steps, old, newFile, drops.back());
            continue;
        }
        if (kind.marker.empty()) {
            steps.plan.make(newFile);
        } else {
            steps.plan.make(newFile, old.renamed);
            heldTexts(steps, old);
        }
        if (kind.marker.empty() || (old.names.size() == 1 && old.renamed == old.texts.front()))
            steps.files.push_back({newFile, old.names.front(), ""});
        else
            steps.files.push_back({newFile, "", old.renamed});
        drops.back() = old.names;
    }
    for (auto kind = drops.rbegin(); kind != drops.rend(); ++kind)
        for (const std::string& name : *kind) steps.plan.drop(name);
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
    } catch (const DiscFileError& e) {
        // Told by the entry it concerns.
        return recovery::Planned<ChangeDiscPlan>::refused(failedText(e.path() + e.description()));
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
