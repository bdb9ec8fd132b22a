/*
 * Plans and runs a scan that walks a folder into a staged index file and then files the disc. make
 * vets the dialog's answers through planNewDisc and keeps the program folder, the new disc and the
 * walk. runnable moves the plan into a PendingPlan whose record is discScan and whose change calls
 * change under the runner.
 */
#include "catalogue/scan_plan.h"

#include <utility>

#include "catalogue/index_line.h"
#include "catalogue/pending_discs.h"
#include "catalogue/scan_command.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"

namespace catalogue {

namespace files = platform::files;

recovery::Planned<ScanPlan> ScanPlan::make(std::string_view programFolder,
                                           std::string_view catalogueText,
                                           const NewDiscAnswers& answers, ScanWalk walk) {
    recovery::Planned<NewDisc> disc =
        planNewDisc(programFolder, catalogueText, answers, scanFailedText);
    // A refusal is passed on unchanged, so make refuses exactly when planNewDisc does.
    if (!disc.plan) return recovery::Planned<ScanPlan>::refused(std::move(disc.refusal));
    return ScanPlan(std::string(programFolder), std::move(*disc.plan), std::move(walk));
}

recovery::PendingPlan ScanPlan::runnable() && {
    recovery::PendingPlan plan;
    plan.work = discScan(disc_.name, disc_.indexName);
    // A failure before the change begins is told with the same prefix as one inside it.
    plan.beginFailed = [](const platform::Error& e) { return scanFailedText(e.description()); };
    plan.failed = scanFailedText;
    // The plan itself moves into the change, which is why runnable needs an rvalue.
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd ScanPlan::change(recovery::PendingRun& run) const {
    // Set only once commit succeeds, so the catch can tell "nothing made" (stopped) from "index
    // made" (settled by the record).
    bool indexMade = false;
    ScanWalked walked;
    try {
        const files::ConfinedRoot folder = openIndexFolder(programFolder_);
        files::CommittedTextFile index(folder, stagedIndexName(disc_.indexName),
                                       files::OnExisting::Replace);
        // If the walk raises, walked keeps its zero counts and those are handed back.
        walked = walk_([&index](std::string_view lines) { index.write(lines); });
        index.commit();
        indexMade = true;
        fileMadeIndex(folder, run, programFolder_, disc_);
        return recovery::RunEnd::done().with(walked);
    } catch (const platform::Error& e) {
        if (!indexMade)
            return recovery::RunEnd::stopped(scanFailedText(e.description())).with(walked);
        return recovery::RunEnd::settle(e).with(walked);
    }
}

}  // namespace catalogue
