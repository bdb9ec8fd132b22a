// Dropping a hard-disk file with its line: the real file is deleted first
// (the step that cannot be taken back), then its line leaves the index file.
// The pending-work record (recovery/pending_work.h) names the index file
// and the line while they change; a start that finds it left drops the line
// when the file is gone, so a deleted file never stays listed.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "recovery/pending_work.h"

namespace discpage {

inline constexpr std::string_view LineDropCommand = "drop file line";
inline constexpr std::string_view LineDropCaption = "从目录文件中删除这个文件";

// The pending work: the index file (its Windows path), the line's path and
// size as the index holds them, and the real file (its Windows path); once
// the file is deleted, "gone" says that only the line is left.
recovery::PendingWork lineDropWork(std::string_view indexPath, std::string_view linePath,
                                   std::string_view sizeText, std::string_view realFile);

// A finisher's change of a disc's index: the index read (a missing one
// leaves nothing to do), edited (nothing, or the same text: nothing to do)
// and written back; a failure to read or write waits to read, respectively
// write, the index.
recovery::FinishOutcome finishIndexEdit(
    std::string_view programFolder, const std::string& indexPath,
    const std::function<std::optional<std::string>(std::string)>& edit);

// Whether a record of a hard-disk command (dropping a line, renaming a file
// after the selected text) names what its command could have: indexPath the
// own index of a hard-disk disc the catalogue files, and files that all lie
// below the folder that index's first line says the disc catalogues, by
// plain names only. Nothing when it does; else what the finisher gives: not
// understood (notHardDisc for another index, "记录里的文件不是这张光盘的"
// for a file elsewhere), nothing left to do when the index is gone (nothing
// lists the files), a wait to read the catalogue or the index when it
// cannot be read now.
std::optional<recovery::FinishOutcome> hardDiscRecordRefusal(
    std::string_view programFolder, const std::string& indexPath,
    std::initializer_list<std::string_view> files, std::string_view notHardDisc);

// Completes a drop the last run left (the finisher of pending_work.h): when
// the real file is gone and its line is still in the index, the line is
// dropped; a file still there keeps its line, and that is told. While the
// file's folder cannot be looked at, it waits, unless the record says the
// file was deleted. A record whose index is not the own index of a hard-disk disc the
// catalogue files, whose file does not lie below that disc's scanned folder,
// or whose file is not the one its line names, is not understood.
recovery::FinishOutcome finishLineDrop(std::string_view programFolder,
                                       const recovery::PendingWork& work);

}  // namespace discpage
