// The record of a multi-file command in progress: "pending.ini" in the
// index folder (pending_work.h says who writes it and what becomes of it).
//
// The file holds the command's name on its first line and then one
// "key=value" line per field (code page 936, CR LF); a value holds no line
// break. A key is one or more of the letters a to z, nothing else ("size",
// never "size2" or "old_name"): the reader refuses any other, so a record
// with one would be set aside unfinished. A key outside the rule is a
// programming error: adding or writing it throws std::logic_error at once.
// One command runs at a time, so one file is enough.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::files {
class ConfinedRoot;
}

namespace recovery {

inline constexpr std::string_view PendingWorkFileName = "pending.ini";
// The key of the field naming the program that wrote the record (any
// command's record may hold it).
inline constexpr std::string_view OwnerKey = "owner";

struct PendingWork {
    std::string command;
    std::vector<std::pair<std::string, std::string>> fields;

    // The value of the first field of that key; "" when there is none.
    std::string field(std::string_view key) const;
    // All values of the key, in their order.
    std::vector<std::string> valuesOf(std::string_view key) const;
    // Whether a field of the key is there.
    bool has(std::string_view key) const;
    // Whether every field has one of the keys or is the owner's, and each
    // of the keys is there at least once.
    bool holdsKeys(std::initializer_list<std::string_view> required,
                   std::initializer_list<std::string_view> optional = {}) const;
    // Adds a field; a key outside the rule throws std::logic_error.
    PendingWork& add(std::string key, std::string value);
};

// Whether a key follows the rule (a to z only, not empty).
bool isPendingWorkKey(std::string_view key);

// A digest of the parts read one after the other (FNV-1a, 64 bits, in
// hex): what a record keeps of a text, to know it again.
std::string textDigest(std::initializer_list<std::string_view> parts);

// The file's text, and back; nothing for a text that is not a record: no
// command line, a blank line, a line without "=" or with a key outside the
// rule, a control character. Formatting a key outside the rule throws
// std::logic_error.
std::string formatPendingWork(const PendingWork& work);
std::optional<PendingWork> parsePendingWork(std::string_view text);

// The record's Windows path (for messages).
std::string pendingWorkFilePath(std::string_view programFolder);
// The record's text, read from the index folder (opened as a root) without
// following a link: a link in the record's place (wherever it leads, also to
// a readable file) is no record and raises 75 with PendingRecordLinkText; a
// folder raises 75 saying it is one, as reading does; other failures raise
// as reading does.
inline constexpr std::string_view PendingRecordLinkText = "它是一个链接，不是程序写下的记录";
std::string readPendingWorkText(const platform::files::ConfinedRoot& indexFolder,
                                std::string_view programFolder);
// The record left in the program folder's index folder, if any (an
// unreadable one, a link or a folder in its place, or one that is not a
// record, counts as none).
std::optional<PendingWork> readPendingWork(std::string_view programFolder);

}  // namespace recovery
