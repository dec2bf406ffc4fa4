/*
 * Passes own and msg through unchanged, so PasteClipDib alone decides the result.
 */
#include "document/clipboard/metafile_paste_stand_in.h"

#include "document/clipboard/paste_clipboard.h"

int PasteEnhMetafile(bool own, int& msg) { return PasteClipDib(own, msg); }
