/*
 * Tests the path helpers for a disc's files: which relative names count as plain, how an index's
 * first line gives the catalogued base and folder, how a name below the disc node is joined onto
 * that folder, and how the scanned folder follows from a parent and a name.
 */
#include "catalogue/disc_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalogue {
namespace {

TEST(DiscFilePlaces, OnlyPlainNamesPass) {
    struct Case {
        const char* path;
        bool plain;
    };
    for (const Case& c : std::vector<Case>{
             {"docs\\a.txt", true},
             {"a..b\\.profile", true},
             {"新建文件夹\\b.txt", true},
             {"", false},
             {"docs\\\\a.txt", false},
             {"docs\\a.txt\\", false},
             {"docs\\.\\a.txt", false},
             {"..\\a.txt", false},
             {"docs\\..", false},
             // The drive table reads "/" as "\".
             {"x/../../a.txt", false},
             {"docs/", false},
         }) {
        // Only whole names of "." or ".." are refused, so "a..b" passes; doubled or trailing
        // separators make an empty name and fail.
        EXPECT_EQ(plainNames(c.path), c.plain) << c.path;
    }
}

TEST(DiscFilePlaces, TheCataloguedFolderComesFromTheIndexsFirstLine) {
    struct Case {
        const char* firstLine;
        const char* base;
        const char* folder;
    };
    // With a base, the folder is the base plus the first name after it; with an empty base, as on
    // a drive root, the drive itself, e.g. "D:\\".
    for (const Case& c : std::vector<Case>{
             {"C:\\music\\pop\\|live", "C:\\music\\", "C:\\music\\pop"},
             {"C:\\music\\pop\\top.mp3[100]($)", "C:\\music\\", "C:\\music\\pop"},
             {"C:\\music\\pop\\a.mp3[5]{D:\\zelbrin\\x\\y\\a.mp3}", "C:\\music\\",
              "C:\\music\\pop"},
             {"D:\\|sub", "", "D:\\"},
             {"D:\\a.txt[5]", "", "D:\\"},
         }) {
        const HardDiscFolder disc = hardDiscFolder(c.firstLine);
        EXPECT_EQ(disc.base, c.base) << c.firstLine;
        EXPECT_EQ(disc.folder, c.folder) << c.firstLine;
    }
}

TEST(DiscFilePlaces, AHardDiskPlaceStaysInItsCataloguedFolder) {
    const HardDiscFolder pop{"C:\\music\\", "C:\\music\\pop"};
    // From the names below the disc node (a note path, a tree path).
    const DiscFilePlace place = hardDiscFilePlace(pop, "pop\\live\\a.mp3");
    EXPECT_EQ(place.path, "C:\\music\\pop\\live\\a.mp3");
    EXPECT_EQ(place.root, "C:\\music\\pop");
    EXPECT_TRUE(place.plain);
    // A ".." step fails even when the joined path could land back inside; an empty folder gives no
    // plain place.
    EXPECT_FALSE(hardDiscFilePlace(pop, "pop\\..\\secret.mp3").plain);
    EXPECT_FALSE(hardDiscFilePlace(HardDiscFolder{}, "pop\\a.mp3").plain);
}

TEST(DiscFilePlaces, TheScannedFolderIsTheFirstNameBelowItsParent) {
    EXPECT_EQ(scannedFolder("C:\\music\\", "pop\\live"), "C:\\music\\pop");
    EXPECT_EQ(scannedFolder("C:\\music\\", "pop"), "C:\\music\\pop");
    // With no base, only the drive is kept and given its "\\".
    EXPECT_EQ(scannedFolder("", "D:\\sub"), "D:\\");
    EXPECT_EQ(scannedFolder("", "D:"), "D:\\");
}

}  // namespace
}  // namespace catalogue
