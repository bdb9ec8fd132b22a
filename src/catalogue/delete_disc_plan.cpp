#include "catalogue/delete_disc_plan.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/pending_discs.h"
#include "platform/error.h"

namespace catalogue {
namespace {

// The refusal of a disc whose name cannot name its files, or nothing.
std::optional<std::string> unfitNameRefusal(std::string_view name) {
    try {
        for (const DiscFileKind& kind : DiscFileKinds) discFileName(name, kind.extension);
    } catch (const platform::Error&) {
        return "光盘名 {" + std::string(name) + "} 不能用作文件名，没有删除这张光盘！";
    }
    return std::nullopt;
}

}  // namespace

recovery::Planned<DeleteDiscPlan> DeleteDiscPlan::make(std::string_view programFolder,
                                                       std::string_view name) {
    if (std::optional<std::string> refused = unfitNameRefusal(name))
        return recovery::Planned<DeleteDiscPlan>::refused(std::move(*refused));
    DeleteDiscPlan plan;
    plan.programFolder_ = std::string(programFolder);
    plan.cataloguePath_ = catalogueFilePath(programFolder);
    plan.name_ = std::string(name);
    // The catalogue is read once, for the map and the check below. One that
    // cannot be read is refused like the store: else the disc would be found
    // without its line, and its files would go while its line stays.
    std::string text;
    try {
        text = readCatalogueText(plan.cataloguePath_);
    } catch (const platform::Error& e) {
        return recovery::Planned<DeleteDiscPlan>::refused(
            platform::cannotRead(plan.cataloguePath_, e.description()) + "\r\n没有删除这张光盘！");
    }
    DiscOwnFiles own(programFolder, text);
    try {
        own.map();
    } catch (const platform::Error& e) {
        return recovery::Planned<DeleteDiscPlan>::refused(
            platform::cannotRead(indexFolderPath(programFolder), e.description()) +
            "\r\n没有删除这张光盘！");
    }
    try {
        if (const StoreDisc* stored = own.map().disc(name)) {
            plan.line_ = stored->line;
            plan.name_ = stored->name();
            // Every file of every kind the map gives it (a store from
            // Windows may hold "abc.note" and "ABC.note" of one disc). The
            // index goes last: while it is there, the files spelt like it
            // are its disc's by exact spelling, also beside a twin spelt
            // alike.
            for (auto kind = DiscFileKinds.rbegin(); kind != DiscFileKinds.rend(); ++kind)
                for (std::string& file : own.map().files(*stored, kind->extension))
                    plan.files_.push_back(std::move(file));
        }
    } catch (const platform::Error& e) {
        return recovery::Planned<DeleteDiscPlan>::refused(e.description() +
                                                          "\r\n没有删除这张光盘！");
    }
    // A disc the catalogue files twice: which line goes cannot be told.
    if (!plan.line_.empty())
        if (std::optional<std::string> twice =
                discFiledTwiceRefusal(plan.cataloguePath_, text, plan.line_))
            return recovery::Planned<DeleteDiscPlan>::refused(std::move(*twice));
    return plan;
}

recovery::PendingPlan DeleteDiscPlan::runnable() const {
    // The record names the disc as the catalogue spells it (the disc list,
    // built from the index files, may spell it otherwise), so that the start
    // judges the switch by exact names; a disc without a line by its index
    // file's name.
    recovery::PendingPlan run;
    run.work = discDeletion(name_, files_);
    run.failed = [path = cataloguePath_](std::string_view reason) {
        return platform::cannotSave(path, reason);
    };
    run.change = recovery::changeOf(*this);
    return run;
}

recovery::RunEnd DeleteDiscPlan::change(recovery::PendingRun& pending) const {
    // The disc's own line goes, never one spelt alike; a disc without a line
    // (an index file the catalogue does not file) leaves the catalogue as it
    // is.
    try {
        const std::string text = line_.empty() ? std::string() : readCatalogueText(cataloguePath_);
        if (FindDiscLineExactly(text, line_))
            if (const std::optional<std::string> without = RemoveDiscLine(text, line_))
                writeCatalogueText(cataloguePath_, *without);
    } catch (const platform::Error& e) {
        return recovery::RunEnd::settle(e);
    }
    // Switched: the files this command found to be the disc's own go now. A
    // twin spelt alike that lacks a file of a kind would own this one by the
    // rule once the disc is gone, so the finisher, which judges a record by
    // the catalogue as it is, would leave it; here it finds nothing left.
    // Then the disc's lines in red.ini go. A file left is told, and the next
    // start removes it.
    const recovery::FinishOutcome removed = settleDeleteDisc(programFolder_, pending.work(), true);
    if (!removed.settled()) return recovery::RunEnd::kept(pending.keep(removed));
    return recovery::RunEnd::settle();
}

}  // namespace catalogue
