// The index file a scan or an import makes for a new disc, and how its
// record (pending_discs.h) shows that the file is the command's own.
//
// The command writes the index under a name of its own beside the index name
// (stagedIndexName: it begins as the program's temporary files do, so no
// listing shows it and a start sweeps one a run that ended left), adds that
// file's identity to its record ("own": device and inode) and only then
// renames it to the index name, never over a file there. So a file of the
// index name is the command's only when its identity is the one recorded: an
// index of that name the user copied in meanwhile, or one a record without
// the identity names (a record written before the identity was kept, or one
// made by hand), is never taken back.
#pragma once

#include <string>
#include <string_view>

#include "recovery/pending_record.h"

namespace platform::files {
class ConfinedRoot;
}
namespace recovery {
class PendingRun;
}

namespace catalogue {

// The record's key of the identity of the index the command made.
inline constexpr std::string_view MadeIndexKey = "own";

// The name the index is written under before it is placed.
std::string stagedIndexName(std::string_view indexName);

// The identity ("<device>:<inode>") of the file of that name in "guangpan",
// looked at without reading it; raises what opening it raises (53 when it
// is not there).
std::string indexFileIdentity(std::string_view programFolder, std::string_view name);

// The staged index placed: its identity added to the command's record, then
// the file renamed to indexName (58, and the staged file left, when a file of
// that name is there). Raises what fails.
void placeStagedIndex(const platform::files::ConfinedRoot& indexFolder, recovery::PendingRun& run,
                      std::string_view programFolder, std::string_view indexName);

}  // namespace catalogue
