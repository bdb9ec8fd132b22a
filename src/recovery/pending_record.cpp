/*
 * Formats, parses and reads a record of pending work: a command line followed by key=value lines,
 * each ended by CR LF. Keys must be made of a to z only, and formatting or adding throws
 * logic_error when they are not. Parsing refuses the whole record on a bad key, an empty line or a
 * control character. readPendingWork yields nothing on any platform error or malformed text, and a
 * record file that is a link is refused. textDigest hashes its parts with 64-bit FNV-1a into 16
 * hex digits.
 */
#include "recovery/pending_record.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/program_folder.h"
#include "platform/files/text_file.h"

namespace recovery {

namespace files = platform::files;
using platform::files::indexFolderPath;
using platform::files::openIndexFolder;

// The first value wins, and a missing key gives "", the same as an empty value; has tells the two
// apart.
std::string PendingWork::field(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

std::vector<std::string> PendingWork::valuesOf(std::string_view key) const {
    std::vector<std::string> values;
    for (const auto& [k, v] : fields)
        if (k == key) values.push_back(v);
    return values;
}

bool PendingWork::has(std::string_view key) const {
    for (const auto& field : fields)
        if (field.first == key) return true;
    return false;
}

// True when every required key is present and every field's key is OwnerKey, required or optional.
// Repeated keys are not refused: fields a, b, a with required {a} and optional {b} pass.
bool PendingWork::holdsKeys(std::initializer_list<std::string_view> required,
                            std::initializer_list<std::string_view> optional) const {
    for (const std::string_view key : required)
        if (!has(key)) return false;
    for (const auto& field : fields) {
        bool known = field.first == OwnerKey;
        for (const auto& keys : {required, optional})
            for (const std::string_view key : keys) known = known || field.first == key;
        if (!known) return false;
    }
    return true;
}

bool isPendingWorkKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string textDigest(std::initializer_list<std::string_view> parts) {
    // FNV-1a offset basis; the parts are hashed as one run with no separator, so {"ab","c"} and
    // {"a","bc"} give the same digest.
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::string_view part : parts)
        for (const char c : part) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    char hex[17];
    // 16 hex digits plus the terminating NUL fill the 17 bytes.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

namespace {

void requireKey(std::string_view key) {
    if (!isPendingWorkKey(key))
        throw std::logic_error("a pending-work key is a to z only: \"" + std::string(key) + "\"");
}

bool holdsControlCharacter(std::string_view text) {
    // Bytes of 0x80 and above, such as UTF-8 continuation bytes, pass.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

PendingWork& PendingWork::add(std::string key, std::string value) {
    requireKey(key);
    fields.emplace_back(std::move(key), std::move(value));
    return *this;
}

std::string formatPendingWork(const PendingWork& work) {
    std::string text = work.command + "\r\n";
    for (const auto& [key, value] : work.fields) {
        // Keys placed in fields without going through add are checked here too.
        requireKey(key);
        text += key + "=" + value + "\r\n";
    }
    return text;
}

std::optional<PendingWork> parsePendingWork(std::string_view text) {
    // The lines, each ended by CR LF (the last one may lack it).
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // A final line without CR LF runs to the end; a text ending in CR LF adds no empty line,
        // so "c\r\nk=v\r\n" gives "c" and "k=v".
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    if (lines.empty()) return std::nullopt;
    std::optional<PendingWork> work;
    for (const std::string_view line : lines) {
        // An empty line anywhere, as in "c\r\n\r\nk=v", refuses the whole record.
        if (line.empty() || holdsControlCharacter(line)) return std::nullopt;
        if (!work) {
            work = PendingWork{std::string(line), {}};
            continue;
        }
        const std::size_t equals = line.find('=');
        // The split is at the first "=", so a value may itself contain "=".
        if (equals == std::string_view::npos || !isPendingWorkKey(line.substr(0, equals)))
            return std::nullopt;
        work->add(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    return work;
}

std::string readPendingWorkText(const files::ConfinedRoot& indexFolder,
                                std::string_view programFolder) {
    std::optional<files::EntryStatus> status;
    try {
        // Follow::No shows a link as itself; if the status cannot be read, status stays empty and
        // the read below decides.
        status = indexFolder.status(PendingWorkFileName, files::Follow::No);
    } catch (const platform::Error&) {
    }
    if (status && status->isLink)
        platform::raise(platform::err::PathFileAccess, std::string(PendingRecordLinkText));
    return files::WholeFileRead(pendingWorkFilePath(programFolder));
}

std::optional<PendingWork> readPendingWork(std::string_view programFolder) {
    try {
        // Errors from opening the folder, from the link check and from reading all end as nothing,
        // just like a malformed record.
        return parsePendingWork(readPendingWorkText(openIndexFolder(programFolder), programFolder));
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

std::string pendingWorkFilePath(std::string_view programFolder) {
    return indexFolderPath(programFolder) + "\\" + std::string(PendingWorkFileName);
}

}  // namespace recovery
