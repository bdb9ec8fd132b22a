/*
 * Reads, writes and names software record files. formatRecordText writes the twelve-line key and
 * value format and parseRecordText reads it back, through recordLines and recordLineField.
 * isPlainRecordName guards every name made into a path. foldRecordName and findHeldRecordName
 * compare names without regard to case, using a small UTF-8 decoder and encoder. The path
 * functions open the software folder confined beneath the program folder.
 */
#include "software/record_file.h"

#include <locale.h>
#include <wctype.h>

#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace software {

namespace text = platform::text;
namespace files = platform::files;

std::string formatRecordText(const RecordValues& values) {
    std::string out;
    for (std::size_t i = 0; i < RecordFieldCount; ++i) {
        // Keys are taken from RecordKeys by index, so the RecordField order fixes the line order.
        out.append(RecordKeys[i]).append(KeyColon);
        // Only the description loses its CR LF pairs, so it stays on one line; other values go as
        // given.
        if (i == DescriptionField)
            out.append(text::replace(values[i], "\r\n", ""));
        else
            out.append(values[i]);
        out.append("\r\n");
    }
    return out;
}

std::vector<RecordLine> recordLines(std::string_view text) {
    std::vector<RecordLine> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        std::size_t next = end;
        // A CR LF pair is one break. For "a\r\nb", end is 1 and next is 3, while "a\rb" or "a\nb"
        // gives next 2.
        if (next < text.size()) next += text.substr(next, 2) == "\r\n" ? 2 : 1;
        // Both views point into text, so they are valid only while the caller's text lives.
        lines.push_back({text.substr(at, end - at), text.substr(end, next - end)});
        at = next;
    }
    return lines;
}

std::optional<RecordLineField> recordLineField(std::string_view line) {
    // The trim removes blanks before the key, but a blank between key and colon stays in key,
    // which then matches no entry.
    const std::string trimmed = text::trim(line);
    const std::size_t colon = trimmed.find(KeyColon);
    if (colon == std::string::npos) return std::nullopt;
    const std::string_view key = std::string_view(trimmed).substr(0, colon);
    for (std::size_t i = 0; i < RecordFieldCount; ++i)
        if (key == RecordKeys[i])
            return RecordLineField{
                // The loop index is the field because RecordKeys follows the enum's order.
                static_cast<RecordField>(i),
                text::trim(std::string_view(trimmed).substr(colon + KeyColon.size()))};
    return std::nullopt;
}

ParsedRecord parseRecordText(std::string_view text) {
    ParsedRecord record;
    for (const RecordLine& line : recordLines(text))
        if (std::optional<RecordLineField> found = recordLineField(line.text))
            record[found->field] = std::move(found->value);
    return record;
}

bool isPlainRecordName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    if (!text::isValidUtf8(name)) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
        // Bytes above 0x7F pass this loop, as well-formed text was checked above.
        if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    return true;
}

namespace {

// One code point of well-formed UTF-8 at s[at], with its length; nothing for
// a byte that starts none (an escape of a stored byte, say).
std::optional<char32_t> decodeAt(std::string_view s, std::size_t at, std::size_t& length) {
    // On failure length keeps the caller's value. foldRecordName sets it to 1 first, so a bad byte
    // is copied and skipped alone.
    const auto c = static_cast<unsigned char>(s[at]);
    if (c < 0x80) {
        length = 1;
        return c;
    }
    std::size_t n = 0;
    char32_t cp = 0;
    // The lead byte gives the length: 110xxxxx two bytes, 1110xxxx three, 11110xxx four. A
    // continuation byte, or one of 0xF8 and above, starts none.
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return std::nullopt;
    }
    if (at + n > s.size()) return std::nullopt;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[at + i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        // For "é", bytes C3 A9: cp starts at 0x03, then (0x03 << 6) | 0x29 gives 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    length = n;
    return cp;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t lowerCase(char32_t cp) {
    // The C library's Unicode case table, when the system has a UTF-8 locale;
    // ASCII and full-width Latin letters in any case.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (cp >= U'A' && cp <= U'Z') return cp + 32;
    // Full-width letters U+FF21 to U+FF3A sit 32 below their lower-case forms, as ASCII letters
    // do.
    if (cp >= U'\uFF21' && cp <= U'\uFF3A') return cp + 32;
    if (utf8 && cp >= 0x80) {
        const wint_t lower = towlower_l(static_cast<wint_t>(cp), utf8);
        // A result outside the Unicode range is ignored and the code point is kept.
        if (lower != WEOF && lower < 0x110000) return static_cast<char32_t>(lower);
    }
    return cp;
}

}  // namespace

std::string foldRecordName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        std::size_t length = 1;
        const auto cp = decodeAt(name, at, length);
        // A byte that starts no code point is copied unchanged, so folding never drops bytes.
        if (cp)
            encode(lowerCase(*cp), out);
        else
            out += name[at];
        at += length;
    }
    return out;
}

HeldRecordName findHeldRecordName(std::string_view subject, const std::vector<std::string>& names) {
    // Exact spelling is tried across all names first, so an exact match beats an earlier case-only
    // match.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (subject.find(names[i]) != std::string_view::npos) return {i, false};
    const std::string foldedSubject = foldRecordName(subject);
    std::vector<std::string> folded;
    folded.reserve(names.size());
    for (const std::string& name : names) folded.push_back(foldRecordName(name));
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (foldedSubject.find(folded[i]) == std::string::npos) continue;
        // Another name that folds to the same text makes the case-only match ambiguous, so it is
        // refused rather than picked.
        for (std::size_t j = 0; j < names.size(); ++j)
            if (j != i && folded[j] == folded[i]) return {std::nullopt, true};
        return {i, false};
    }
    // The subject holds no name either way: no index and no twins.
    return {};
}

std::string softwareFolderPath(std::string_view programFolder) {
    std::string path(programFolder);
    // A separator is added unless the folder already ends in one; an empty folder gives
    // "\software".
    if (path.empty() || path.back() != '\\') path += '\\';
    return path.append(SoftwareFolderName);
}

std::string recordFilePath(std::string_view programFolder, std::string_view name) {
    std::string path = softwareFolderPath(programFolder);
    // The name is not checked here; readRecordFile and probeRecordFile check it before building
    // the path.
    return path.append("\\").append(name).append(RecordExtension);
}

std::string recordFileName(std::string_view name) {
    if (!isPlainRecordName(name)) platform::raise(platform::err::BadFileName);
    return std::string(name).append(RecordExtension);
}

platform::files::ConfinedRoot openSoftwareFolder(std::string_view programFolder) {
    // Opened beneath the program folder: a software folder that is a link
    // out of it is refused (75), never written through.
    return files::ConfinedRoot::open(programFolder).folder(SoftwareFolderName);
}

ParsedRecord readRecordFile(std::string_view programFolder, std::string_view name) {
    if (!isPlainRecordName(name)) platform::raise(platform::err::BadFileName);
    return parseRecordText(files::WholeFileRead(recordFilePath(programFolder, name)));
}

int probeRecordFile(std::string_view programFolder, std::string_view name) {
    if (!isPlainRecordName(name)) return platform::err::BadFileName;
    try {
        // probe is made only to see whether opening succeeds.
        files::InputFile probe(recordFilePath(programFolder, name));
        return 0;
    } catch (const platform::Error& e) {
        // Any error of opening is returned as its number instead of being raised.
        return e.number();
    }
}

void writeRecordFile(std::string_view programFolder, std::string_view name,
                     const RecordValues& values) {
    // Written beneath the software folder: a link of the record's name is
    // followed only while it stays there.
    files::WholeFileRewrite(openSoftwareFolder(programFolder), recordFileName(name),
                            formatRecordText(values));
}

}  // namespace software
