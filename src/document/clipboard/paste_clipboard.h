#pragma once
// Paste of the engraving mode: the program's own vector copy, else a pasted metafile's
// drawing, else a picture becomes a new layer of a layout or a new document.

// The Paste command; 1 on success. Failures show their message; a cancel shows nothing.
int PasteFromClipboard();

// Pastes the clipboard's 8-bit grey picture: into a layout as a new layer under a name the
// user confirms (at the old place when it is the program's own copy, own set), else as a new
// document. 1 done; 0 with msg: -1 cancelled, 0 shown already, or the message id (841, 842,
// 806, 807, 357, 808, 402).
int PasteClipDib(bool own, int& msg);
