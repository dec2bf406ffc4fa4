#pragma once
// Pixel rows in the order of the working files. A BMP may store its rows top-down (a negative
// height); every picture the program combines offset by offset (a picture and its mask) keeps
// them bottom-up, so a working copy taken from such a file is turned round before it is used.

class TImgFile;

// Reverses the rows of an uncompressed BMP stored top-down and makes its height positive, in
// the file itself (a working copy opened for writing), so that each row keeps its place in the
// picture. A file stored bottom-up, or one that is no readable uncompressed BMP (which its
// reader then refuses with its own message), is left as it is. False only when a top-down file
// could not be turned round.
bool StoreRowsBottomUp(TImgFile& file);
