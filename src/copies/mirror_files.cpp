// The stored files of mirror copies (see mirror_files.h).
#include "copies/mirror_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "catalogue/index_line.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace text = platform::text;

namespace copies {

namespace {

// One line of a text: its content [begin, end) and the end of its break.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    // next is where the following line starts: one past a lone CR or LF, two past a CR LF pair,
    // and equal to end (the text's size) for a last line without a break.
    std::size_t next = 0;
};

// The line that starts at begin (begin < text.size()).
Line lineAt(std::string_view text, std::size_t begin) {
    Line line;
    line.begin = begin;
    // Any CR or LF ends the content, so a lone CR, a lone LF and the CR of a CR LF pair all stop
    // the line here.
    const std::size_t e = text.find_first_of("\r\n", begin);
    if (e == std::string_view::npos) {
        line.end = line.next = text.size();
        return line;
    }
    line.end = e;
    line.next = e + 1;
    // A CR followed directly by LF is one break: in "ab\r\ncd" the line at 0 has end 2 and next 4.
    if (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++line.next;
    return line;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string copiedSizeFilePath(std::string_view programFolder) {
    return std::string(programFolder) + "\\" + std::string(CopiedSizeFileName);
}

// ---- the copied size ----

double readCopiedSize(std::string_view text) {
    try {
        return text::val(text);
    } catch (const platform::Error&) {
        return 0;  // a number beyond a double
    }
}

std::string copiedSizeText(double total) {
    if (!std::isfinite(total) || total == 0) total = 0;  // also turns -0 into 0
    // 400 characters hold the fixed form of any finite double, whose largest values run to 309
    // digits; the "0" fallback covers a conversion that still fails.
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, total, std::chars_format::fixed);
    std::string out;
    if (ec == std::errc()) {
        out.assign(buffer, end);
    } else {
        out = "0";
    }
    // A total of 0 or above gets a blank where "-" would stand: 805 gives " 805", while -5 keeps
    // "-5".
    if (out.front() != '-') out.insert(out.begin(), ' ');
    out += catalogue::LineEnd;
    return out;
}

std::string copiedSizeValueText(double total) {
    std::string text = copiedSizeText(total);
    // Strips the CR LF that copiedSizeText added, then its sign-place blank, so 805 gives "805"
    // and -5 stays "-5"; both texts come from one conversion, so totals written alike match here
    // too.
    text.resize(text.size() - catalogue::LineEnd.size());
    if (text.front() == ' ') text.erase(0, 1);
    return text;
}

void writeCopiedSize(std::string_view programFolder, double total) {
    rewriteProgramFile(programFolder, copiedSizeFilePath(programFolder), copiedSizeText(total));
}

void rewriteProgramFile(std::string_view programFolder, std::string_view path,
                        std::string_view text) {
    const platform::files::ConfinedRoot root = platform::files::ConfinedRoot::open(programFolder);
    // The path is made relative to the opened program folder before the whole-file rewrite, so the
    // write goes through that root.
    platform::files::WholeFileRewrite(root, root.relativeOf(path), text);
}

std::optional<std::string> readProgramFile(std::string_view path) {
    try {
        return platform::files::WholeFileRead(path);
    } catch (const platform::Error& e) {
        // Only a missing file or a missing folder on its way reads as nothing; any other error is
        // raised again.
        if (e.number() == platform::err::FileNotFound || e.number() == platform::err::PathNotFound)
            return std::nullopt;
        throw;
    }
}

// ---- mirror paths ----

bool isPlainName(std::string_view name) {
    // Refusing "\", "/" and ":" keeps a name from splitting into more parts or naming a drive.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\\/:") == std::string_view::npos;
}

bool isPlainAbsolutePath(std::string_view path) {
    // A drive letter, ":" and "\" must come first, so "d:" alone or "1:\x" is refused.
    if (path.size() < 3 || !isLetter(path[0]) || path[1] != ':' || path[2] != '\\') return false;
    if (path.size() == 3) return true;
    std::size_t at = 3;
    while (true) {
        const std::size_t slash = path.find('\\', at);
        const std::string_view name =
            path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        // An empty name, from "\\" or a final "\", fails here, so "d:\a\" and "d:\a\\b" are
        // refused.
        if (!isPlainName(name)) return false;
        if (slash == std::string_view::npos) return true;
        at = slash + 1;
    }
}

std::string trimTargetFolder(std::string_view typed) {
    // Only a three-character "x:\" counts as a drive root, and only one final "\" is removed:
    // "d:\x\\" gives "d:\x\".
    const bool driveRoot = typed.size() == 3 && typed[1] == ':' && typed[2] == '\\';
    if (!driveRoot && !typed.empty() && typed.back() == '\\') typed.remove_suffix(1);
    return std::string(typed);
}

std::optional<std::string> mirrorCopyPath(std::string_view target, std::string_view folderPath,
                                          std::string_view name) {
    std::string path(target);
    auto add = [&](std::string_view part) {
        // A "\" is added only when the path does not already end with one: target "d:\" and folder
        // "docs" give "d:\docs"; an empty target gives "\docs".
        if (path.empty() || path.back() != '\\') path += '\\';
        path += part;
    };
    if (!folderPath.empty()) {
        for (const std::string& folder : text::split(folderPath, "\\")) {
            // One part that is "..", "." or holds a separator or ":" makes the whole result
            // nothing.
            if (!isPlainName(folder)) return std::nullopt;
            add(folder);
        }
    }
    if (!isPlainName(name)) return std::nullopt;
    add(name);
    return path;
}

bool mirrorPathAccepted(std::string_view mirrorPath, std::string_view indexPath) {
    if (!isPlainAbsolutePath(mirrorPath)) return false;
    if (indexPath.size() <= 3) return false;
    // The first three characters (the drive, "E:\") are replaced by "\": for "E:\docs\a.jpg" the
    // mirror path must end with "\docs\a.jpg", so "d:\x\docs\a.jpg" passes and "d:\xdocs\a.jpg"
    // does not.
    const std::string tail = "\\" + text::lcase(indexPath.substr(3));
    return text::endsWith(text::lcase(mirrorPath), tail);
}

// ---- the copy run's pass over an index text ----

std::vector<MarkedLine> markedLines(std::string_view indexText) {
    std::vector<MarkedLine> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t mark = indexText.find(catalogue::TickMark, from);
        if (mark == std::string_view::npos) break;
        // The search runs back from the mark to the previous break, so the whole line holding the
        // mark is taken.
        const std::size_t lineStart = indexText.find_last_of("\r\n", mark);
        const std::size_t begin = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        const Line line = lineAt(indexText, begin);
        lines.push_back({line.begin, line.end});
        // The search goes on past this line's break, so a line with several marks is listed once.
        from = line.next;
        // A line running to the text's end leaves nothing more to search.
        if (from >= indexText.size()) break;
    }
    return lines;
}

std::string addMirrorSuffixes(std::string_view indexText,
                              const std::vector<MirrorRecord>& records) {
    std::size_t extra = 0;
    // Each suffix adds its path plus "{" and "}", so out is reserved once at its final size.
    for (const MirrorRecord& r : records) extra += r.mirrorPath.size() + 2;
    std::string out;
    out.reserve(indexText.size() + extra);
    std::size_t copied = 0;
    for (const MirrorRecord& r : records) {
        // The point is held between what is already copied and the text's end: with 10 characters
        // copied, a record at 5 goes in at 10, and a lineEnd past the text goes at its end.
        const std::size_t at = std::min(std::max(r.lineEnd, copied), indexText.size());
        out.append(indexText.substr(copied, at - copied));
        out.append("{").append(r.mirrorPath).append("}");
        copied = at;
    }
    // The text after the last record is copied unchanged; with no records the result equals the
    // input.
    out.append(indexText.substr(copied));
    return out;
}

}  // namespace copies
