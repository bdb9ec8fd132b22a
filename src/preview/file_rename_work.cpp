#include "preview/file_rename_work.h"

#include <optional>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/scan_command.h"
#include "discpage/disc_file_path.h"
#include "discpage/line_drop_work.h"
#include "platform/error.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "preview/preview_text.h"

namespace preview {

recovery::PendingWork fileRenameWork(std::string_view indexPath, std::string_view oldPath,
                                     std::string_view newPath) {
    recovery::PendingWork work{std::string(FileRenameCommand), {}};
    work.add("index", std::string(indexPath))
        .add("old", std::string(oldPath))
        .add("new", std::string(newPath));
    return work;
}

bool renamedOnDisk(std::string_view oldPath, std::string_view newPath) {
    return platform::files::existsExactly(newPath) && !platform::files::existsExactly(oldPath);
}

recovery::FinishOutcome finishFileRename(std::string_view programFolder,
                                         const recovery::PendingWork& work) {
    const std::string oldPath = work.field("old");
    const std::string newPath = work.field("new");
    const std::string indexPath = work.field("index");
    const auto folderOf = [](std::string_view path) {
        const std::size_t slash = path.find_last_of('\\');
        return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
    };
    // Both names in one folder, the index the own index of a filed
    // hard-disk disc (the command renames a hard-disk disc's files only).
    if (!work.holdsKeys({"index", "old", "new"}) || oldPath.empty() || oldPath == newPath ||
        folderOf(oldPath).empty() || folderOf(oldPath) != folderOf(newPath))
        return recovery::notUnderstood("记录里的文件名不对");
    // The command renames files of hard-disk discs only: the index is the
    // own index of a hard-disk disc the catalogue files, and both names lie
    // below the folder that disc catalogues, as a line drop judges its file:
    // nothing elsewhere is looked at (an index that cannot be read now:
    // judged when it can).
    if (const std::optional<recovery::FinishOutcome> refused = discpage::hardDiscRecordRefusal(
            programFolder, indexPath, {oldPath, newPath}, "记录里的索引文件不是硬盘目录的"))
        return *refused;
    // Whether the file bears its new name: a look that cannot be made (a
    // drive not there now) waits; a rename that did not happen is told.
    try {
        if (!renamedOnDisk(oldPath, newPath)) {
            recovery::FinishOutcome kept = recovery::nothingLeft();
            kept.finished = false;
            kept.told = recovery::notDoneReport(FileRenameCaption,
                                                oldPath + "没有改名，目录里也仍是原来的名字。");
            return kept;
        }
    } catch (const platform::Error& e) {
        return recovery::waitingFor(newPath, e, recovery::WaitStep::Look);
    }
    return discpage::finishIndexEdit(
        programFolder, indexPath, [&](std::string text) -> std::optional<std::string> {
            RenamedIndex renamed = renameFileLine(text, oldPath, newPath);
            if (renamed.match != catalogue::NameMatch::Found) return std::nullopt;
            return std::move(renamed.text);
        });
}

}  // namespace preview
