// The mirror disc list "red.ini" (see mirror_disc_list.h).
#include "catalogue/mirror_disc_list.h"

#include <algorithm>
#include <utility>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace catalogue {

namespace files = platform::files;

namespace {

// Exact byte comparison, so "ABC" and "abc" count as different lines.
bool holds(const std::vector<std::string>& lines, std::string_view line) {
    return std::ranges::find(lines, line) != lines.end();
}

}  // namespace

std::string mirrorDiscListPath(std::string_view programFolder) {
    return std::string(programFolder) + "\\" + std::string(MirrorDiscListName);
}

MirrorDiscList::MirrorDiscList(std::string_view text) : lines_(platform::text::splitLines(text)) {}

std::optional<MirrorDiscList> MirrorDiscList::read(std::string_view programFolder) {
    std::string text;
    try {
        text = files::WholeFileRead(mirrorDiscListPath(programFolder));
    } catch (const platform::Error& e) {
        // A missing file or a missing folder means there is no list; any other error propagates.
        if (e.number() == platform::err::FileNotFound || e.number() == platform::err::PathNotFound)
            return std::nullopt;
        throw;
    }
    return MirrorDiscList(text);
}

void MirrorDiscList::create(std::string_view programFolder) {
    // The list starts with no bytes at all, and Refuse keeps an existing file untouched.
    openProgramFolder(programFolder).write(MirrorDiscListName, {}, files::OnExisting::Refuse);
}

std::string MirrorDiscList::text() const {
    std::string out;
    // For example, lines {"A","B"} give "A\r\nB\r\n".
    for (const std::string& line : lines_) out.append(line).append(LineEnd);
    return out;
}

void MirrorDiscList::write(std::string_view programFolder) const {
    files::WholeFileRewrite(openProgramFolder(programFolder), MirrorDiscListName, text());
}

std::vector<std::string> MirrorDiscList::linesOf(const StoreMap& map,
                                                 std::string_view discName) const {
    std::vector<std::string> meaning;
    if (const StoreDisc* disc = map.find(discName).disc)
        meaning = map.mirrorListLines(*disc, lines_);
    // A name that finds no disc still matches its own exact line; for example, the list {"Q"} with
    // the name "Q" gives {"Q"}.
    if (holds(lines_, discName) && !holds(meaning, discName)) meaning.emplace_back(discName);
    return meaning;
}

bool MirrorDiscList::add(const StoreMap& map, std::string_view discName) {
    // Any line meaning the disc blocks the add, and appending at the end keeps the list in the
    // order discs were added.
    if (!linesOf(map, discName).empty()) return false;
    lines_.emplace_back(discName);
    return true;
}

bool MirrorDiscList::remove(const StoreMap& map, std::string_view discName) {
    return replace(linesOf(map, discName), std::nullopt);
}

bool MirrorDiscList::rename(const StoreMap& map, const StoreDisc& old, std::string_view newName) {
    std::vector<std::string> meant = map.renamedDiscLines(old, newName, lines_);
    if (meant.empty()) return false;
    // A line that already means the disc under its new name (one left by an
    // earlier disc of that name) joins them: one line of the name is left.
    const StoreDisc* renamed = map.find(newName).disc;
    // Only a disc whose line is spelt exactly newName contributes its lines, which are merged in
    // so that replace drops them all as well.
    if (renamed && renamed->line == newName)
        for (std::string& line : map.mirrorListLines(*renamed, lines_))
            if (!holds(meant, line)) meant.push_back(std::move(line));
    // The first matching line becomes newName, so the disc keeps its place in the list.
    return replace(meant, newName);
}

bool MirrorDiscList::removeDeleted(const StoreMap& map, const StoreDisc& old) {
    return replace(map.deletedDiscLines(old, lines_), std::nullopt);
}

bool MirrorDiscList::replace(const std::vector<std::string>& discLines,
                             std::optional<std::string_view> keep) {
    if (discLines.empty()) return false;
    std::vector<std::string> out;
    out.reserve(lines_.size());
    // With no keep, kept starts true and every matching line is dropped; with keep, only the first
    // match is replaced.
    bool kept = !keep;
    for (const std::string& line : lines_) {
        if (!holds(discLines, line)) {
            out.push_back(line);
        } else if (!kept) {
            out.emplace_back(*keep);
            kept = true;
        }
    }
    // An edit that leaves the lines unchanged, such as a keep equal to the only matching line,
    // reports false, so nothing is written.
    if (out == lines_) return false;
    lines_ = std::move(out);
    return true;
}

}  // namespace catalogue
