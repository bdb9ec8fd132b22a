// The program's own folder (`ProgramFolder`) and its configuration folder.
//
// With the environment variable ZELBRIN_HOME set, both are that folder: a
// portable install, and how tests isolate themselves. Otherwise the data live
// in $XDG_DATA_HOME/zelbrin (~/.local/share/zelbrin) and the configuration
// (drives.ini, the registry and settings stores) in $XDG_CONFIG_HOME/zelbrin
// (~/.config/zelbrin).
#pragma once

#include <string>
#include <string_view>

#include "platform/files/confined.h"

namespace platform::files {

// The native data folder.
std::string dataFolder();
// The portable folder ZELBRIN_HOME names, as the data folder takes it
// (absolute, no final "/"); "" when the data folder is not chosen that way.
std::string portableFolder();
// The native configuration folder.
std::string configFolder();

// The data folder in Windows form, as the program uses it ("C:\.local\share\zelbrin";
// no final "\"). When no drive of the table holds the folder, a free letter
// (from "Y:" down) is added to the current table for it.
std::string ProgramFolder();

// The read-only resources installed beside the executable: the folder
// "resources" next to it.
std::string resourcesFolder();

// Places every file and folder of the resources into the data folder: a
// missing file is copied; a copy the program placed and the user has not
// changed is brought up to the resource when they differ (the program's own
// pages follow the program); a copy the user changed, or a folder or link in
// a file's place, is never written. What the program placed is known by the
// record ".zelbrin-placed" in the data folder (each file's path with the
// digest of the bytes written) and, for a folder of a release that kept no
// record, by the texts those releases shipped. Every write goes through the
// confined layer and the committed-write path. Returns the number of files
// written.
int installResources(const std::string& resources, const std::string& data);

// Creates the data and configuration folders when missing and installs the
// resources from beside the executable.
void prepareProgramFolder();

// ---- the stored files' folders inside the program folder ----

// The folder of the index files and the disc's other own files, and of the
// record of work that spans several files.
inline constexpr std::string_view IndexFolderName = "guangpan";
// programFolder + "\guangpan".
std::string indexFolderPath(std::string_view programFolder);
// "guangpan" as the root every change to a disc's own files goes through
// (76 when it is missing).
ConfinedRoot openIndexFolder(std::string_view programFolder);
// The program folder as the root of changes to its own files (the
// catalogue, the mirror disc list, settings).
ConfinedRoot openProgramFolder(std::string_view programFolder);

}  // namespace platform::files
