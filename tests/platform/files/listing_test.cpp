#include "platform/files/listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "platform/error.h"

namespace {

using namespace platform::files;
using files_test::FilesTest;
using files_test::writeBytes;
namespace fs = std::filesystem;

std::vector<std::string> names(const std::vector<FindEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
}

// Names stored in code page 936 on disk (a disc written by Windows and
// mounted without a character set) list by their decoded names.
TEST_F(FilesTest, NamesInCodePage936ListByTheirDecodedNames) {
    writeBytes(c() + "/g/\xD6\xD0\xCE\xC4.txt", "gbk");  // 中文.txt
    fs::create_directories(c() + "/g/\xB8\xE8");         // 歌
    writeBytes(c() + "/g/plain.txt", "");
    writeBytes(c() + "/g/bad\xff.txt", "");  // neither UTF-8 nor code page 936

    const auto all = findEntries("C:\\g", "*");
    EXPECT_EQ(names(all), (std::vector<std::string>{".", "..", "plain.txt", "中文.txt", "歌"}));
    EXPECT_EQ(all[3].nativeName, "\xD6\xD0\xCE\xC4.txt");
    EXPECT_EQ(all[3].size, 3u);
    EXPECT_TRUE(all[4].isFolder());
    EXPECT_EQ(all[2].nativeName, "");
    EXPECT_EQ(names(findEntries("C:\\g", "中*")), std::vector<std::string>{"中文.txt"});
    EXPECT_EQ(listFiles("C:\\g", "*.txt"), (std::vector<std::string>{"plain.txt", "中文.txt"}));
    // A native listing keeps the native names (for copies made natively).
    EXPECT_EQ(names(listNativeFolder(c() + "/g")),
              (std::vector<std::string>{"plain.txt", "\xB8\xE8", "\xD6\xD0\xCE\xC4.txt"}));
}

// When a decoded name is another entry's own name, the Windows path leads to
// that entry, so the decoded one is left out.
TEST_F(FilesTest, ADecodedNameThatAnotherEntryHasIsLeftOut) {
    writeBytes(c() + "/h/中文.txt", "utf8");
    writeBytes(c() + "/h/\xD6\xD0\xCE\xC4.txt", "gbk");
    const auto all = findEntries("C:\\h\\", "*.txt");
    ASSERT_EQ(names(all), std::vector<std::string>{"中文.txt"});
    EXPECT_EQ(all[0].nativeName, "");
    EXPECT_EQ(all[0].size, 4u);
    EXPECT_EQ(listNativeFolder(c() + "/h").size(), 2u);
}

// The names of every entry, each marked when the file-list box would list it:
// one read of the folder gives what listFiles gives and more.
TEST_F(FilesTest, EntryNamesMarkWhatTheFileListBoxLists) {
    writeBytes(c() + "/g/b.wcd", "");
    writeBytes(c() + "/g/A.wcd", "");
    writeBytes(c() + "/g/.hidden.wcd", "");
    writeBytes(c() + "/g/notes.txt", "");
    fs::create_directories(c() + "/g/folder.wcd");
    fs::create_symlink("b.wcd", c() + "/g/link.wcd");
    fs::create_symlink("missing", c() + "/g/gone.wcd");
    writeBytes(c() + "/g/中文.wcd", "utf8");
    writeBytes(c() + "/g/\xD6\xD0\xCE\xC4.wcd", "gbk");  // 中文.wcd too

    std::vector<std::string> all;
    std::vector<std::string> listed;
    for (const EntryName& entry : listEntryNames("C:\\g", "*.wcd")) {
        all.push_back(entry.name);
        if (entry.listed) listed.push_back(entry.name);
    }
    std::ranges::sort(all);
    EXPECT_EQ(all,
              (std::vector<std::string>{".hidden.wcd", "A.wcd", "b.wcd", "folder.wcd", "gone.wcd",
                                        "link.wcd", "notes.txt", "中文.wcd", "中文.wcd"}));
    std::ranges::sort(listed, fileListsBefore);
    EXPECT_EQ(listed, listFiles("C:\\g", "*.wcd"));
    EXPECT_EQ(listed, (std::vector<std::string>{"A.wcd", "b.wcd", "link.wcd", "中文.wcd"}));
}

// Each entry says what it is when it is no regular file: a link as a link,
// wherever it leads.
TEST_F(FilesTest, EntryNamesSayWhatIsNoRegularFile) {
    writeBytes(c() + "/g/plain.note", "");
    fs::create_directories(c() + "/g/folder.note");
    ASSERT_EQ(::mkfifo((c() + "/g/pipe.note").c_str(), 0600), 0);
    fs::create_symlink("plain.note", c() + "/g/link.note");
    fs::create_symlink("missing", c() + "/g/gone.note");
    std::map<std::string, std::string> what;
    for (const EntryName& entry : listEntryNames("C:\\g", "*.note"))
        what[entry.name] = entry.notFile;
    EXPECT_EQ(what,
              (std::map<std::string, std::string>{{"folder.note", "它不是普通文件，而是一个文件夹"},
                                                  {"gone.note", "它不是普通文件，而是一个链接"},
                                                  {"link.note", "它不是普通文件，而是一个链接"},
                                                  {"pipe.note", "它不是普通文件，而是一个管道"},
                                                  {"plain.note", ""}}));
}

// A missing folder has no entries; one there that cannot be read raises.
TEST_F(FilesTest, EntryNamesOfAFolderThatCannotBeReadRaise) {
    EXPECT_TRUE(listEntryNames("C:\\missing", "*").empty());
    writeBytes(c() + "/file", "");
    // A file in the folder's place is told as what it is.
    try {
        listEntryNames("C:\\file", "*");
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.description(), "它不是文件夹，而是一个普通文件");
    }
    EXPECT_TRUE(listFiles("C:\\file", "*").empty());
}

}  // namespace
