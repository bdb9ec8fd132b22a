/*
 * Reads, edits and writes a small sectioned name=value text store. IniData::parse turns the text
 * into ordered sections of ordered entries, which are looked up without regard to ASCII case.
 * serialize writes them back with names and values escaped, so parse reads the same data again.
 * loadIniFile reads a file into that form, and loadIniStore turns its read errors into a
 * LoadFailure instead of an exception. saveIniFile writes a whole store; updateIniFile locks the
 * store's folder, rereads the file, applies the caller's edit and writes only when the edit
 * reports Changed, all before the lock is released.
 */
#include "platform/system/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/files/confined.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace platform::system {

namespace {

// Backslash, CR and LF are escaped in both names and values so each entry stays on one line. With
// isName, "=" and "[" are escaped too, so a name neither ends early at parse's first unescaped "="
// nor begins a line that reads as a section header. For example the name "a=b" is written "a\=b"
// and the value "x\y" is written "x\\y".
void appendEscaped(std::string& out, std::string_view s, bool isName) {
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '=':
            case '[':
                if (isName) out += '\\';
                out += c;
                break;
            default:
                out += c;
        }
    }
}

// Undoes appendEscaped: a backslash takes the next character, turning "r" into CR, "n" into LF and
// any other character into itself, so "\\" gives "\" and "\=" gives "=". A lone backslash at the
// very end is kept as it is.
std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char next = s[++i];
        out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return out;
}

// Byte offset of the first "=" not preceded by an escaping backslash.
std::size_t findNameEnd(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The character after a backslash is skipped, so an escaped "=" or a second backslash
        // never ends the name; in "a\\=b" the "=" at offset 3 ends it.
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '=')
            return i;
    }
    return std::string_view::npos;
}

}  // namespace

const std::string* IniSection::value(std::string_view entryName) const {
    // A linear scan in which the first matching entry wins; parse keeps names unique within a
    // section.
    for (const auto& [n, v] : entries)
        if (files::sameNameIgnoringCase(n, entryName)) return &v;
    return nullptr;
}

void IniSection::put(std::string_view entryName, std::string_view newValue) {
    for (auto& [n, v] : entries) {
        if (files::sameNameIgnoringCase(n, entryName)) {
            // The matched entry keeps its stored spelling; only a newly appended entry takes
            // entryName's spelling.
            v = newValue;
            return;
        }
    }
    entries.emplace_back(entryName, newValue);
}

IniEdit putValue(IniSection& section, std::string_view entryName, std::string_view newValue) {
    const std::string* old = section.value(entryName);
    // An equal value returns Unchanged, so updateIniFile skips rewriting the file. A missing entry
    // always counts as Changed, even when the new value is empty.
    if (old != nullptr && *old == newValue) return IniEdit::Unchanged;
    section.put(entryName, newValue);
    return IniEdit::Changed;
}

const IniSection* IniData::find(std::string_view sectionName) const {
    for (const auto& s : sections)
        if (files::sameNameIgnoringCase(s.name, sectionName)) return &s;
    return nullptr;
}

IniSection* IniData::find(std::string_view sectionName) {
    // Reuses the const lookup; the const_cast only takes back the const that std::as_const added,
    // since this object is non-const here.
    return const_cast<IniSection*>(std::as_const(*this).find(sectionName));
}

IniSection& IniData::obtain(std::string_view sectionName) {
    if (IniSection* s = find(sectionName)) return *s;
    // push_back may move every section, so a pointer or reference obtained earlier from find or
    // obtain must not be used after a call that appends.
    sections.push_back(IniSection{std::string(sectionName), {}});
    return sections.back();
}

std::string IniData::serialize() const {
    std::string out;
    for (const auto& s : sections) {
        // Each section after the first is preceded by a blank line, which parse passes over:
        // "[A]\nx=1\n\n[B]\n".
        if (!out.empty()) out += '\n';
        out += '[';
        // The section name is written unescaped, since parse reads a header verbatim between its
        // brackets.
        out += s.name;
        out += "]\n";
        for (const auto& [n, v] : s.entries) {
            appendEscaped(out, n, true);
            out += '=';
            appendEscaped(out, v, false);
            out += '\n';
        }
    }
    return out;
}

IniData IniData::parse(std::string_view text) {
    // Names are looked up in indexes (upper-cased name -> position), so a
    // file of many sections or entries reads in time linear in its size.
    IniData data;
    std::unordered_map<std::string, std::size_t> sectionAt;
    std::vector<std::unordered_map<std::string, std::size_t>> entryAt;
    // npos means no header has been seen yet, so entries before the first section are dropped.
    std::size_t current = std::string_view::npos;
    while (!text.empty()) {
        std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // A line is a header only when it both starts with "[" and ends with "]"; serialize
        // escapes a leading "[" in an entry name, so a written entry never reads as a header.
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            const std::string_view name = line.substr(1, line.size() - 2);
            // A repeated header, in any case, returns to the first section of that name instead of
            // adding another; entries below it merge into that section, and the first spelling is
            // kept.
            const auto [at, added] =
                sectionAt.try_emplace(platform::text::ucase(name), data.sections.size());
            if (added) {
                data.sections.push_back(IniSection{std::string(name), {}});
                // entryAt grows alongside sections, so entryAt[i] indexes the entries of
                // sections[i].
                entryAt.emplace_back();
            }
            current = at->second;
            continue;
        }
        std::size_t eq = findNameEnd(line);
        // Lines before any header and lines with no unescaped "=" are skipped.
        if (current == std::string_view::npos || eq == std::string_view::npos) continue;
        std::string name = unescape(line.substr(0, eq));
        auto& entries = data.sections[current].entries;
        // For a name already present in any case, the later value replaces the earlier one but the
        // first spelling stays, so "A=1" then "a=2" gives one entry A=2.
        const auto [at, added] =
            entryAt[current].try_emplace(platform::text::ucase(name), entries.size());
        if (added)
            entries.emplace_back(std::move(name), unescape(line.substr(eq + 1)));
        else
            entries[at->second].second = unescape(line.substr(eq + 1));
    }
    return data;
}

IniData loadIniFile(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = files::readRegularFile(file.string());
    } catch (const platform::Error& e) {
        // No such file, or no folder for it: an empty store.
        if (e.number() == platform::err::FileNotFound || e.number() == platform::err::PathNotFound)
            return {};
        // Any other read error propagates, so a store that exists but could not be read is never
        // handed back as empty data.
        throw;
    }
    return IniData::parse(bytes);
}

LoadedIni loadIniStore(const std::filesystem::path& file) {
    try {
        return {loadIniFile(file), std::nullopt};
    } catch (const platform::Error& e) {
        // Both a read error and running out of memory become empty data with a LoadFailure that
        // keeps the native path for messages.
        return {{}, LoadFailure{file.string(), e.description()}};
    } catch (const std::bad_alloc&) {
        return {{}, LoadFailure{file.string(), platform::errorText(platform::err::OutOfMemory)}};
    }
}

StoreWriteError::StoreWriteError(std::string file, std::string reason)
    : std::system_error(std::make_error_code(std::errc::io_error),
                        "cannot write " + file + ": " + reason),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

namespace {

// The store's folder, made beneath the nearest folder that exists.
files::ConfinedRoot storeFolder(const std::filesystem::path& file) {
    // Walks up from the file's folder to the nearest one that is a directory, stopping at the
    // root. The error_code overload makes a path that cannot be checked count as missing instead
    // of throwing. For "/h/u/cfg/app/x.ini" with only "/h/u" present, existing ends as "/h/u".
    std::filesystem::path existing = file.parent_path();
    std::error_code ec;
    while (!existing.empty() && !std::filesystem::is_directory(existing, ec) &&
           existing != existing.root_path())
        existing = existing.parent_path();
    // A file name with no folder part opens the current folder.
    files::ConfinedRoot top =
        files::ConfinedRoot::openNative(existing.empty() ? "." : existing.string());
    // The part still to be made, "cfg/app" in the example above; "." or empty means the file's own
    // folder already exists.
    const std::string below = file.parent_path().lexically_relative(existing).string();
    if (below.empty() || below == ".") return top;
    // The missing folders are made through the opened root, then the store's folder is opened
    // beneath it.
    top.createFolders(below);
    return top.folder(below);
}

// Writes under the file's bare name inside the opened folder, replacing any file of that name.
void writeStore(const files::ConfinedRoot& folder, const std::filesystem::path& file,
                const IniData& data) {
    // Only the user may read the stores: they may hold a password.
    folder.write(file.filename().string(), data.serialize(), files::OnExisting::Replace, 0600);
}

StoreWriteError cannotWrite(const std::filesystem::path& file, const std::string& why) {
    return StoreWriteError(file.string(), why);
}

// An exclusive lock on a folder, held while the object lives. The folder is
// opened for reading only, to hold the lock on it: nothing in it changes.
class StoreFolderLock {
  public:
    // O_DIRECTORY makes the open fail unless the path is a folder, and O_CLOEXEC closes the
    // descriptor across exec so a started program does not keep it open.
    explicit StoreFolderLock(const std::string& nativeFolder)
        : fd_(open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) raise(errno);
        // flock waits until no other holder remains; a wait cut short by a signal is started
        // again.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            // errno is saved before close, which may change it. The descriptor is closed here
            // because a constructor that throws never runs the destructor.
            const int error = errno;
            ::close(fd_);
            raise(error);
        }
    }
    ~StoreFolderLock() { ::close(fd_); }  // closing releases the lock
    StoreFolderLock(const StoreFolderLock&) = delete;
    StoreFolderLock& operator=(const StoreFolderLock&) = delete;

  private:
    [[noreturn]] static void raise(int error) {
        // Throws a plain std::system_error, which updateIniFile turns into a StoreWriteError.
        throw std::system_error(error, std::generic_category(), "cannot lock the store's folder");
    }
    int fd_;
};

}  // namespace

void saveIniFile(const std::filesystem::path& file, const IniData& data) {
    try {
        // No folder lock is taken here; only updateIniFile holds one around its read and write.
        writeStore(storeFolder(file), file, data);
    } catch (const Error& e) {
        throw cannotWrite(file, e.description());
    }
}

IniUpdate updateIniFile(const std::filesystem::path& file,
                        const std::function<IniEdit(IniData&)>& edit) {
    try {
        const files::ConfinedRoot folder = storeFolder(file);
        // The lock is taken before the read, so no other updater writes between this read and the
        // write below. It is released when lock leaves scope, after the write.
        const StoreFolderLock lock(folder.resolvedPath());
        IniUpdate update{loadIniFile(file), IniEdit::Unchanged};
        // Unchanged or Refused writes nothing but still returns the data read, which callers hold
        // as the store's current state.
        update.outcome = edit(update.data);
        if (update.outcome == IniEdit::Changed) writeStore(folder, file, update.data);
        return update;
    } catch (const Error& e) {
        // A platform::Error from making the folder, reading or writing keeps its own description.
        throw cannotWrite(file, e.description());
    } catch (const std::system_error&) {
        // The folder could not be locked.
        throw cannotWrite(file, platform::errorText(platform::err::PathFileAccess));
    }
}

}  // namespace platform::system
