#pragma once
// The data folder: where the program keeps every file it writes for itself. It is found once
// per run and is always an absolute path ending in '/'.

#include <string>

// The data folder followed by the name; finds the folder on first use. GetDataPath("") is the
// folder itself.
std::string GetDataPath(const std::string& name);
// The data folder's path of a working file of the running configuration: the name with the
// version tag and configuration number inserted before its extension ("imgx.kwv" gives
// ".../imgx122a1.kwv").
std::string GetCfgDataPath(const std::string& name);
// Finds the data folder (see FindDataFolderIn) for this user and program; warns once per run
// (warning 893) when the program runs from removable media.
void FindDataFolder();
// The first existing folder "vorblen" in the home folder or in the program's folder; else
// "vorblen" in the home folder (the program's folder without a home), created. Either folder
// may be empty or relative, and is then passed over. Ends in '/'; empty only when both are.
// When the folder had to be made and could not be, makeError gets the reason (an errno
// value); else 0.
std::string FindDataFolderIn(const std::string& home, const std::string& programDir,
                             int* makeError = nullptr);
// Why the data folder could not be made when it was found (an errno value); 0 when it existed
// or was made.
int GetDataFolderMakeError();
// True when the path lies on removable media (under /media/ or /run/media/).
bool IsRemovableMediaPath(const std::string& path);
// Forgets the data folder and the warning, so that a test can find them again.
void ResetDataFolder();
