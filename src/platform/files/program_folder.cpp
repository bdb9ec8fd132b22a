#include "platform/files/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>

#include "platform/error.h"
#include "platform/files/drive_table.h"
#include "platform/files/files_internal.h"
#include "platform/files/listing.h"
#include "platform/files/paths.h"
#include "platform/files/system_probe.h"
#include "platform/files/text_file.h"
#include "platform/text/digest.h"
#include "platform/text/text.h"

namespace platform::files {

namespace {

// mkdir -p; false when a level cannot be made.
bool makeFolders(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::string parent = detail::nativeParent(folder);
    if (parent != folder && !makeFolders(parent)) return false;
    return ::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

// The record of the resources the program placed in the data folder: a
// line per file, the digest of the bytes written, a space and the file's
// path below the folder. What it holds is what the user has not changed.
constexpr std::string_view PlacedRecordName = ".zelbrin-placed";

// The texts of the resources as releases that kept no record placed them:
// a copy that holds one of them is the program's, not changed by the user.
constexpr std::pair<std::string_view, std::string_view> TextsPlacedWithoutRecord[] = {
    {"help\\zelbrinhelp.htm", "935a6b5251649c83"},
    {"help\\zelbrinhelp.htm", "66d81213e6e75ce1"},
    {"help\\zelbrinhelp.htm", "bcef8c7a27b6c7b1"},
    {"help\\zelbrinhelp.htm", "fc720413e1a1ce6c"},
    {"help\\zelbrinhelp.htm", "7bb69ee58e2e4e7e"},
    {"help\\zelbrinhelp.htm", "06954209b6ccbecc"},
    {"help\\zelbrinhelp.htm", "2141509877cc3573"},
    {"help\\zelbrinhelp.htm", "e211c9f835be8651"},
    {"readme.htm", "c2cdaad537549e65"},
    {"readme.htm", "d4279ad1b032f40f"},
    {"webmodel\\modeltext\\default_C.htm", "dc603b1bb206f96c"},
    {"webmodel\\modeltext\\default_C.htm", "f4685b63e79ce1ce"},
    {"webmodel\\treeviewimage\\zelbrinindex1.html", "c6568a56f650db08"},
    {"webmodel\\treeviewimage\\zelbrinindex1.html", "85fae8b093060213"},
    {"webmodel\\treeviewimage\\zelbrinindex1.html", "df57f4de75cf3282"},
};

bool placedWithoutRecord(std::string_view relative, std::string_view digest) {
    for (const auto& [name, text] : TextsPlacedWithoutRecord)
        if (name == relative && text == digest) return true;
    return false;
}

// The resources placed into the data folder, each through the confined
// layer and the committed-write path.
class Placing {
  public:
    Placing(const std::string& resources, const std::string& data)
        : resources_(resources),
          data_(data),
          source_(ConfinedRoot::openNative(resources)),
          target_(ConfinedRoot::openNative(data)) {
        try {
            for (const std::string& line :
                 text::splitLines(readRegularFile(detail::nativeJoin(data, PlacedRecordName)))) {
                const std::size_t space = line.find(' ');
                if (space != std::string::npos)
                    record_[line.substr(space + 1)] = line.substr(0, space);
            }
        } catch (const Error&) {
            // No record yet: the copies are judged by the earlier texts.
        }
    }

    // Places the files of a folder of the resources ("" for their root).
    void folder(const std::string& relative, const std::string& nativeRelative) {
        const std::string from = detail::nativeJoin(resources_, nativeRelative);
        for (const auto& e : listNativeFolder(from)) {
            const std::string name = e.nativeName.empty() ? e.name : e.nativeName;
            const std::string rel = relative.empty() ? e.name : relative + "\\" + e.name;
            const std::string nativeRel =
                nativeRelative.empty() ? name : nativeRelative + "/" + name;
            try {
                if (e.isFolder()) {
                    target_.createFolders(rel);
                    folder(rel, nativeRel);
                } else {
                    file(rel, nativeRel);
                }
            } catch (const Error&) {
                // A resource that cannot be placed is left out; the others still are.
            }
        }
    }

    // Writes the record when it changed (what it misses is judged again at
    // the next start).
    void keepRecord() {
        if (!recordChanged_) return;
        std::string lines;
        for (const auto& [relative, digest] : record_) lines += digest + " " + relative + "\n";
        try {
            target_.write(PlacedRecordName, lines);
        } catch (const Error&) {
            // Written at the next start, which finds it differing again.
        }
    }

    int written() const { return written_; }

  private:
    // A missing copy is placed. A copy the program placed (its bytes those
    // the record or an earlier release wrote) is brought up to the shipped
    // bytes. Anything else is the user's and stays as it is. The copies
    // belong to the user, who may change them: they are made writable.
    void file(const std::string& relative, const std::string& nativeRelative) {
        const std::string shipped =
            text::digest(readRegularFile(detail::nativeJoin(resources_, nativeRelative)));
        const auto there = target_.statusExactly(relative, Follow::No);
        if (there) {
            if (there->isFolder || there->isLink) return;
            const std::string copy =
                text::digest(readRegularFile(detail::nativeJoin(data_, nativeRelative)));
            if (copy != shipped) {
                const auto placed = record_.find(relative);
                const bool programs = placed != record_.end() ? placed->second == copy
                                                              : placedWithoutRecord(relative, copy);
                if (!programs) return;
                target_.copyInto(relative, source_, relative, OnExisting::Replace,
                                 ReadOnlyToo::Yes);
                ++written_;
            }
        } else {
            target_.copyInto(relative, source_, relative, OnExisting::Refuse, ReadOnlyToo::Yes);
            ++written_;
        }
        std::string& recorded = record_[relative];
        if (recorded != shipped) {
            recorded = shipped;
            recordChanged_ = true;
        }
    }

    std::string resources_;
    std::string data_;
    ConfinedRoot source_;
    ConfinedRoot target_;
    std::map<std::string, std::string> record_;
    bool recordChanged_ = false;
    int written_ = 0;
};

}  // namespace

std::string portableFolder() { return envFolder("ZELBRIN_HOME"); }

std::string dataFolder() {
    if (auto home = portableFolder(); !home.empty()) return home;
    auto xdg = envFolder("XDG_DATA_HOME");
    return (xdg.empty() ? homeFolder() + "/.local/share" : xdg) + "/zelbrin";
}

std::string configFolder() {
    if (auto home = portableFolder(); !home.empty()) return home;
    return xdgConfigHome() + "/zelbrin";
}

std::string ProgramFolder() {
    const std::string data = dataFolder();
    try {
        return toWindows(data);
    } catch (const Error&) {
        DriveTable& table = DriveTable::current();
        for (char letter = 'Y'; letter >= 'D'; --letter) {
            std::string name{letter, ':'};
            if (table.find(name)) continue;
            table.set({.name = name, .folder = data});
            return toWindows(data);
        }
        throw;
    }
}

std::string resourcesFolder() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "resources";
    return detail::nativeJoin(detail::nativeParent(std::string(buf, static_cast<std::size_t>(n))),
                              "resources");
}

int installResources(const std::string& resources, const std::string& data) {
    struct stat st {};
    if (::stat(resources.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    if (!makeFolders(data)) return 0;
    try {
        Placing placing(resources, data);
        placing.folder("", "");
        placing.keepRecord();
        return placing.written();
    } catch (const Error&) {
        // A folder that cannot be opened: nothing is placed.
        return 0;
    }
}

void prepareProgramFolder() {
    makeFolders(dataFolder());
    makeFolders(configFolder());
    installResources(resourcesFolder(), dataFolder());
}

std::string indexFolderPath(std::string_view programFolder) {
    std::string path(programFolder);
    path += '\\';
    path += IndexFolderName;
    return path;
}

ConfinedRoot openIndexFolder(std::string_view programFolder) {
    return ConfinedRoot::open(indexFolderPath(programFolder));
}

ConfinedRoot openProgramFolder(std::string_view programFolder) {
    return ConfinedRoot::open(programFolder);
}

}  // namespace platform::files
