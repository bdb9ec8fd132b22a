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

// The records of key in file order: each after the text of the one before.
std::vector<RecordSpan> findRecords(std::string_view text, std::string_view marker,
                                    std::string_view discName, std::string_view key) {
    std::vector<RecordSpan> records;
    if (!keyOfDisc(key, discName)) return records;
    const std::string head = joined(marker, key, NoteSeparator);
    const std::string recordStart = joined(marker, discName);
    for (std::size_t start = text.find(head); start != npos;) {
        const std::size_t textBegin = start + head.size();
        const std::size_t next = text.find(recordStart, textBegin);
        records.push_back({start, textBegin, next});
        start = next == npos ? npos : text.find(head, next);
    }
    return records;
}

// The pieces of a text between its JoinedNoteSeparators.
std::vector<std::string_view> joinedParts(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t cut = text.find(JoinedNoteSeparator, at);
        parts.push_back(text.substr(at, cut == npos ? npos : cut - at));
        if (cut == npos) return parts;
        at = cut + JoinedNoteSeparator.size();
    }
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

std::string joinedNoteTexts(std::span<const std::string_view> texts) {
    if (texts.size() == 1) return std::string(texts.front());
    std::string shown;
    std::unordered_set<std::string_view> shownParts;
    for (const std::string_view text : texts) {
        if (text.empty()) continue;
        const std::vector<std::string_view> parts = joinedParts(text);
        if (std::ranges::all_of(parts, [&](std::string_view p) { return shownParts.contains(p); }))
            continue;
        if (!shown.empty()) shown.append(JoinedNoteSeparator);
        shown.append(text);
        shownParts.insert(parts.begin(), parts.end());
    }
    return shown;
}

std::optional<std::string> readNote(std::string_view fileText, std::string_view marker,
                                    std::string_view discName, std::string_view key) {
    const std::vector<RecordSpan> records = findRecords(fileText, marker, discName, key);
    if (records.empty()) return std::nullopt;
    std::vector<std::string_view> texts;
    texts.reserve(records.size());
    for (const RecordSpan& r : records) {
        const std::size_t end = textEnd(fileText, r.textBegin, r.next);
        texts.push_back(fileText.substr(r.textBegin, end - r.textBegin));
    }
    return joinedNoteTexts(texts);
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
    std::vector<std::string_view> order;  // keys as first met
    // key -> the texts of its records in the order they rank
    std::unordered_map<std::string_view, std::vector<std::string_view>> rows;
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
        // The file's records keyed as discName first, then the others, each
        // in file order; a key takes its place where it is first met.
        for (const bool otherPass : {false, true}) {
            for (const NoteRecordSpan& r : records) {
                const std::string_view key = keyed.substr(r.keyBegin, r.keyEnd - r.keyBegin);
                const bool other = original.size() != keyed.size() ||
                                   original.substr(r.keyBegin, discName.size()) != discName;
                const auto [it, added] = rows.try_emplace(key);
                if (added) order.push_back(key);
                if (other == otherPass)
                    it->second.push_back(keyed.substr(r.textBegin, r.textEnd - r.textBegin));
            }
        }
    }
    if (order.empty()) return head;
    std::string out = std::move(head);
    for (const std::string_view key : order)
        out.append(marker)
            .append(key)
            .append(NoteSeparator)
            .append(joinedNoteTexts(rows.at(key)))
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
    // row -> the texts of its records, for a row met more than once
    std::unordered_map<std::size_t, std::vector<std::string_view>> several;
    for (const NoteRecordSpan& r : noteRecords(text, marker, discName)) {
        const std::string_view recordText = text.substr(r.textBegin, r.textEnd - r.textBegin);
        const auto [it, added] = index_.try_emplace(
            std::string(text.substr(r.keyBegin, r.keyEnd - r.keyBegin)), rows_.size());
        if (added) {
            rows_.push_back({r.keyBegin, r.keyEnd, r.textBegin, r.textEnd, NoJoin});
            continue;
        }
        std::vector<std::string_view>& texts = several[it->second];
        if (texts.empty()) texts.push_back(textOf(rows_[it->second]));
        texts.push_back(recordText);
    }
    for (const auto& [row, texts] : several) {
        rows_[row].joined = joined_.size();
        joined_.push_back(joinedNoteTexts(texts));
    }
}

std::string_view NoteLookup::textOf(const Span& row) const {
    if (row.joined != NoJoin) return joined_[row.joined];
    return std::string_view(text_).substr(row.textBegin, row.textEnd - row.textBegin);
}

std::string NoteLookup::find(std::string_view key) const {
    // Keys the index cannot tell apart from others: ask the reading rule.
    if (!keyOfDisc(key, discName_) || key.find(NoteSeparator) != npos || key.ends_with('='))
        return readNote(text_, marker_, discName_, key).value_or("");
    const auto it = index_.find(key);
    if (it == index_.end()) return "";
    return std::string(textOf(rows_[it->second]));
}

std::vector<NoteLookup::Row> NoteLookup::rows() const {
    std::vector<Row> rows;
    rows.reserve(rows_.size());
    const std::string_view text = text_;
    for (const Span& row : rows_)
        rows.push_back({text.substr(row.keyBegin, row.keyEnd - row.keyBegin), textOf(row)});
    return rows;
}

NoteChange planStoreNote(std::string_view fileText, std::string_view marker,
                         std::string_view discName, std::string_view key, std::string_view text) {
    NoteChange change;
    const std::vector<RecordSpan> records = findRecords(fileText, marker, discName, key);
    if (records.empty()) {
        if (text.empty()) return change;
        change.kind = NoteChange::Append;
        // A file whose last line lost its break gets one first, so that the
        // new record starts a line of its own.
        if (!fileText.empty() && !endsWithBreak(fileText)) change.line = kCrLf;
        change.line.append(joined(marker, key, NoteSeparator)).append(text);
        return change;
    }

    // The first record takes the text (or goes with an empty one); every
    // later record of the key goes.
    std::string rewritten;
    std::size_t kept = 0;  // the text up to here is copied or dropped
    for (const RecordSpan& record : records) {
        if (&record == &records.front() && !text.empty()) {
            rewritten.append(fileText.substr(kept, record.textBegin - kept))
                .append(text)
                .append(kCrLf);
        } else {
            rewritten.append(fileText.substr(kept, record.start - kept));
        }
        kept = record.next;
    }
    rewritten.append(from(fileText, kept));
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
