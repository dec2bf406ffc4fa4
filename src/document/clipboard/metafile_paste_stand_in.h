#pragma once
// The paste of an enhanced metafile until the metafile reader is wired in (docs/stand-ins.md):
// the picture the clipboard offers beside it is pasted instead.

// Same results as PasteClipDib.
int PasteEnhMetafile(bool own, int& msg);
