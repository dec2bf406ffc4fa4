#pragma once
// Paste of the drawing another program offers as an enhanced metafile: its bytes from the
// clipboard, pasted through the commands the own vector copy uses; a metafile without any
// drawing hands over to the picture offered beside it.

// Same results as PasteClipDib, whose own-copy flag it passes on.
int PasteClipMetafile(bool own, int& msg);
