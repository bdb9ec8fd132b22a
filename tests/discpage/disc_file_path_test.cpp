/*
 * Checks the path helpers that the disc page builds on. indexLinePath cuts an index line down to
 * the file or folder it names. notedFilePath turns a remark's path back into the noted file's
 * path. The place helpers set a scanned path under a CD drive or a catalogued hard-disk folder,
 * and flag it plain only when it stays there.
 */
#include "discpage/disc_file_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace discpage {
namespace {

TEST(DiscFilePath, AnIndexLineNamesItsFileOrFolder) {
    EXPECT_EQ(indexLinePath("E:\\docs\\a.txt[10]($)($){C:\\copies\\docs\\a.txt}"),
              "E:\\docs\\a.txt");
    // A name holding brackets keeps them: the line is read from the right.
    EXPECT_EQ(indexLinePath("E:\\docs\\a[1].txt[5]($)"), "E:\\docs\\a[1].txt");
    // The bar before a folder name and its trailing "@" marks are dropped.
    EXPECT_EQ(indexLinePath("E:\\docs\\|img@@"), "E:\\docs\\img");
    // A "[" with no closing bracket still ends the name.
    EXPECT_EQ(indexLinePath("E:\\docs\\odd[x"), "E:\\docs\\odd");
    EXPECT_EQ(indexLinePath("E:\\docs\\odd"), "E:\\docs\\odd");
}

TEST(DiscFilePath, ANotePathNamesTheNotedFile) {
    EXPECT_EQ(notedFilePath("E:\\docs\\Readme.txt"), "E:\\docs\\Readme.txt");
    // ".No扩展名" is removed only where it ends the name; in the middle, as on the next line, it
    // stays.
    EXPECT_EQ(notedFilePath("E:\\docs\\README.No扩展名"), "E:\\docs\\README");
    EXPECT_EQ(notedFilePath("E:\\docs\\a.No扩展名.txt"), "E:\\docs\\a.No扩展名.txt");
    EXPECT_EQ(notedFilePath("E:\\新建文件夹\\b.txt"), "E:\\新建文件夹\\b.txt");
    // A name ending ".文件夹" gives no file at all, while the same word with no dot before it is
    // kept.
    EXPECT_EQ(notedFilePath("E:\\docs\\img.文件夹"), std::nullopt);
    EXPECT_EQ(notedFilePath("E:\\docs\\新建文件夹"), "E:\\docs\\新建文件夹");
}

TEST(DiscFilePath, ACdPathIsReRootedOnTheCdDrive) {
    struct Case {
        const char* scanPath;
        const char* path;
        bool plain;
    };
    // The drive letter is swapped for the CD root whatever its letter or case; a ".." step or a
    // bare drive still gets a path, but not a plain one.
    for (const Case& c : std::vector<Case>{
             {"E:\\docs\\a.txt", "F:\\docs\\a.txt", true},
             {"G:\\setup.exe", "F:\\setup.exe", true},
             {"e:\\docs\\readme.txt", "F:\\docs\\readme.txt", true},
             {"E:\\docs\\..\\setup.exe", "F:\\docs\\..\\setup.exe", false},
             {"E:\\", "F:\\", false},
             {"E:", "F:\\", false},
         }) {
        const catalogue::DiscFilePlace place = catalogue::cdScanPathPlace("F:\\", c.scanPath);
        EXPECT_EQ(place.path, c.path) << c.scanPath;
        EXPECT_EQ(place.root, "F:\\") << c.scanPath;
        EXPECT_EQ(place.plain, c.plain) << c.scanPath;
    }
}

TEST(DiscFilePath, AHardDiskPathStaysInItsCataloguedFolder) {
    const catalogue::HardDiscFolder pop{"C:\\music\\", "C:\\music\\pop"};
    // From a path as scanned: the path itself, letter case as listed.
    catalogue::DiscFilePlace place =
        catalogue::hardDiscScanPathPlace(pop, "c:\\MUSIC\\pop\\live\\a.mp3");
    EXPECT_EQ(place.path, "c:\\MUSIC\\pop\\live\\a.mp3");
    EXPECT_EQ(place.root, "C:\\music\\pop");
    EXPECT_TRUE(place.plain);
    // Another drive, or a ".." that climbs out of the folder, is not plain.
    EXPECT_FALSE(catalogue::hardDiscScanPathPlace(pop, "D:\\other\\a.mp3").plain);
    EXPECT_FALSE(catalogue::hardDiscScanPathPlace(pop, "C:\\music\\pop\\..\\x.mp3").plain);

    // A whole drive.
    place = catalogue::hardDiscScanPathPlace({"", "D:\\"}, "D:\\sub\\a.txt");
    // With an empty first field and a whole drive as root, every path on that drive is plain.
    EXPECT_EQ(place.path, "D:\\sub\\a.txt");
    EXPECT_EQ(place.root, "D:\\");
    EXPECT_TRUE(place.plain);
}

}  // namespace
}  // namespace discpage
