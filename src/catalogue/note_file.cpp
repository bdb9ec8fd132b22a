#include "catalogue/note_file.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace catalogue {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t npos = std::string_view::npos;

std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    s.append(a).append(b).append(c);
    return s;
}

bool endsWithBreak(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// The length of the one line break that ends text (CR LF, a lone LF or a
// lone CR), 0 when it ends in none.
std::size_t finalBreak(std::string_view text) {
    if (text.ends_with(kCrLf)) return kCrLf.size();
    return endsWithBreak(text) ? 1 : 0;
}

// Where a record's text ends: before the line break that closes it, which
// stands before the next record (next) or at the end of the file (npos).
std::size_t textEnd(std::string_view text, std::size_t begin, std::size_t next) {
    const std::size_t end = next == npos ? text.size() : next;
    return end - finalBreak(text.substr(begin, end - begin));
}

// A record of key: where its marker stands, where its text begins (after
// "==") and where the next record begins (npos when none follows).
struct RecordSpan {
    std::size_t start;
    std::size_t textBegin;
    std::size_t next;
};

// True when key is one of the disc's own: its name and "\\" first, so that
// a key of a disc "Wx" is never one of "W".
bool keyOfDisc(std::string_view key, std::string_view discName) {
    return key.size() > discName.size() && key.starts_with(discName) &&
           key[discName.size()] == '\\';
}

std::optional<RecordSpan> findRecord(std::string_view text, std::string_view marker,
                                     std::string_view discName, std::string_view key) {
    if (!keyOfDisc(key, discName)) return std::nullopt;
    const std::string head = joined(marker, key, NoteSeparator);
    const std::size_t start = text.find(head);
    if (start == npos) return std::nullopt;
    const std::size_t textBegin = start + head.size();
    const std::string recordStart = joined(marker, discName);
    return RecordSpan{start, textBegin, text.find(recordStart, textBegin)};
}

std::string_view from(std::string_view text, std::size_t at) {
    return at == npos ? std::string_view{} : text.substr(at);
}

}  // namespace

std::string noteKey(std::string_view folderPath, std::string_view text, std::string_view type) {
    std::string key;
    key.reserve(folderPath.size() + text.size() + type.size() + 2);
    key.append(folderPath).append("\\").append(text).append(".").append(type);
    return key;
}

std::string withoutLineBreaks(std::string_view text) {
    // Each break is whole UTF-8 (an escape of a stored byte, ED B2 80 ..
    // ED B3 BF, never holds one), so the bytes around it stay as they are.
    static constexpr std::string_view Breaks[] = {"\r",     "\n",     "\v",    "\f",
                                                  "\u0085", "\u2028", "\u2029"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        bool isBreak = false;
        for (const std::string_view lineBreak : Breaks) {
            if (text.substr(at).starts_with(lineBreak)) {
                at += lineBreak.size();
                isBreak = true;
                break;
            }
        }
        if (!isBreak) out += text[at++];
    }
    return out;
}

bool noteTextCutsRecord(std::string_view text, std::string_view marker, std::string_view discName) {
    return text.find(joined(marker, discName)) != npos;
}

std::optional<std::string> readNote(std::string_view fileText, std::string_view marker,
                                    std::string_view discName, std::string_view key) {
    const auto record = findRecord(fileText, marker, discName, key);
    if (!record) return std::nullopt;
    const std::size_t end = textEnd(fileText, record->textBegin, record->next);
    return std::string(fileText.substr(record->textBegin, end - record->textBegin));
}

std::vector<NoteRecordSpan> noteRecords(std::string_view text, std::string_view marker,
                                        std::string_view discName) {
    const std::string recordStart = joined(marker, discName);
    std::vector<std::size_t> starts;
    for (std::size_t at = text.find(recordStart); at != npos; at = text.find(recordStart, at + 1))
        starts.push_back(at);

    // The first "==" after a record's disc name; kept while it lies ahead of
    // the next one, so the text is searched once.
    std::vector<NoteRecordSpan> records;
    records.reserve(starts.size());
    std::size_t separator = npos;
    bool searched = false;
    for (const std::size_t start : starts) {
        const std::size_t keyBegin = start + marker.size();
        // A record of another disc whose name begins with this one's ("Wx"
        // for "W") ends the record before it and is none of this disc's.
        if (!keyOfDisc(text.substr(keyBegin), discName)) continue;
        const std::size_t after = keyBegin + discName.size();
        if (!searched || (separator != npos && separator < after)) {
            separator = text.find(NoteSeparator, after);
            searched = true;
        }
        if (separator == npos) break;
        const std::size_t textBegin = separator + NoteSeparator.size();
        const auto next = std::lower_bound(starts.begin(), starts.end(), textBegin);
        const std::size_t end = textEnd(text, textBegin, next == starts.end() ? npos : *next);
        records.push_back({keyBegin, separator, textBegin, end});
    }
    return records;
}

std::string gatheredNotes(const std::vector<KeyedNoteText>& texts, std::string_view marker,
                          std::string_view discName) {
    struct Winner {
        std::size_t file;
        bool otherSpelling;
        std::string_view text;
    };
    std::vector<std::string_view> order;  // keys as first met
    std::unordered_map<std::string_view, Winner> winners;
    std::string head;
    for (std::size_t f = 0; f < texts.size(); ++f) {
        const std::string_view keyed = texts[f].keyed;
        const std::string_view original = texts[f].original;
        const std::vector<NoteRecordSpan> records = noteRecords(keyed, marker, discName);
        const std::string_view before = keyed.substr(
            0, records.empty() ? keyed.size() : records.front().keyBegin - marker.size());
        if (before.find_first_not_of(kCrLf) != npos) {
            head.append(before);
            if (!endsWithBreak(before)) head.append(kCrLf);
        }
        for (const NoteRecordSpan& r : records) {
            const std::string_view key = keyed.substr(r.keyBegin, r.keyEnd - r.keyBegin);
            const bool other = original.size() != keyed.size() ||
                               original.substr(r.keyBegin, discName.size()) != discName;
            const Winner candidate{f, other, keyed.substr(r.textBegin, r.textEnd - r.textBegin)};
            const auto [it, added] = winners.try_emplace(key, candidate);
            if (added) {
                order.push_back(key);
                continue;
            }
            if (it->second.file == f && it->second.otherSpelling && !other) it->second = candidate;
        }
    }
    if (order.empty()) return head;
    std::string out = std::move(head);
    for (const std::string_view key : order)
        out.append(marker)
            .append(key)
            .append(NoteSeparator)
            .append(winners.at(key).text)
            .append(kCrLf);
    return out;
}

bool holdsEveryRecord(std::string_view text, std::string_view other, std::string_view marker,
                      std::string_view discName) {
    const std::vector<NoteRecordSpan> records = noteRecords(other, marker, discName);
    const std::string_view before =
        other.substr(0, records.empty() ? other.size() : records.front().keyBegin - marker.size());
    if (before.find_first_not_of(kCrLf) != npos) return false;
    const NoteLookup lookup{std::string(text), marker, discName};
    return std::ranges::all_of(records, [&](const NoteRecordSpan& r) {
        const std::string_view key = other.substr(r.keyBegin, r.keyEnd - r.keyBegin);
        return lookup.find(key) == other.substr(r.textBegin, r.textEnd - r.textBegin);
    });
}

bool hasRepeatedKey(std::string_view text, std::string_view marker, std::string_view discName) {
    std::unordered_set<std::string_view> keys;
    for (const NoteRecordSpan& r : noteRecords(text, marker, discName))
        if (!keys.insert(text.substr(r.keyBegin, r.keyEnd - r.keyBegin)).second) return true;
    return false;
}

NoteLookup::NoteLookup(std::string fileText, std::string_view marker, std::string_view discName)
    : text_(std::move(fileText)), marker_(marker), discName_(discName) {
    const std::string_view text = text_;
    for (const NoteRecordSpan& r : noteRecords(text, marker, discName))
        records_.try_emplace(std::string(text.substr(r.keyBegin, r.keyEnd - r.keyBegin)),
                             r.textBegin, r.textEnd);
}

std::string NoteLookup::find(std::string_view key) const {
    // Keys the index cannot tell apart from others: ask the reading rule.
    if (!keyOfDisc(key, discName_) || key.find(NoteSeparator) != npos || key.ends_with('='))
        return readNote(text_, marker_, discName_, key).value_or("");
    const auto it = records_.find(key);
    if (it == records_.end()) return "";
    return text_.substr(it->second.first, it->second.second - it->second.first);
}

NoteChange planStoreNote(std::string_view fileText, std::string_view marker,
                         std::string_view discName, std::string_view key, std::string_view text) {
    NoteChange change;
    const auto record = findRecord(fileText, marker, discName, key);
    if (!record) {
        if (text.empty()) return change;
        change.kind = NoteChange::Append;
        // A file whose last line lost its break gets one first, so that the
        // new record starts a line of its own.
        if (!fileText.empty() && !endsWithBreak(fileText)) change.line = kCrLf;
        change.line.append(joined(marker, key, NoteSeparator)).append(text);
        return change;
    }

    std::string rewritten;
    if (text.empty()) {
        rewritten.append(fileText.substr(0, record->start));
    } else {
        rewritten.append(fileText.substr(0, record->textBegin)).append(text).append(kCrLf);
    }
    rewritten.append(from(fileText, record->next));
    // The file ends with exactly one CR LF: the break of its last line is
    // written anew; the only record gone, the file keeps one empty line.
    rewritten.resize(rewritten.size() - finalBreak(rewritten));
    rewritten.append(kCrLf);
    change.kind = NoteChange::Rewrite;
    change.text = std::move(rewritten);
    return change;
}

std::string noteTextAfter(std::string_view fileText, const NoteChange& change) {
    switch (change.kind) {
        case NoteChange::Append:
            return joined(fileText, change.line, kCrLf);
        case NoteChange::Rewrite:
            return change.text;
        case NoteChange::Nothing:
            break;
    }
    return std::string(fileText);
}

std::string StoreNote(const platform::files::ConfinedRoot& root, std::string_view relative,
                      std::string_view marker, std::string_view discName, std::string_view key,
                      std::string_view text,
                      const std::function<std::string(std::string_view)>& rekeyed) {
    namespace files = platform::files;
    // The file of exactly that name (a link counts by itself, wherever it
    // leads): one spelt alike but for letter case is another disc's, and a
    // new file is made beside it.
    const bool present = root.statusExactly(relative, files::Follow::No).has_value();
    std::string fileText;
    try {
        if (present) fileText = files::WholeFileRead(root.windowsOf(relative));
    } catch (const platform::Error& e) {
        if (e.number() != platform::err::FileNotFound) throw;
    }
    if (rekeyed) {
        const std::string keyed = rekeyed(fileText);
        if (keyed != fileText) {
            const std::string after =
                noteTextAfter(keyed, planStoreNote(keyed, marker, discName, key, text));
            files::WholeFileRewrite(root, relative, after);
            return after;
        }
    }
    const NoteChange change = planStoreNote(fileText, marker, discName, key, text);
    const std::string appended = change.line + std::string(kCrLf);
    if (change.kind == NoteChange::Append && present) {
        root.append(relative, platform::text::toCp936(appended));
    } else if (change.kind == NoteChange::Append) {
        root.write(relative, platform::text::toCp936(appended), files::OnExisting::Refuse);
    } else if (change.kind == NoteChange::Rewrite) {
        files::WholeFileRewrite(root, relative, change.text);
    }
    return noteTextAfter(fileText, change);
}

std::string StoreNote(std::string_view path, std::string_view marker, std::string_view discName,
                      std::string_view key, std::string_view text) {
    const std::size_t cut = path.find_last_of('\\');
    const std::string folder(path.substr(0, cut == std::string_view::npos ? 0 : cut));
    const platform::files::ConfinedRoot root = platform::files::ConfinedRoot::open(folder);
    return StoreNote(root, root.relativeOf(path), marker, discName, key, text);
}

}  // namespace catalogue
