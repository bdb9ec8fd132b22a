// The remark and usage-note files of a disc: "guangpan\<DiscName>.note"
// (remarks) and "guangpan\<DiscName>.exam" (usage notes), code page 936 on
// disk, read whole. A file is a run of records, each
//
//     marker  key  "=="  text  CR LF
//
// marker "@##note##@" (remarks) or "@##exam##@" (usage notes); key the item's
// note key (folder path from the disc node, "\", the item's name, "." and its
// type column: "Tools\E:\docs\Readme.txt", "Tools\E:\docs.文件夹",
// "src_hard\src\Makefile.No扩展名"); text at least one character, line breaks
// allowed. One record per key as written; new keys are appended, a replaced
// text keeps its place, a removed record closes up. A file may begin with one
// empty line (left when its only record was removed).
//
// A record is found by marker, the whole key and "==", never by a key that
// merely begins another one (page.htm never finds page.html's record), and
// its text runs to the CR LF before the next record (the next marker followed
// by the disc's name) or before the file's final CR LF. A disc's records are
// those whose key is its name and "\": the records of a disc "Wx" (which end
// a record of "W" before them) are never those of "W". Every reader and
// writer of these files goes through this module.
//
// A row may still have several records, in one file or in several files of
// one disc (an earlier release wrote them so, under two spellings of the
// disc's name): the row shows every different text of them, in the order
// the records rank, joined by "；" (joinedNoteTexts), so that no record is
// hidden and a store that writes the row's text back loses none.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogue/disc_files.h"

namespace platform::files {
class ConfinedRoot;
}

namespace catalogue {

// The markers of the remark and usage files' records (catalogue::DiscFileKinds).
inline constexpr std::string_view NoteMarker = catalogue::NoteFileKind.marker;
inline constexpr std::string_view UsageMarker = catalogue::UsageFileKind.marker;
inline constexpr std::string_view NoteSeparator = "==";
// What stands between the texts of a row's records where the row shows
// several (a full-width semicolon).
inline constexpr std::string_view JoinedNoteSeparator = "；";

// The note key of a listed item: folderPath + "\" + text + "." + type, where
// folderPath is the listed folder's full path from the disc node on.
std::string noteKey(std::string_view folderPath, std::string_view text, std::string_view type);

// The text a row shows whose records hold texts (in the order the records
// rank): every different text once, in that order, joined by
// JoinedNoteSeparator; an empty text, or one whose every part (the pieces
// between its separators) already shows, adds nothing. One text: itself.
// Every reader of a row's records shows them through this rule.
std::string joinedNoteTexts(std::span<const std::string_view> texts);

// The text of key's records in a file's text, or nothing when it has none
// (a key that is not discName's, its name and "\" first, has none): the
// first marker + key + "==" of the text starts a record, whose text runs to
// the next marker + discName, less the one line break before that (CR LF,
// or a lone LF or CR), or to the end of the file, less its final line
// break; the next marker + key + "==" from there on starts the next record
// of the key. Several records: their texts joined (joinedNoteTexts).
std::optional<std::string> readNote(std::string_view fileText, std::string_view marker,
                                    std::string_view discName, std::string_view key);

// A text taken from a file for a record (a page's title, a text's opening,
// text selected in its preview): every line break removed, CR LF, a lone CR
// and a lone LF alike, and every other character that a list or a text box
// draws as a break (VT, FF, NEL U+0085, the line and paragraph separators
// U+2028 and U+2029), so the record stays on its one line and its remark on
// one line of the list.
std::string withoutLineBreaks(std::string_view text);

// True when a text, stored under a key of discName, would not read back
// whole: it holds the marker followed by the disc's name, where a reader
// takes the next record to begin.
bool noteTextCutsRecord(std::string_view text, std::string_view marker, std::string_view discName);

// Where one record lies in a file's text: its key [keyBegin, keyEnd) and its
// text [textBegin, textEnd), as readNote reads the text.
struct NoteRecordSpan {
    std::size_t keyBegin;
    std::size_t keyEnd;
    std::size_t textBegin;
    std::size_t textEnd;
};

// The records of a file's text in file order, read in one pass: every marker
// followed by the disc's name and "\" starts a record whose key runs to the
// first "==" after the name and whose text runs to the line break before the
// next marker followed by the disc's name, or to the end of the file less its
// final line break. A later record
// of a key is listed too: readers join its text to the first one's.
std::vector<NoteRecordSpan> noteRecords(std::string_view fileText, std::string_view marker,
                                        std::string_view discName);

// One file's text for gatheredNotes: as read (original) and with every
// record of the disc keyed under discName (keyed; the other spellings of a
// disc differ in letter case alone, so both are of one length).
struct KeyedNoteText {
    std::string original;
    std::string keyed;
};

// Every record of a disc's files of one kind in one text, each key once
// with the texts of all its records joined (joinedNoteTexts) in the order
// they rank: a record of a file earlier in the list (the files in the order
// their records rank) before one of a later file, and within a file a record
// keyed as discName before one keyed under another spelling, then file
// order. The rows stand in the order their keys are first met, each
// "marker key==text" and CR LF, after whatever the files hold before their
// first record that is more than line breaks. No record at all: "".
std::string gatheredNotes(const std::vector<KeyedNoteText>& texts, std::string_view marker,
                          std::string_view discName);

// Whether text holds every record of discName that other holds, each under
// its key with the same text as a reader finds it (every record of other
// counts, a later one of a key too), and other holds nothing else than
// records and line breaks: replacing other by text loses nothing of it.
bool holdsEveryRecord(std::string_view text, std::string_view other, std::string_view marker,
                      std::string_view discName);

// Whether a text keyed under discName holds a key twice.
bool hasRepeatedKey(std::string_view text, std::string_view marker, std::string_view discName);

// The records of one file, indexed once, for a listing that looks up every
// row: find(key) gives what readNote gives, in constant time. Every marker
// followed by the disc's name starts a record whose key runs to the first
// "==" after the name; the records of a key are joined (joinedNoteTexts). A
// key that does not begin with the disc's name, holds "==" or ends in "=" is
// looked up by readNote itself.
class NoteLookup {
  public:
    NoteLookup(std::string fileText, std::string_view marker, std::string_view discName);
    // The text the key's row shows, "" when it has no record.
    std::string find(std::string_view key) const;
    bool empty() const { return text_.empty(); }

    // A row of the file: its key and the text it shows, views into the
    // lookup (valid while it lives).
    struct Row {
        std::string_view key;
        std::string_view text;
    };
    // Every row once, in the order its key is first met.
    std::vector<Row> rows() const;

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    // A row: [keyBegin, keyEnd) and [textBegin, textEnd) of its first
    // record in text_, and where it has several, its text in joined_.
    struct Span {
        std::size_t keyBegin;
        std::size_t keyEnd;
        std::size_t textBegin;
        std::size_t textEnd;
        std::size_t joined;  // index in joined_, NoJoin for one record
    };
    static constexpr std::size_t NoJoin = static_cast<std::size_t>(-1);
    std::string_view textOf(const Span& row) const;

    std::string text_;
    std::string marker_;
    std::string discName_;
    std::vector<Span> rows_;           // in the order first met
    std::vector<std::string> joined_;  // the texts of rows of several records
    // key -> its row in rows_
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

// What storing a text does to a file's text.
struct NoteChange {
    enum Kind {
        Nothing,  // a new key with an empty text: nothing is written
        Append,   // a new key: `line` is appended (the write adds CR LF)
        Rewrite,  // a replaced or removed record: the file becomes `text`
    };
    Kind kind = Nothing;
    std::string line;  // Append: marker + key + "==" + text, without its CR LF
                       // (after a CR LF when the file's last line has none)
    std::string text;  // Rewrite: the whole new file text, ending in one CR LF
                       // ("\r\n" alone when the only record was removed)
};

// Storing text under key in a file whose text is fileText: an empty text
// removes the key's records; any other text (blanks too) adds the record or
// replaces the first one and removes the others, so the row shows the text.
// The records are found as readNote finds them; a replaced record keeps its
// key and place and gets the text and CR LF, a removed one closes up with
// the next record. A rewritten file ends with exactly one CR LF: the line break that
// ends it (if any) is written anew.
NoteChange planStoreNote(std::string_view fileText, std::string_view marker,
                         std::string_view discName, std::string_view key, std::string_view text);

// The file's text once a change is written.
std::string noteTextAfter(std::string_view fileText, const NoteChange& change);

// The same on the file at path (a Windows path), the file of exactly that
// name: a file spelt alike but for letter case is another one (another
// disc's), never read or written, and a new file is made beside it. A
// missing file holds no records; the first text stored creates it; an empty text for a key without
// a record writes nothing and creates nothing. A file that exists but cannot
// be read raises its error and is not written (appending to it would give the
// key a second record). Appends in place; rewrites through the committed-
// write path. Returns the file's text afterwards.
// The file is changed beneath the folder that holds it: a link there that
// leads out of the folder is refused (75).
std::string StoreNote(std::string_view path, std::string_view marker, std::string_view discName,
                      std::string_view key, std::string_view text);
// The same on the file at relative beneath root (confined.h). With rekeyed,
// the text read is first passed through it (its records keyed anew, say) and
// the text is stored in what it gives: when that differs from the file, the
// file is rewritten once with both changes.
std::string StoreNote(const platform::files::ConfinedRoot& root, std::string_view relative,
                      std::string_view marker, std::string_view discName, std::string_view key,
                      std::string_view text,
                      const std::function<std::string(std::string_view)>& rekeyed = {});

}  // namespace catalogue
