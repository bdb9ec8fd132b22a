/*
 * Checks where the program keeps its data and configuration and how installResources places
 * shipped resources into the data folder. ScopedEnv sets or unsets environment variables for one
 * test and restores them when it ends, so dataFolder, configFolder and ProgramFolder read a known
 * environment. ProgramFolder gives the data folder as a Windows path, with folders under c() shown
 * under drive C. The resource tests copy from a resource folder into a data folder and count the
 * files written. A copy is refreshed only while the user has not changed it.
 */
#include "platform/files/program_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "files_fixture.h"

namespace {

using namespace platform::files;
using files_test::FilesTest;
using files_test::readBytes;
using files_test::writeBytes;
namespace fs = std::filesystem;

// Sets environment variables for the lifetime of the object.
class ScopedEnv {
  public:
    // Records each variable's earlier value, or its absence, before changing it; a null value
    // unsets the variable.
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (const auto& [name, value] : vars) {
            const char* old = ::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    // Puts back each recorded variable: an earlier text is set again, and a variable that had none
    // is unset.
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    // Each variable's name with its value before the change; nullopt means it was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FilesTest, ZelbrinHomeHoldsDataAndConfiguration) {
    const std::string home = c() + "/portable";
    // ZELBRIN_HOME serves as both folders, and c() + "/portable" shows as C:\portable.
    ScopedEnv env{{"ZELBRIN_HOME", home.c_str()}};
    EXPECT_EQ(dataFolder(), home);
    EXPECT_EQ(configFolder(), home);
    EXPECT_EQ(ProgramFolder(), "C:\\portable");
}

TEST_F(FilesTest, WithoutZelbrinHomeTheXdgFoldersAreUsed) {
    // With XDG_DATA_HOME unset, the data folder falls back to HOME + "/.local/share/zelbrin"; a
    // set XDG_CONFIG_HOME gives that folder + "/zelbrin".
    ScopedEnv env{{"ZELBRIN_HOME", nullptr},
                  {"HOME", c().c_str()},
                  {"XDG_DATA_HOME", nullptr},
                  {"XDG_CONFIG_HOME", "/etc/xdg-test"}};
    EXPECT_EQ(dataFolder(), c() + "/.local/share/zelbrin");
    EXPECT_EQ(configFolder(), "/etc/xdg-test/zelbrin");
    EXPECT_EQ(ProgramFolder(), "C:\\.local\\share\\zelbrin");
}

TEST_F(FilesTest, AProgramFolderOutsideEveryDriveGetsALetter) {
    // With Z: removed from the drive table, a folder outside every drive is given Y:\, and a
    // second call answers with the same letter.
    table().remove("Z:");
    ScopedEnv env{{"ZELBRIN_HOME", "/opt/zelbrin-test"}};
    EXPECT_EQ(ProgramFolder(), "Y:\\");
    EXPECT_EQ(ProgramFolder(), "Y:\\");
}

TEST_F(FilesTest, ResourcesAreCopiedWhenMissingAndMadeWritable) {
    const std::string res = c() + "/res";
    const std::string data = c() + "/data";
    writeBytes(res + "/readme.htm", "shipped readme");
    writeBytes(res + "/webmodel/modeltext/a_A.htm", "template");
    // Installed resources are read-only; the copies are the user's to change.
    fs::permissions(res + "/webmodel/modeltext/a_A.htm",
                    fs::perms::owner_read | fs::perms::group_read);
    // The count is the number of files written, here 2, including the one nested three folders
    // deep.
    EXPECT_EQ(installResources(res, data), 2);
    EXPECT_EQ(readBytes(data + "/readme.htm"), "shipped readme");
    EXPECT_EQ(readBytes(data + "/webmodel/modeltext/a_A.htm"), "template");
    // The copy gains owner_write while the installed resource keeps its read-only mode.
    EXPECT_EQ(fs::status(data + "/webmodel/modeltext/a_A.htm").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fs::status(res + "/webmodel/modeltext/a_A.htm").permissions(),
              fs::perms::owner_read | fs::perms::group_read);
    // Copies already in place are not written again, and a resource folder that does not exist
    // yields 0 rather than an error.
    EXPECT_EQ(installResources(res, data), 0);
    EXPECT_EQ(installResources(c() + "/nothing", data), 0);
}

// A copy in the data folder follows the resource it was placed from while
// the user has not changed it; what the user changed, and whatever stands in
// a file's place, is never written.
TEST_F(FilesTest, PlacedCopiesFollowTheResourcesAndTheUsersStayTheirs) {
    // A readme kept beside this test stands for a text an earlier release shipped; the assert
    // keeps that row from passing on an empty file.
    const std::string earlierReadme =
        readBytes((fs::path(__FILE__).parent_path() / "earlier" / "readme.htm").string());
    ASSERT_FALSE(earlierReadme.empty());
    enum class Before {
        Missing,
        PlacedThenShippedAnew,
        PlacedThenChangedByUser,
        EarlierReleaseText,
        UnknownText,
        Folder,
        Link
    };
    struct Row {
        const char* name;
        Before before;
        bool refreshed;
    };
    // refreshed tells whether the final install overwrites the copy and counts it as 1.
    const Row rows[] = {
        {"missing", Before::Missing, true},
        {"placed, then a new resource", Before::PlacedThenShippedAnew, true},
        {"placed, then changed by the user", Before::PlacedThenChangedByUser, false},
        {"an earlier release's text, no record", Before::EarlierReleaseText, true},
        {"a text the program never shipped, no record", Before::UnknownText, false},
        {"a folder in its place", Before::Folder, false},
        {"a link in its place", Before::Link, false},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // n numbers each row's own resource and data folders, so no row sees another's files.
        const std::string res = c() + "/res" + std::to_string(n);
        const std::string data = c() + "/data" + std::to_string(n++);
        const std::string copy = data + "/readme.htm";
        const std::string shipped = "this release's readme";
        std::string kept;
        switch (r.before) {
            case Before::Missing:
                break;
            case Before::PlacedThenShippedAnew:
            case Before::PlacedThenChangedByUser:
                writeBytes(res + "/readme.htm", "the last release's readme");
                ASSERT_EQ(installResources(res, data), 1);
                if (r.before == Before::PlacedThenChangedByUser)
                    writeBytes(copy, kept = "the user's own readme");
                break;
            case Before::EarlierReleaseText:
                writeBytes(copy, earlierReadme);
                break;
            case Before::UnknownText:
                // One paragraph added to the earlier text makes it a text never shipped, so it
                // stays.
                writeBytes(copy, kept = earlierReadme + "<p>mine</p>");
                break;
            case Before::Folder:
                fs::create_directories(copy);
                break;
            case Before::Link:
                writeBytes(c() + "/elsewhere.htm", kept = "a file elsewhere");
                fs::create_directories(data);
                // The copy's place holds a link to a file outside the data folder; it must stay a
                // link, and its target must keep its text.
                fs::create_symlink(c() + "/elsewhere.htm", copy);
                break;
        }
        writeBytes(res + "/readme.htm", shipped);
        EXPECT_EQ(installResources(res, data), r.refreshed ? 1 : 0);
        if (r.refreshed) {
            EXPECT_EQ(readBytes(copy), shipped);
        } else if (r.before == Before::Folder) {
            EXPECT_TRUE(fs::is_directory(copy));
        } else {
            EXPECT_EQ(readBytes(copy), kept);
            EXPECT_EQ(fs::is_symlink(copy), r.before == Before::Link);
        }
        // Nothing changes at the next start; a copy refreshed once is
        // refreshed again by a later release.
        EXPECT_EQ(installResources(res, data), 0);
        writeBytes(res + "/readme.htm", "a later release's readme");
        // Only a copy that was refreshed follows the next release too; a kept one is still left
        // alone.
        EXPECT_EQ(installResources(res, data), r.refreshed ? 1 : 0);
        EXPECT_EQ(fs::is_regular_file(copy) && readBytes(copy) == "a later release's readme",
                  r.refreshed);
    }
}

}  // namespace
