#pragma once
// The question a command asks before it runs over a loaded surface-scan profile.

// Commands that would invalidate a loaded surface-scan profile ask first (670) to delete it.
// True when the command may go on: no profile is loaded, or the user agreed and the profile was
// deleted.
bool ConfirmDeleteSurfaceScan();
