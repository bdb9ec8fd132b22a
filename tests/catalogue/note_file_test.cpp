/*
 * Tests the functions that keep a disc's remarks and usage notes as records of marker, key, "=="
 * and text in one text. They cover building a key, stripping breaks from a text taken from a file,
 * reading a record by its whole key, and NoteLookup, which must answer as readNote does. They also
 * cover planning a store and applying it, and merging several files' records into one. The shared
 * texts kCdNotes, kHardUsage and kRepeated carry the edge cases several tests reuse. The StoreNote
 * tests run against a real file in a fixture folder and check both the returned text and its CP936
 * bytes on disk.
 */
#include "catalogue/note_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files_fixture.h"
#include "platform/text/text.h"
#include "support/unreadable_file.h"

namespace catalogue {
namespace {

// Every record in these tests is built as a marker, then the disc name and path, then "==" and the
// text, so N and X let one key be written under either marker.
const std::string N(NoteMarker);
const std::string X(UsageMarker);
const std::string D = "[003]Tools";   // a CD disc
// kHardUsage also holds records of H followed by "_old", a name that begins with H, so a lookup
// for H must not take those records as its own.
const std::string H = "歌曲誠_hard";  // a hard-disk folder

// The remarks of a CD disc: an empty first line, keys that begin other keys
// (each order), names with brackets, marks, "@", digits first, GBK trail
// bytes, a key holding the separator or ending in "=", a text of two lines,
// a text of blanks, a text holding "==", and a last record without its final
// CR LF.
// clang-format off
const std::string kCdNotes =
    "\r\n" +
    N + D + "\\E:\\web\\page.html==the long one\r\n" +
    N + D + "\\E:\\web\\page.htm==the short one\r\n" +
    N + D + "\\E:\\x.tar.gz==gz\r\n" +
    N + D + "\\E:\\a.txt.bak==backup\r\n" +
    N + D + "\\E:\\a.txt==plain\r\n" +
    N + D + "\\E:\\docs\\[1]($){x}@home.文件夹==brackets\r\n" +
    N + D + "\\E:\\docs\\1st.txt==digit first\r\n" +
    N + D + "\\E:\\誠遊\\許.txt==誠 遊 許\r\n" +
    N + D + "\\E:\\docs\\Readme.txt==See also\r\nsetup.txt\r\n" +
    N + D + "\\E:\\docs\\readme.txt==lower case\r\n" +
    N + D + "\\E:\\a==b.txt==holds the separator\r\n" +
    N + D + "\\E:\\blank.txt==   \r\n" +
    N + D + "\\E:\\x.tar==tar\r\n" +
    N + D + "\\E:\\eq.txt==a==b\r\n" +
    N + D + "\\E:\\x.a===type ends in =\r\n" +
    N + D + "\\E:\\last.txt==the last one";

// The usage notes of a hard-disk folder: a folder ending another folder's
// path, a remark marker (no record start in a usage file), and the record of
// a disc whose name begins with this one's.
const std::string kHardUsage =
    X + H + "\\歌曲\\Makefile.No扩展名==make it\r\n" +
    X + H + "\\歌曲\\pop\\kpop\\live\\a.mp3==kpop live\r\n" +
    X + H + "\\歌曲\\pop\\live\\a.mp3==live\r\n" +
    N + H + "\\歌曲\\wrong.txt==a remark\r\n" +
    X + H + "\\歌曲\\遊.文件夹==folder\r\n" +
    X + H + "_old\\歌曲\\x.txt==another disc's\r\n" +
    X + H + "\\歌曲\\after.txt==after it\r\n";

// A file an earlier release left with rows of several records: a.txt twice
// and again after b.txt (one text the same), c.txt twice alike, d.txt with
// an empty record.
const std::string kRepeated =
    N + D + "\\E:\\a.txt==列甲\r\n" +
    N + D + "\\E:\\a.txt==表乙\r\n" +
    N + D + "\\E:\\b.txt==表丙\r\n" +
    N + D + "\\E:\\a.txt==列甲\r\n" +
    N + D + "\\E:\\c.txt==same\r\n" +
    N + D + "\\E:\\c.txt==same\r\n" +
    N + D + "\\E:\\d.txt==\r\n" +
    N + D + "\\E:\\d.txt==d";
// clang-format on

TEST(NoteKey, FolderNameAndType) {
    // The key is the folder, a backslash, the name, a dot and the type; the type is appended as
    // given even when it is a word such as "文件夹" or "No扩展名" rather than a real extension.
    EXPECT_EQ(noteKey("Tools\\E:\\docs", "Readme", "txt"), "Tools\\E:\\docs\\Readme.txt");
    EXPECT_EQ(noteKey("Tools\\E:", "docs", "文件夹"), "Tools\\E:\\docs.文件夹");
    EXPECT_EQ(noteKey("src_hard\\src", "Makefile", "No扩展名"), "src_hard\\src\\Makefile.No扩展名");
}

TEST(NoteText, ATextTakenFromAFileLosesEveryLineBreak) {
    // CR, LF and CR LF each vanish wherever they stand and however many there are; spaces stay, so
    // only breaks are touched.
    EXPECT_EQ(withoutLineBreaks("一\r\n二\n三\r四"), "一二三四");
    EXPECT_EQ(withoutLineBreaks("\n\r\r\n"), "");
    EXPECT_EQ(withoutLineBreaks(" a b "), " a b ");
    // Stored, the record reads back whole and alone on its line.
    const NoteChange change =
        planStoreNote("", NoteMarker, "D", "D\\a.txt", withoutLineBreaks("x\ny"));
    // Applying the change to an empty text gives one record ending in the single CR LF the store
    // adds, because the text "x\ny" became "xy" before storing.
    EXPECT_EQ(noteTextAfter("", change), "@##note##@D\\a.txt==xy\r\n");
}

TEST(NoteText, ATextTakenFromAFileLosesEveryCharacterDrawnAsABreak) {
    struct Case {
        const char* what;
        std::string text;
        std::string kept;
    };
    // Besides CR and LF, vertical tab, form feed, U+0085, U+2028 and U+2029 are removed too, since
    // each of them is drawn as a break.
    for (const Case& c : {
             // The last case is the point: U+2027 encodes as E2 80 A7 and U+2028 as E2 80 A8, and
             // U+0084 differs from U+0085 only in its final byte. Removal must therefore match
             // whole encoded characters, never single bytes.
             Case{"vertical tab, form feed", "a\vb\fc", "abc"},
             Case{"next line U+0085", "a\u0085b", "ab"},
             Case{"line separator U+2028", "一\u2028二", "一二"},
             Case{"paragraph separator U+2029", "一\u2029二\u2029", "一二"},
             Case{"all kinds together", "\r\n\u2028\v\f\u0085\u2029\n\r", ""},
             // Characters that share bytes with a break stay whole: U+2027,
             // U+202A, U+0084, and an escape of a stored byte.
             Case{"neighbours", "\u2027\u202A\u0084\xED\xB2\x85", "\u2027\u202A\u0084\xED\xB2\x85"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withoutLineBreaks(c.text), c.kept);
    }
}

// A row's texts in the order their records rank: every different one once,
// joined by "；".
TEST(JoinedNoteTexts, EveryDifferentTextOnceInRankOrder) {
    struct Case {
        const char* what;
        std::vector<std::string_view> texts;
        std::string shown;
    };
    // Read together, the cases give the rules: empty texts are skipped and a repeated text shows
    // once. A text already present as a "；"-separated part adds nothing, and so does a joined text
    // whose parts all appeared. A joined text bringing a new part, such as "a；c" after "a", is
    // shown whole, giving "a；a；c".
    const Case cases[] = {
        {"none", {}, ""},
        {"one", {"a"}, "a"},
        {"one empty", {""}, ""},
        {"two", {"列甲", "表乙"}, "列甲；表乙"},
        {"in the order given", {"表乙", "列甲"}, "表乙；列甲"},
        {"identical texts once", {"a", "b", "a", "b"}, "a；b"},
        {"an empty text adds nothing", {"", "a", "", "b"}, "a；b"},
        {"blanks are a text", {"a", "  "}, "a；  "},
        {"a part of a joined text adds nothing", {"a；b", "b", "a"}, "a；b"},
        {"joined texts met again add nothing", {"a", "b", "a；b"}, "a；b"},
        {"a text with a new part shows whole", {"a", "a；c"}, "a；a；c"},
        {"texts of several lines", {"x\r\ny", "z"}, "x\r\ny；z"},
    };
    for (const Case& c : cases) EXPECT_EQ(joinedNoteTexts(c.texts), c.shown) << c.what;
}

// Every reader shows a row of several records in one file the same way:
// readNote, the listing's lookup and its rows.
TEST(ReadNote, ARowOfSeveralRecordsShowsEveryText) {
    const std::string a = D + "\\E:\\a.txt";
    // Rows come in the order of their first record: a.txt's two different texts join, c.txt's
    // identical pair shows once, and d.txt's empty record is dropped, leaving "d".
    const std::pair<std::string, std::string> rows[] = {
        {a, "列甲；表乙"},
        {D + "\\E:\\b.txt", "表丙"},
        {D + "\\E:\\c.txt", "same"},
        {D + "\\E:\\d.txt", "d"},
    };
    // The lookup is built once over the whole text and its rows() must agree in order and text
    // with readNote on each key.
    const NoteLookup lookup(kRepeated, N, D);
    std::vector<std::pair<std::string, std::string>> listed;
    for (const NoteLookup::Row& row : lookup.rows()) listed.emplace_back(row.key, row.text);
    EXPECT_EQ(listed, std::vector(std::begin(rows), std::end(rows)));
    for (const auto& [key, text] : rows) {
        EXPECT_EQ(readNote(kRepeated, N, D, key), text) << key;
        EXPECT_EQ(lookup.find(key), text) << key;
    }
    // A copy keeps its joined texts.
    const NoteLookup copy = lookup;
    EXPECT_EQ(copy.find(a), "列甲；表乙");
    // The records of another disc between them end a text, as ever.
    const std::string other = N + D + "\\a==1\r\n" + N + D + "x\\a==no\r\n" + N + D + "\\a==2";
    EXPECT_EQ(readNote(other, N, D, D + "\\a"), "1；2");
    EXPECT_EQ(NoteLookup(other, N, D).find(D + "\\a"), "1；2");
}

TEST(ReadNote, TheWholeKeyFindsItsRecord) {
    struct Case {
        const char* what;
        const std::string* text;
        std::string marker;
        std::string disc;
        std::string key;
        std::optional<std::string> expected;
    };
    // The cases show a key matches only in full: a shorter or longer key never finds another key's
    // record, letter case counts, and "==" inside a key or at its end still splits at the right
    // place.
    const Case cases[] = {
        {"longer key first", &kCdNotes, N, D, D + "\\E:\\web\\page.htm", "the short one"},
        {"longer key itself", &kCdNotes, N, D, D + "\\E:\\web\\page.html", "the long one"},
        {"x.tar after x.tar.gz", &kCdNotes, N, D, D + "\\E:\\x.tar", "tar"},
        {"a.txt after a.txt.bak", &kCdNotes, N, D, D + "\\E:\\a.txt", "plain"},
        {"a prefix of a key only", &kCdNotes, N, D, D + "\\E:\\a.tx", std::nullopt},
        {"a key and more", &kCdNotes, N, D, D + "\\E:\\a.txt.ba", std::nullopt},
        {"brackets, marks, @", &kCdNotes, N, D, D + "\\E:\\docs\\[1]($){x}@home.文件夹",
         "brackets"},
        {"digit first", &kCdNotes, N, D, D + "\\E:\\docs\\1st.txt", "digit first"},
        {"GBK trail bytes", &kCdNotes, N, D, D + "\\E:\\誠遊\\許.txt", "誠 遊 許"},
        {"two lines", &kCdNotes, N, D, D + "\\E:\\docs\\Readme.txt", "See also\r\nsetup.txt"},
        {"letter case counts", &kCdNotes, N, D, D + "\\E:\\docs\\readme.txt", "lower case"},
        {"no such case", &kCdNotes, N, D, D + "\\E:\\docs\\README.txt", std::nullopt},
        {"key holding ==", &kCdNotes, N, D, D + "\\E:\\a==b.txt", "holds the separator"},
        {"key ending in =", &kCdNotes, N, D, D + "\\E:\\x.a=", "type ends in ="},
        {"text holding ==", &kCdNotes, N, D, D + "\\E:\\eq.txt", "a==b"},
        {"blanks", &kCdNotes, N, D, D + "\\E:\\blank.txt", "   "},
        {"last record without CR LF", &kCdNotes, N, D, D + "\\E:\\last.txt", "the last one"},
        {"other marker", &kCdNotes, X, D, D + "\\E:\\a.txt", std::nullopt},
        // the remark marker starts no record here: its line is part of the text
        {"kpop first", &kHardUsage, X, H, H + "\\歌曲\\pop\\live\\a.mp3",
         "live\r\n" + N + H + "\\歌曲\\wrong.txt==a remark"},
        {"no extension", &kHardUsage, X, H, H + "\\歌曲\\Makefile.No扩展名", "make it"},
        {"remark in usage file", &kHardUsage, X, H, H + "\\歌曲\\wrong.txt", std::nullopt},
        {"before a longer disc's", &kHardUsage, X, H, H + "\\歌曲\\遊.文件夹", "folder"},
        {"last record with CR LF", &kHardUsage, X, H, H + "\\歌曲\\after.txt", "after it"},
    };
    // Each case names its own text, marker and disc, so one loop covers both the CD remarks and
    // the hard-disk usage notes.
    for (const Case& c : cases)
        EXPECT_EQ(readNote(*c.text, c.marker, c.disc, c.key), c.expected) << c.what;

    // The text ends before the line break that closes it, whichever break.
    EXPECT_EQ(readNote(N + "d\\a==x\r\n", N, "d", "d\\a"), "x");
    EXPECT_EQ(readNote(N + "d\\a==x\n" + N + "d\\b==y\n", N, "d", "d\\a"), "x");
    EXPECT_EQ(readNote(N + "d\\a==x" + N + "d\\b==y", N, "d", "d\\a"), "x");
    EXPECT_EQ(readNote("", N, "d", "d\\a"), std::nullopt);
}

TEST(NoteLookup, FindsWhatReadNoteFindsForEveryKey) {
    const std::pair<const std::string*, std::pair<std::string, std::string>> files[] = {
        {&kCdNotes, {N, D}},   {&kHardUsage, {X, H}},
        {&kHardUsage, {N, H}}, {&kCdNotes, {N, "[003]"}},  // the name of a shorter disc
        {&kRepeated, {N, D}},
    };
    for (const auto& [text, markerAndDisc] : files) {
        const auto& [marker, disc] = markerAndDisc;
        // Fixed probes (an empty key, the bare disc name, the name with a trailing backslash, and
        // a part of one) sit beside keys drawn from the text itself.
        std::set<std::string> keys = {"", disc, disc + "\\", "Tools", D + "\\E:\\a"};
        // Each '@' starts a candidate key running to the next "==". This includes the '@' inside
        // markers and inside names such as "me@home", so some candidates are odd substrings; they
        // only add more probes.
        for (std::size_t at = text->find('@'); at != std::string::npos;
             at = text->find('@', at + 1)) {
            const std::size_t end = text->find("==", at);
            // With no "==" after this '@', none follows any later '@' either, so the scan can
            // stop.
            if (end == std::string::npos) break;
            // Skips an '@' whose "==" lies within a marker's length of it, where the substring
            // would have a negative length.
            if (end < at + N.size()) continue;
            const std::string key = text->substr(at + N.size(), end - at - N.size());
            // Each key is tried as is, extended by a letter, by "=" or by "==b.txt", and cut by
            // its last character, so near misses are tested against the exact one.
            keys.insert(
                {key, key + "x", key + "=", key.substr(0, key.size() - 1), key + "==b.txt"});
        }
        const NoteLookup lookup(*text, marker, disc);
        // find gives an empty string where readNote gives no value, hence value_or("").
        for (const std::string& key : keys)
            EXPECT_EQ(lookup.find(key), readNote(*text, marker, disc, key).value_or(""))
                << disc << " " << key;
    }
    EXPECT_EQ(NoteLookup(kCdNotes, N, D).find(D + "\\E:\\web\\page.htm"), "the short one");
    EXPECT_TRUE(NoteLookup("", N, D).empty());
}

// The copy is taken before the move, so both the copy and the moved-to lookup must still answer
// after the original has been moved from.
TEST(NoteLookup, CopiesAndMovesKeepTheirRecords) {
    // A text short enough to live inside the string object itself.
    NoteLookup original(N + "d\\a==x", N, "d");
    const NoteLookup copy = original;
    const NoteLookup moved = std::move(original);
    EXPECT_EQ(copy.find("d\\a"), "x");
    EXPECT_EQ(moved.find("d\\a"), "x");
}

TEST(PlanStoreNote, NewReplaceAndRemove) {
    const std::string page = N + D + "\\web\\page.html==L\r\n" + N + D + "\\web\\page.htm==S\r\n";
    const std::string tar = N + D + "\\x.tar.gz==gz\r\n" + N + D + "\\x.tar==t\r\n";
    struct Case {
        const char* what;
        std::string text;
        std::string key;
        std::string note;
        NoteChange::Kind kind;
        std::string after;
    };
    // The page.htm/page.html and x.tar/x.tar.gz pairs make one key a prefix of the other, in both
    // orders. Replacing or removing one must leave the other untouched.
    const Case cases[] = {
        {"replace page.htm after page.html", page, D + "\\web\\page.htm", "new",
         NoteChange::Rewrite,
         N + D + "\\web\\page.html==L\r\n" + N + D + "\\web\\page.htm==new\r\n"},
        {"remove page.htm after page.html", page, D + "\\web\\page.htm", "", NoteChange::Rewrite,
         N + D + "\\web\\page.html==L\r\n"},
        {"replace page.html before page.htm", page, D + "\\web\\page.html", "new",
         NoteChange::Rewrite,
         N + D + "\\web\\page.html==new\r\n" + N + D + "\\web\\page.htm==S\r\n"},
        {"new page.htm beside page.html", N + D + "\\web\\page.html==L\r\n", D + "\\web\\page.htm",
         "S", NoteChange::Append, page},
        {"remove x.tar after x.tar.gz", tar, D + "\\x.tar", "", NoteChange::Rewrite,
         N + D + "\\x.tar.gz==gz\r\n"},
        {"remove x.tar.gz before x.tar", tar, D + "\\x.tar.gz", "", NoteChange::Rewrite,
         N + D + "\\x.tar==t\r\n"},
        {"replace two lines by one", N + D + "\\a==1\r\n2\r\n" + N + D + "\\b==3\r\n", D + "\\a",
         "x", NoteChange::Rewrite, N + D + "\\a==x\r\n" + N + D + "\\b==3\r\n"},
        {"replace one line by two", N + D + "\\a==1\r\n" + N + D + "\\b==3\r\n", D + "\\a",
         "x\r\ny", NoteChange::Rewrite, N + D + "\\a==x\r\ny\r\n" + N + D + "\\b==3\r\n"},
        {"remove a record of two lines",
         N + D + "\\a==1\r\n" + N + D + "\\b==2\r\n3\r\n" + N + D + "\\c==4\r\n", D + "\\b", "",
         NoteChange::Rewrite, N + D + "\\a==1\r\n" + N + D + "\\c==4\r\n"},
        {"replace the last record", N + D + "\\a==1\r\n" + N + D + "\\b==2\r\n", D + "\\b", "22",
         NoteChange::Rewrite, N + D + "\\a==1\r\n" + N + D + "\\b==22\r\n"},
        {"replace the last record, no CR LF", N + D + "\\a==1\r\n" + N + D + "\\b==2", D + "\\b",
         "22", NoteChange::Rewrite, N + D + "\\a==1\r\n" + N + D + "\\b==22\r\n"},
        {"remove before a last record without CR LF", N + D + "\\a==1\r\n" + N + D + "\\b==2",
         D + "\\a", "", NoteChange::Rewrite, N + D + "\\b==2\r\n"},
        {"remove the only record", N + D + "\\a==1\r\n", D + "\\a", "", NoteChange::Rewrite,
         "\r\n"},
        {"remove the only record after the empty line", "\r\n" + N + D + "\\a==1\r\n", D + "\\a",
         "", NoteChange::Rewrite, "\r\n"},
        {"new record after the empty line", "\r\n", D + "\\a", "1", NoteChange::Append,
         "\r\n" + N + D + "\\a==1\r\n"},
        {"new record after a line without CR LF", N + D + "\\a==1", D + "\\b", "2",
         NoteChange::Append, N + D + "\\a==1\r\n" + N + D + "\\b==2\r\n"},
        {"new record in a new file", "", D + "\\a", "1", NoteChange::Append, N + D + "\\a==1\r\n"},
        {"blanks are stored", N + D + "\\a==1\r\n", D + "\\a", "  ", NoteChange::Rewrite,
         N + D + "\\a==  \r\n"},
        {"empty text, no record", N + D + "\\a==1\r\n", D + "\\b", "", NoteChange::Nothing,
         N + D + "\\a==1\r\n"},
        {"empty text, a longer key's record", N + D + "\\a.txt.bak==1\r\n", D + "\\a.txt", "",
         NoteChange::Nothing, N + D + "\\a.txt.bak==1\r\n"},
        {"key holding ==", N + D + "\\a==b.txt==1\r\n" + N + D + "\\a==2\r\n", D + "\\a==b.txt",
         "x", NoteChange::Rewrite, N + D + "\\a==b.txt==x\r\n" + N + D + "\\a==2\r\n"},
        {"remove a GBK key", N + D + "\\誠遊==1\r\n" + N + D + "\\許==2\r\n", D + "\\誠遊", "",
         NoteChange::Rewrite, N + D + "\\許==2\r\n"},
        {"a row of several records takes the text at its first",
         N + D + "\\a==1\r\n" + N + D + "\\b==2\r\n" + N + D + "\\a==3\r\n" + N + D + "\\a==4",
         D + "\\a", "x", NoteChange::Rewrite, N + D + "\\a==x\r\n" + N + D + "\\b==2\r\n"},
        {"a row of several records is removed whole",
         N + D + "\\a==1\r\n" + N + D + "\\a==3\r\n" + N + D + "\\b==2\r\n" + N + D + "\\a==4",
         D + "\\a", "", NoteChange::Rewrite, N + D + "\\b==2\r\n"},
    };
    // Each case is checked three ways: the kind of change, the full text after it, and a read-back
    // through readNote. An empty note means removal, so reading back must find nothing.
    for (const Case& c : cases) {
        const NoteChange change = planStoreNote(c.text, N, D, c.key, c.note);
        EXPECT_EQ(change.kind, c.kind) << c.what;
        const std::string after = noteTextAfter(c.text, change);
        EXPECT_EQ(after, c.after) << c.what;
        const auto back = readNote(after, N, D, c.key);
        if (c.note.empty()) {
            EXPECT_EQ(back, std::nullopt) << c.what;
        } else {
            EXPECT_EQ(back, c.note) << c.what;
        }
    }
}

// A text would cut a record only if it holds this marker followed by this disc's name. Another
// disc after the marker, the other marker, or "==" and breaks alone do not.
TEST(NoteText, TheMarkerAndTheDiscNameCutARecord) {
    EXPECT_TRUE(noteTextCutsRecord("see " + N + D + "\\x", N, D));
    EXPECT_FALSE(noteTextCutsRecord("see " + N + "other", N, D));
    EXPECT_FALSE(noteTextCutsRecord("see " + X + D, N, D));
    EXPECT_FALSE(noteTextCutsRecord("== two\r\nlines", N, D));
}

class StoreNoteTest : public files_test::FilesTest {
  protected:
    // The folder is created up front because the tests expect StoreNote to create only the file,
    // never its folder.
    StoreNoteTest() { std::filesystem::create_directories(native()); }
    // native() names, under c(), the same folders as the path the program is given, so the bytes
    // StoreNote writes can be read back directly.
    std::string native() const { return c() + "/zelbrin/guangpan"; }
    std::string nativeFile() const { return native() + "/Tools.note"; }
    static constexpr const char* path = "C:\\zelbrin\\guangpan\\Tools.note";
    std::string onDisk() const { return files_test::readBytes(nativeFile()); }
};

TEST_F(StoreNoteTest, TheWorkedExample) {
    const std::string readme = "Tools\\E:\\docs\\Readme.txt";
    const std::string docs = "Tools\\E:\\docs.文件夹";
    const std::string line1 = N + readme;
    const std::string line2 = N + docs + "==Manuals\r\n";
    struct Step {
        std::string key;
        std::string note;
        std::string after;
    };
    // The steps add readme, add docs after it, replace readme by two lines, and remove docs.
    // Removing readme then leaves a file of one CR LF, not an empty one, and adding docs again
    // appends after that empty line.
    const Step steps[] = {
        {readme, "Install notes", line1 + "==Install notes\r\n"},
        {docs, "Manuals", line1 + "==Install notes\r\n" + line2},
        {readme, "See also\r\nsetup.txt", line1 + "==See also\r\nsetup.txt\r\n" + line2},
        {docs, "", line1 + "==See also\r\nsetup.txt\r\n"},
        {readme, "", "\r\n"},
        {docs, "Manuals", "\r\n" + line2},
    };
    for (const Step& s : steps) {
        // StoreNote returns the new text, and the file must hold exactly that text encoded in code
        // page 936.
        EXPECT_EQ(StoreNote(path, N, "Tools", s.key, s.note), s.after) << s.key << " " << s.note;
        EXPECT_EQ(onDisk(), platform::text::toCp936(s.after)) << s.key << " " << s.note;
    }
}

TEST_F(StoreNoteTest, AMissingFileIsCreatedByTheFirstTextOnly) {
    // Storing an empty text where there is no file changes nothing and creates no file.
    EXPECT_EQ(StoreNote(path, N, "Tools", "Tools\\E:\\a.txt", ""), "");
    EXPECT_FALSE(std::filesystem::exists(nativeFile()));

    const std::string key = "Tools\\E:\\誠\\遊.txt";
    EXPECT_EQ(StoreNote(path, N, "Tools", key, "許"), N + key + "==許\r\n");
    EXPECT_EQ(onDisk(), platform::text::toCp936(N + key + "==許\r\n"));
}

TEST_F(StoreNoteTest, AFileOnDiskIsReadInItsCodePage) {
    const std::string before = N + "Tools\\E:\\誠.txt==旧\r\n" + N + "Tools\\E:\\遊.txt==b\r\n";
    // The file is written in CP936 before the store. Only the 誠.txt record may change, which shows
    // StoreNote decoded the bytes rather than reading them as UTF-8.
    files_test::writeBytes(nativeFile(), platform::text::toCp936(before));
    StoreNote(path, N, "Tools", "Tools\\E:\\誠.txt", "新的");
    EXPECT_EQ(onDisk(), platform::text::toCp936(N + "Tools\\E:\\誠.txt==新的\r\n" + N +
                                                "Tools\\E:\\遊.txt==b\r\n"));
}

TEST_F(StoreNoteTest, AFileThatCannotBeReadIsNeverWritten) {
    for (testsupport::Unreadable kind : testsupport::unreadableKinds()) {
        // Both a new text and an empty one are tried, so a removal is refused too when the file
        // cannot be read.
        for (const char* note : {"new", ""}) {
            std::filesystem::remove_all(nativeFile());
            testsupport::UnreadableFile bad(nativeFile(), kind);
            // Each kind of unreadable file must raise an error and leave the file's bytes
            // untouched.
            EXPECT_NE(
                files_test::errorOf([&] { StoreNote(path, N, "Tools", "Tools\\E:\\a.txt", note); }),
                0)
                << testsupport::kindName(kind) << " '" << note << "'";
            EXPECT_TRUE(bad.unchanged()) << testsupport::kindName(kind) << " '" << note << "'";
        }
    }
}

// Every record of a disc's files in one text, each row once with every
// different text of its records, in the order they rank: the file ranked
// first, then within a file the key spelt as the disc's name.
TEST(GatheredNotes, EachRowOnceWithEveryTextInRankOrder) {
    const std::string m = "@##note##@";
    const auto rec = [&](std::string_view disc, std::string_view row, std::string_view text) {
        return m + std::string(disc) + "\\E:\\" + std::string(row) + "==" + std::string(text) +
               "\r\n";
    };
    // Turns each "ABC\" into "abc\", so the second text of a KeyedNoteText spells every key with
    // the disc's own name. The search resumes at the same place, since the replaced "abc\" no
    // longer matches.
    const auto keyed = [](std::string text) {
        for (std::size_t at = text.find("ABC\\"); at != std::string::npos;
             at = text.find("ABC\\", at))
            text.replace(at, 3, "abc");
        return text;
    };
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string gathered;
    };
    // Within one file a record under the exact disc name ranks before one spelt otherwise, and a
    // merged row stays where its first record stood. Across files the earlier file's texts come
    // first.
    const Case cases[] = {
        {"two files, rows of their own",
         {rec("abc", "a", "1"), rec("ABC", "b", "2")},
         rec("abc", "a", "1") + rec("abc", "b", "2")},
        {"one row in both: the first file's text first",
         {rec("abc", "a", "1"), rec("ABC", "a", "2")},
         rec("abc", "a", "1；2")},
        {"one row under both keys: the disc's name's first, where the first stood",
         {rec("ABC", "a", "old") + rec("abc", "b", "2") + rec("abc", "a", "new")},
         rec("abc", "a", "new；old") + rec("abc", "b", "2")},
        {"one row twice under one key, then in the next file",
         {rec("abc", "a", "1") + rec("abc", "a", "2"), rec("ABC", "a", "3")},
         rec("abc", "a", "1；2；3")},
        {"identical texts show once",
         {rec("abc", "a", "same") + rec("ABC", "a", "same"), rec("ABC", "a", "same")},
         rec("abc", "a", "same")},
        {"a text already shown in a joined one adds nothing",
         {rec("abc", "a", "1；2"), rec("ABC", "a", "2") + rec("ABC", "b", "x")},
         rec("abc", "a", "1；2") + rec("abc", "b", "x")},
        {"a text of several lines, an empty line before the records",
         {"\r\n" + rec("abc", "a", "x\r\ny"), rec("ABC", "c", "3")},
         rec("abc", "a", "x\r\ny") + rec("abc", "c", "3")},
        {"no records", {"\r\n", ""}, ""},
    };
    for (const Case& c : cases) {
        std::vector<KeyedNoteText> texts;
        for (const std::string& f : c.files) texts.push_back({f, keyed(f)});
        EXPECT_EQ(gatheredNotes(texts, m, "abc"), c.gathered) << c.what;
        // Whatever the input, the gathered text holds each key once; the check below shows
        // hasRepeatedKey does catch a key given twice.
        EXPECT_FALSE(hasRepeatedKey(c.gathered, m, "abc")) << c.what;
    }
    EXPECT_TRUE(hasRepeatedKey(rec("abc", "a", "1") + rec("abc", "a", "2"), m, "abc"));
}

}  // namespace
}  // namespace catalogue
