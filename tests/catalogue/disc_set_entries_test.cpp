// What a command meets in "guangpan" beside a disc's files, told by the
// entry it concerns: a file of the disc's set that cannot be read when it is
// read, an entry that is no regular file where the disc's index would be,
// and something else in the place of "guangpan" itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/delete_disc_plan.h"
#include "catalogue/disc_files.h"
#include "catalogue_steps.h"
#include "platform/error.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using catalogue_test::Catalogue;
using catalogue_test::Guangpan;
using testsupport::Harness;

const std::string Folder(Harness::ProgramFolder);

// A file of the set read once the map has listed it as a regular file (a
// folder now in its place, as an I/O error would fail the read): the
// refusal a store and a rename say before they ask anything names that
// file, never the one they would write.
TEST(DiscSetEntries, AFileOfTheSetThatCannotBeReadIsToldByItsPath) {
    Harness h;
    h.write(Catalogue, "|盘\r\n#abc#1#&&#\r\n");
    h.makeFolder(Guangpan);
    const fs::path guangpan = h.nativePath(Guangpan);
    for (const char* name : {"ABC.wcd", "abc.note", "ABC.note"})
        std::ofstream(guangpan / name) << "";
    catalogue::DiscOwnFiles own(Folder);
    ASSERT_EQ(own.map().files(*own.map().disc("abc"), ".note"),
              (std::vector<std::string>{"abc.note", "ABC.note"}));
    EXPECT_EQ(catalogue::unreadableNotesRefusal(own, "abc"), std::nullopt);
    fs::remove(guangpan / "ABC.note");
    fs::create_directory(guangpan / "ABC.note");
    EXPECT_EQ(
        catalogue::unreadableNotesRefusal(own, "abc"),
        "不能读取文件: " + std::string(Guangpan) + "\\ABC.note" + "它不是普通文件，而是一个文件夹");
    // Only the kind asked for is read.
    EXPECT_EQ(catalogue::unreadableNotesRefusal(own, "abc", &catalogue::UsageFileKind),
              std::nullopt);
}

// A line whose index file is missing beside a folder spelt like it: the
// index is read nowhere, and the reading says what the folder is, by its
// own path.
TEST(DiscSetEntries, AFolderSpeltLikeTheIndexIsToldAsAFolder) {
    Harness h;
    h.write(Catalogue, "|盘\r\n#abc#1#&&#\r\n");
    h.makeFolder(Guangpan);
    fs::create_directory(fs::path(h.nativePath(Guangpan)) / "ABC.wcd");
    catalogue::OwnIndex index(Folder, "abc");
    try {
        index.text();
        ADD_FAILURE() << "read";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.description(), "它不是普通文件，而是一个文件夹");
    }
    EXPECT_EQ(index.path(), std::string(Guangpan) + "\\ABC.wcd");
}

// A file in the place of "guangpan" is told as a file, not as a path not
// found, and a deletion changes nothing.
TEST(DiscSetEntries, AFileInThePlaceOfTheIndexFolderIsToldAsAFile) {
    Harness h;
    h.write(Catalogue, "|盘\r\n#abc#1#&&#\r\n");
    h.write(Guangpan, "not a folder");
    const recovery::Planned<catalogue::DeleteDiscPlan> planned =
        catalogue::DeleteDiscPlan::make(Folder, "abc");
    EXPECT_FALSE(planned.plan);
    EXPECT_EQ(planned.refusal, "不能读取文件: " + std::string(Guangpan) +
                                   "它不是文件夹，而是一个普通文件\r\n没有删除这张光盘！");
    EXPECT_EQ(h.read(Guangpan), "not a folder");
}

}  // namespace
