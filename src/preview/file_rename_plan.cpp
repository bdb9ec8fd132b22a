#include "preview/file_rename_plan.h"

#include <utility>

#include "catalogue/disc_files.h"
#include "catalogue/name_lookup.h"
#include "discpage/disc_file_path.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "preview/file_rename_work.h"
#include "preview/preview_text.h"

namespace preview {

namespace {

constexpr std::string_view SelectNameText = "请选择要作为文件名的文字。";
constexpr std::string_view HasError = "有错误！";

// Why the file did not take its new name (a rename that happened does not
// raise). A name that cannot be taken (another file bears it, the file is
// gone, the name is refused) is an error of the command; a refusal of the
// files layer (a path or link that leads out of the folder, an ambiguous
// name) is told by its own text; any other failure is the disk's.
std::string renameFailure(const platform::Error& e, const std::string& newPath) {
    switch (e.number()) {
        case platform::err::FileExists:
        case platform::err::FileNotFound:
        case platform::err::PathNotFound:
        case platform::err::BadFileName:
            return std::string(HasError);
        case platform::err::PathFileAccess:
            if (platform::files::isRefusal(e)) return e.description();
            [[fallthrough]];
        default:
            return platform::cannotSave(newPath, e.description());
    }
}

}  // namespace

recovery::Planned<FileRenamePlan> FileRenamePlan::make(std::string_view programFolder,
                                                       std::string indexPath,
                                                       const std::optional<std::string>& indexText,
                                                       std::string oldPath,
                                                       std::string_view selection) {
    using Planned = recovery::Planned<FileRenamePlan>;
    std::string name = nameOfSelection(selection, extensionOf(oldPath).size());
    if (name.empty()) return Planned::refused(std::string(SelectNameText));
    std::string newPath = renamedPath(oldPath, name);
    const std::string_view newName =
        std::string_view(newPath).substr(newPath.find_last_of('\\') + 1);
    if (oldPath.empty() || newName == "." || newName == "..")
        return Planned::refused(std::string(HasError));
    // The index's own line of the file, found before anything changes.
    RenamedIndex renamed;
    if (indexText) renamed = renameFileLine(*indexText, oldPath, newPath);
    if (renamed.match == catalogue::NameMatch::Ambiguous)
        return Planned::refused(catalogue::ambiguousNameMessage(oldPath));
    if (renamed.match != catalogue::NameMatch::Found)
        return Planned::refused(std::string(HasError));

    FileRenamePlan plan;
    plan.programFolder_ = programFolder;
    plan.indexPath_ = std::move(indexPath);
    plan.renamedText_ = std::move(renamed.text);
    plan.discFolder_ =
        catalogue::hardDiscFolder(indexText->substr(0, indexText->find_first_of("\r\n"))).folder;
    plan.oldPath_ = std::move(oldPath);
    plan.newPath_ = std::move(newPath);
    plan.name_ = std::move(name);
    return plan;
}

recovery::PendingPlan FileRenamePlan::runnable() && {
    recovery::PendingPlan plan;
    plan.work = fileRenameWork(indexPath_, oldPath_, newPath_);
    plan.change = recovery::changeOf(std::move(*this));
    return plan;
}

recovery::RunEnd FileRenamePlan::change(recovery::PendingRun& pending) const {
    // The file first, only beneath the catalogued folder (a path or a link
    // that leads out of it is refused and named), never over another one.
    try {
        const discpage::ConfinedPlace from = discpage::confinedPlace({oldPath_, discFolder_, true});
        from.root.rename(from.relative, from.root.relativeOf(newPath_),
                         platform::files::OnExisting::Refuse);
    } catch (const platform::Error& e) {
        return recovery::RunEnd::stopped(renameFailure(e, newPath_));
    }
    try {
        discpage::rewriteDiscFile(programFolder_, indexPath_, renamedText_);
    } catch (const platform::Error& e) {
        return recovery::RunEnd::kept(pending.keep(indexPath_, e)).with(name_);
    }
    return recovery::RunEnd::done().with(name_);
}

}  // namespace preview
