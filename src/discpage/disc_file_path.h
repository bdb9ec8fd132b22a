// Where a catalogued file lies now, from a path as scanned or noted (the
// result list's rows), and the tests a place passes before it is used: on
// the disc in the CD drive, or, for a catalogued hard-disk folder (a disc
// name ending in "_hard"), in that folder on the hard disk. A listed row's
// place, and the place's rules, are catalogue/disc_files.h's
// (catalogue::listedFilePlace, catalogue::catalogue::DiscFilePlace).
//
// The paths are built from index text, which an index made elsewhere may fill
// with anything: every name below the drive or the catalogued folder must be
// plain (not empty, "." or ".."), and the path must lie inside that drive,
// respectively that folder, once links are followed. A path that fails
// either test counts as a missing file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/disc_files.h"
#include "platform/files/confined.h"

namespace discpage {

// The path an index line names: a file line's path (its size, tick marks and
// mirror part taken off), a folder line's folder; any other line up to its
// first "[" (the whole line without one).
std::string indexLinePath(std::string_view line);

// The file a note path names (a note key without its disc name: folders,
// name, "." and type): the path with a trailing ".No扩展名" taken off; nothing
// for the note of a folder (type "文件夹").
std::optional<std::string> notedFilePath(std::string_view notePath);

// True when place is plain and its path exists and lies inside its root.
bool existsInside(const catalogue::DiscFilePlace& place);

// The root a change to a disc's own files goes through: "guangpan" of the
// program folder (confined.h). Raises as ConfinedRoot::open.
platform::files::ConfinedRoot discFilesRoot(std::string_view programFolder);
// Writes text whole (WholeFileRewrite) to path, one of the disc's own files
// (catalogue::discFilePath), beneath "guangpan": a path or a link that leads
// out of it raises the confined layer's refusal (75 OutsideRefusalText + the path).
void rewriteDiscFile(std::string_view programFolder, std::string_view path, std::string_view text);

// The place's path relative to its root, opened (confined.h): the file a
// change on the disc (a delete, a rename, a copy's source) may touch. Raises
// the confined layer's refusal (75 OutsideRefusalText + the path) for a place
// that is not plain or not below its root.
struct ConfinedPlace {
    platform::files::ConfinedRoot root;
    std::string relative;
};
ConfinedPlace confinedPlace(const catalogue::DiscFilePlace& place);

}  // namespace discpage
