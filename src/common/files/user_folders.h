#pragma once
// Folders the program offers the user: the one last visited in its file dialogs, the desktop,
// and the program's own path.

#include <string>

// The file dialogs note the folder in which the user last opened or saved a file; empty
// forgets it.
void SetLastVisitedDir(const std::string& dir);
// That folder followed by the name; GetDataPath(name) while none is known.
std::string GetLastVisitedDir(const std::string& name);

// The user's desktop folder (no trailing '/'); empty without a main frame.
std::string GetDesktopDir();
// The desktop folder named by XDG_DESKTOP_DIR in a user-dirs.dirs file, "$HOME" standing for
// home; empty when the file cannot be read or names no usable folder.
std::string ReadXdgDesktopDir(const std::string& dirsFile, const std::string& home);

// The program file's full path; empty when it cannot be read.
std::string GetExePath();
// The user's home folder: $HOME when it is absolute, else the account's home; may be empty.
std::string GetHomeDir();
