/*
 * Reads, searches and rewrites the catalogue's whole text, whose lines start with "|", "@" or "#"
 * to mark top-level categories, sub-categories and discs. Reading normalises every line end to
 * LineEnd, and the search helpers rely on that: whole-line matches look for the line followed by
 * LineEnd, and each match must sit at the start of a line. Lookups try the exact spelling first
 * and fall back to a case-blind match only when every matching line spells the name one way. Each
 * editing function takes the text and returns a new copy, or nothing when its target line is
 * missing, so callers can write the result back with writeCatalogueText.
 */
#include "catalogue/catalogue_file.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "catalogue/index_line.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace catalogue {

namespace {

using platform::text::lcase;

// Splits the third field of a disc line into remark and date.
constexpr std::string_view RemarkDateSeparator = "&&";

// A line starts at offset 0 or right after a '\n'; since normalised text ends every line with
// LineEnd, this holds for every line.
bool atLineStart(std::string_view text, std::size_t pos) {
    return pos == 0 || text[pos - 1] == '\n';
}

// The first position at a line start where needle stands; npos when none.
std::size_t findAtLineStart(std::string_view text, std::string_view needle) {
    // The search restarts one byte past each hit, so a match inside a line does not hide a later
    // one at a line start; e.g. in "a#x#" LineEnd "#x#", "#x#" is first found at 1 and then
    // returned at 6.
    for (std::size_t p = text.find(needle); p != std::string_view::npos;
         p = text.find(needle, p + 1)) {
        if (atLineStart(text, p)) return p;
    }
    return std::string_view::npos;
}

// The first whole line equal to line (both already lower-cased).
std::size_t findWholeLine(std::string_view lowerText, std::string_view lowerLine) {
    // Appending LineEnd makes the match whole: "|ab" will not match the start of "|abc".
    std::string needle(lowerLine);
    needle += LineEnd;
    return findAtLineStart(lowerText, needle);
}

std::size_t lineEndAt(std::string_view text, std::size_t pos) {
    const auto e = text.find('\n', pos);
    // A last line without a line end runs to the end of the text.
    return e == std::string_view::npos ? text.size() : e;
}

// The line that starts at pos, without its line end.
std::string_view lineAt(std::string_view text, std::size_t pos) {
    // Dropping a trailing '\r' means the line comes back without its CR LF, ready for
    // parseDiscLine or catalogueLineKind.
    std::string_view line = text.substr(pos, lineEndAt(text, pos) - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Only the needle is lower-cased here; the caller passes text it has already lower-cased.
std::size_t findDisc(std::string_view lowerText, std::string_view discName) {
    std::string needle = "#";
    needle += lcase(discName);
    needle += '#';
    return findAtLineStart(lowerText, needle);
}

// The first line that begins with needle with ASCII letter case ignored,
// when all such lines spell it alike; npos when there is none or when they
// spell it in two ways (the name rule of name_lookup.h).
std::size_t findOnlyCaseAlike(std::string_view text, std::string_view needle) {
    // Positions found in lower are used to index text, which relies on lcase keeping every byte at
    // its offset.
    const std::string lower = lcase(text);
    const std::string lowerNeedle = lcase(needle);
    const std::size_t first = findAtLineStart(lower, lowerNeedle);
    if (first == std::string_view::npos) return first;
    // The first line's own spelling is the reference; any later line-start match spelt differently
    // makes the name ambiguous, e.g. "#abc#" beside "#ABC#" gives npos for "#Abc#".
    const std::string_view spelling = text.substr(first, needle.size());
    for (std::size_t p = lower.find(lowerNeedle, first + 1); p != std::string_view::npos;
         p = lower.find(lowerNeedle, p + 1))
        if (atLineStart(lower, p) && text.substr(p, needle.size()) != spelling)
            return std::string_view::npos;
    return first;
}

// The first line that begins with needle exactly, else the only spelling
// with letter case ignored: how a name the program holds finds its line.
std::size_t findHeld(std::string_view text, std::string_view needle) {
    // An exact hit wins even when other spellings exist, so "abc" and "ABC" each still find their
    // own line.
    const std::size_t exact = findAtLineStart(text, needle);
    return exact != std::string_view::npos ? exact : findOnlyCaseAlike(text, needle);
}

// The same for a whole line.
std::size_t findHeldLine(std::string_view text, std::string_view line) {
    std::string needle(line);
    needle += LineEnd;
    return findHeld(text, needle);
}

}  // namespace

std::string catalogueFilePath(std::string_view programFolder) {
    std::string path(programFolder);
    path += '\\';
    path += CatalogueFileName;
    return path;
}

std::string readCatalogueText(std::string_view path) {
    try {
        // A file that is present but empty stays empty, since normaliseLineEnds adds no line end
        // to empty text.
        return normaliseLineEnds(platform::files::WholeFileRead(path));
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::FileNotFound) return {};
        throw;
    }
}

void writeCatalogueText(std::string_view path, std::string_view text) {
    // Written beneath its own folder: a link named "ini.ini" is followed
    // only while it stays there.
    const std::size_t slash = path.rfind('\\');
    // A path with no backslash has no folder to confine the write to, so it is refused before
    // anything is opened.
    if (slash == std::string_view::npos) platform::raise(platform::err::BadFileName);
    const auto folder = platform::files::ConfinedRoot::open(path.substr(0, slash));
    platform::files::WholeFileRewrite(folder, path.substr(slash + 1), text);
}

CatalogueLineKind catalogueLineKind(std::string_view line) {
    // An empty line, e.g. a blank line of the file, counts as Other and is passed over.
    if (line.empty()) return CatalogueLineKind::Other;
    switch (line.front()) {
        case '|':
            return CatalogueLineKind::CategoryLine;
        case '@':
            return CatalogueLineKind::SubCategoryLine;
        case '#':
            return CatalogueLineKind::DiscLine;
        default:
            return CatalogueLineKind::Other;
    }
}

CatalogueEntry parseCatalogueLine(std::string_view line) {
    CatalogueEntry entry;
    entry.kind = catalogueLineKind(line);
    switch (entry.kind) {
        case CatalogueLineKind::CategoryLine:
        case CatalogueLineKind::SubCategoryLine:
            entry.name = line.substr(1);
            break;
        case CatalogueLineKind::DiscLine:
            // The dereference cannot fail here, because the kind is already DiscLine and
            // parseDiscLine only returns nothing for other kinds.
            entry.name = parseDiscLine(line)->name;
            break;
        case CatalogueLineKind::Other:
            break;
    }
    return entry;
}

std::optional<DiscLine> parseDiscLine(std::string_view line) {
    if (catalogueLineKind(line) != CatalogueLineKind::DiscLine) return std::nullopt;
    // Fields between the "#"s; a missing "#" ends its field at the line end.
    std::string_view fields[3];
    // Start after the leading "#". For "#abc#3#hi&&2004-5-1#" the fields become "abc", "3" and
    // "hi&&2004-5-1"; for "#abc" start reaches 5, past the size 4, so number and third field stay
    // empty.
    std::size_t start = 1;
    for (auto& field : fields) {
        if (start > line.size()) break;
        const auto hash = line.find('#', start);
        const std::size_t end = hash == std::string_view::npos ? line.size() : hash;
        field = line.substr(start, end - start);
        start = end + 1;
    }
    return discLineOf(fields[0], fields[1], fields[2]);
}

std::string formatRemarkAndDate(std::string_view remark, std::string_view date) {
    std::string field(remark);
    field += RemarkDateSeparator;
    field += date;
    return field;
}

DiscLine discLineOf(std::string_view name, std::string_view number,
                    std::string_view remarkAndDate) {
    DiscLine disc;
    disc.name = name;
    disc.number = number;
    // Only the first "&&" splits: "a&&&b" gives remark "a" and date "&b", which is why
    // discLineProblem refuses a date that begins with "&".
    const auto amp = remarkAndDate.find(RemarkDateSeparator);
    if (amp == std::string_view::npos) {
        disc.remark = remarkAndDate;
    } else {
        disc.remark = remarkAndDate.substr(0, amp);
        disc.date = remarkAndDate.substr(amp + RemarkDateSeparator.size());
    }
    return disc;
}

std::optional<DiscLineProblem> discLineProblem(const DiscLine& disc) {
    const std::pair<DiscField, const std::string*> fields[] = {
        {DiscField::Name, &disc.name},
        {DiscField::Number, &disc.number},
        {DiscField::Remark, &disc.remark},
        {DiscField::Date, &disc.date},
    };
    // Each fault is a separate test so the loop below can check one fault across all fields before
    // moving to the next fault.
    const auto has = [](DiscLineFault fault, DiscField which, std::string_view s) {
        switch (fault) {
            case DiscLineFault::Hash:
                return s.find('#') != std::string_view::npos;
            case DiscLineFault::LineBreak:
                return s.find_first_of("\r\n") != std::string_view::npos;
            case DiscLineFault::DoubleAmpersand:
                return s.find(RemarkDateSeparator) != std::string_view::npos;
            case DiscLineFault::AmpersandAtEdge:
                return (which == DiscField::Remark && s.ends_with('&')) ||
                       (which == DiscField::Date && s.starts_with('&'));
        }
        return false;
    };
    // Faults are the outer loop, so a name holding "#" and a remark holding a line break report
    // Hash on Name, not LineBreak.
    for (const DiscLineFault fault :
         {DiscLineFault::Hash, DiscLineFault::LineBreak, DiscLineFault::DoubleAmpersand,
          DiscLineFault::AmpersandAtEdge})
        for (const auto& [which, field] : fields)
            if (has(fault, which, *field)) return DiscLineProblem{which, fault};
    return std::nullopt;
}

std::string_view discLineFaultText(DiscLineFault fault) {
    switch (fault) {
        case DiscLineFault::Hash:
            return "光盘信息中不能含有#";
        case DiscLineFault::LineBreak:
            return "光盘信息中不能含有换行符";
        case DiscLineFault::DoubleAmpersand:
            return "光盘信息中不能含有&&";
        case DiscLineFault::AmpersandAtEdge:
            return "备注的末尾和日期的开头不能是“&”！";
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

namespace {

std::string prefixed(char first, std::string_view name) {
    std::string line(1, first);
    line += name;
    return line;
}

}  // namespace

std::string formatCategoryLine(std::string_view name) { return prefixed('|', name); }

std::string formatSubCategoryLine(std::string_view name) { return prefixed('@', name); }

std::string formatDiscLine(const DiscLine& disc) {
    if (const auto problem = discLineProblem(disc))
        platform::raise(platform::err::InvalidCall, std::string(discLineFaultText(problem->fault)));
    // An empty date still writes the separator: {abc, 3, hi, ""} gives "#abc#3#hi&&#", which
    // parses back to remark "hi" and date "".
    return "#" + disc.name + "#" + disc.number + "#" + formatRemarkAndDate(disc.remark, disc.date) +
           "#";
}

std::string normaliseLineEnds(std::string_view text) {
    std::string out;
    // The extra two bytes cover the line end that may be appended at the end.
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += LineEnd;
            // A CR followed by LF is one line end, so the LF is skipped; "a\rb\n\r\nc" becomes a,
            // b, an empty line and c, each ended by LineEnd.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += LineEnd;
        } else {
            out += c;
        }
    }
    // Empty text stays empty; any other text gains a final line end, so whole-line searches also
    // match the last line.
    if (!out.empty() && out.back() != '\n') out += LineEnd;
    return out;
}

std::string categoryLineFor(std::string_view categoryPath) {
    const auto slash = categoryPath.find('\\');
    if (slash == std::string_view::npos) return formatCategoryLine(categoryPath);
    // Only the part after the first "\" is kept, so "top\sub" gives "@sub" and the top name plays
    // no part in the match.
    return formatSubCategoryLine(categoryPath.substr(slash + 1));
}

std::optional<std::size_t> FindCategoryLine(std::string_view text, std::string_view categoryPath) {
    const auto p = findHeldLine(text, categoryLineFor(categoryPath));
    if (p == std::string_view::npos) return std::nullopt;
    return p;
}

std::optional<std::string> InsertDiscLine(std::string_view text, std::string_view categoryPath,
                                          std::string_view discLine) {
    const auto start = FindCategoryLine(text, categoryPath);
    if (!start) return std::nullopt;
    // e is where the category line's own line end begins; because findHeldLine matched line +
    // LineEnd, the bytes there are that line end. "|m" LineEnd "#old" becomes "|m" LineEnd disc
    // LineEnd "#old".
    const std::size_t e = *start + categoryLineFor(categoryPath).size();
    std::string out;
    out.reserve(text.size() + discLine.size() + 2);
    out += text.substr(0, e);
    out += LineEnd;
    out += discLine;
    out += text.substr(e);
    return out;
}

std::optional<std::size_t> FindDiscLineExactly(std::string_view text, std::string_view discName) {
    std::string needle = "#";
    needle += discName;
    needle += '#';
    const auto p = findAtLineStart(text, needle);
    if (p == std::string_view::npos) return std::nullopt;
    return p;
}

std::optional<std::size_t> FindDiscLine(std::string_view text, std::string_view discName) {
    if (const auto exact = FindDiscLineExactly(text, discName)) return exact;
    // Same case-blind fallback as findHeld, used when no line spells the disc exactly so.
    const auto p = findOnlyCaseAlike(text, "#" + std::string(discName) + "#");
    if (p == std::string_view::npos) return std::nullopt;
    return p;
}

bool DiscFiledTwice(std::string_view text, std::string_view discName) {
    const auto start = FindDiscLine(text, discName);
    if (!start) return false;
    std::string needle = "#";
    // The needle uses the name as the found line spells it, so the check below is exact: "abc"
    // beside "ABC" are different discs and are not reported.
    needle += parseDiscLine(lineAt(text, *start))->name;
    needle += '#';
    for (std::size_t p = text.find(needle); p != std::string_view::npos;
         p = text.find(needle, p + 1))
        if (p != *start && atLineStart(text, p)) return true;
    return false;
}

std::optional<DiscFields> ReadDiscFields(std::string_view text, std::string_view discName) {
    const auto start = FindDiscLine(text, discName);
    if (!start) return std::nullopt;
    DiscFields fields;
    // Only the DiscLine part of fields is assigned; categoryPath is filled by the walk below.
    static_cast<DiscLine&>(fields) = *parseDiscLine(lineAt(text, *start));

    // Walk up through the lines above the disc line.
    std::optional<std::string_view> sub;
    std::size_t lineStart = *start;
    while (lineStart > 0) {
        // prevEnd is the '\n' ending the line above; searching for the '\n' before it finds where
        // that line starts, or 0 when there is none.
        const std::size_t prevEnd = lineStart - 1;  // the '\n' that ends the line above
        const auto nl = prevEnd == 0 ? std::string_view::npos : text.rfind('\n', prevEnd - 1);
        lineStart = nl == std::string_view::npos ? 0 : nl + 1;
        const std::string_view line = lineAt(text, lineStart);
        const auto kind = catalogueLineKind(line);
        // The first "@" met walking up is the nearest one, so a sub-category further up is
        // ignored; the walk ends at the first "|", and with none the path stays empty.
        if (kind == CatalogueLineKind::SubCategoryLine && !sub) {
            sub = line.substr(1);
        } else if (kind == CatalogueLineKind::CategoryLine) {
            fields.categoryPath = line.substr(1);
            if (sub) {
                fields.categoryPath += '\\';
                fields.categoryPath += *sub;
            }
            break;
        }
    }
    return fields;
}

std::optional<std::string> RemoveDiscLine(std::string_view text, std::string_view discName) {
    const auto start = FindDiscLine(text, discName);
    if (!start) return std::nullopt;
    const std::size_t e = lineEndAt(text, *start);
    // The line's '\n' goes with it; a last line without one is removed up to the end of the text.
    const std::size_t after = e < text.size() ? e + 1 : e;
    std::string out(text.substr(0, *start));
    out += text.substr(after);
    return out;
}

bool CatalogueNameTaken(std::string_view text, std::string_view name) {
    const std::string lower = lcase(text);
    // All matching here is case-blind and never exact-first: any spelling of the name counts as
    // taken.
    if (findDisc(lower, name) != std::string_view::npos) return true;
    const std::string lowerName = lcase(name);
    return findWholeLine(lower, prefixed('|', lowerName)) != std::string_view::npos ||
           findWholeLine(lower, prefixed('@', lowerName)) != std::string_view::npos;
}

// ---- a disc given a new name ----

std::string renameNoteKeys(std::string_view text, std::string_view marker, std::string_view oldName,
                           std::string_view newName) {
    std::string from(marker);
    from += oldName;
    from += '\\';
    std::string to(marker);
    to += newName;
    to += '\\';
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // Each search resumes in the original text past the replaced key, so inserted text is never
    // scanned again. With old "a" and new "b", every marker + "a\" becomes marker + "b\", while
    // marker + "ab\" stays as it is.
    for (std::size_t p = text.find(from); p != std::string_view::npos; p = text.find(from, start)) {
        out += text.substr(start, p - start);
        out += to;
        start = p + from.size();
    }
    out += text.substr(start);
    return out;
}

// ---- deleting categories ----

std::optional<std::string> RemoveCategoryLine(std::string_view text,
                                              std::string_view categoryPath) {
    const auto start = FindCategoryLine(text, categoryPath);
    if (!start) return std::nullopt;
    // FindCategoryLine matched the line followed by LineEnd, so this offset is the start of the
    // next line.
    const std::size_t after = *start + categoryLineFor(categoryPath).size() + LineEnd.size();
    std::string out(text.substr(0, *start));
    out += text.substr(after);
    return out;
}

// ---- adding and renaming categories ----

namespace {

// The start of the line after the one at pos (the text's size at the end).
std::size_t nextLineStart(std::string_view text, std::size_t pos) {
    const std::size_t e = lineEndAt(text, pos);
    return e < text.size() ? e + 1 : e;
}

// The text with a line end after its last line, when it lacks one.
std::string withFinalLineEnd(std::string_view text) {
    std::string out(text);
    // Keeps an appended line from running onto a last line that lacks its end: "#x#" gains LineEnd
    // before "|name"; empty text gets "|name" LineEnd alone.
    if (!out.empty() && out.back() != '\n') out += LineEnd;
    return out;
}

}  // namespace

bool categoryNameIsUsable(std::string_view name) {
    return !name.empty() && name.find_first_of("\\#\r\n") == std::string_view::npos;
}

std::string AppendCategoryLine(std::string_view text, std::string_view name) {
    std::string out = withFinalLineEnd(text);
    out += formatCategoryLine(name);
    out += LineEnd;
    return out;
}

std::optional<std::string> InsertSubCategoryLine(std::string_view text, std::string_view topName,
                                                 std::string_view name) {
    const auto top = findHeldLine(text, formatCategoryLine(topName));
    if (top == std::string_view::npos) return std::nullopt;
    // The walk stops at the next "|" line or at the end of the text. For "|a", "#d#", "|b" with
    // name x, the result is "|a", "#d#", "@x", "|b".
    std::size_t end = nextLineStart(text, top);
    while (end < text.size() && text[end] != '|') end = nextLineStart(text, end);
    // A block whose last line lacks a line end gets one before the new "@" line.
    std::string out = withFinalLineEnd(text.substr(0, end));
    out += formatSubCategoryLine(name);
    out += LineEnd;
    out += text.substr(end);
    return out;
}

std::optional<std::string> RenameCategoryLine(std::string_view text, char marker,
                                              std::string_view oldName, std::string_view newName) {
    const auto p = findHeldLine(text, prefixed(marker, oldName));
    if (p == std::string_view::npos) return std::nullopt;
    std::string out(text.substr(0, p));
    out += marker;
    out += newName;
    // The matched line has the same byte length as marker + oldName even when its case differs, so
    // only the name bytes are replaced and the line's CR LF stays in place.
    out += text.substr(p + 1 + oldName.size());
    return out;
}

}  // namespace catalogue
