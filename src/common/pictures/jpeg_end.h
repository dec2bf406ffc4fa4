#pragma once
// Whether a JPEG file holds its whole picture. The image readers decode a JPEG that was cut
// short (a copy or download broken off) without a word, filling the missing rows with grey;
// a cut file is told by its markers instead: the end-of-picture marker is never reached.

// True when the JPEG on the descriptor (read from its start, the file position untouched)
// leads through its segments and compressed data to the end-of-picture marker; false when the
// file ends first, a segment claims more than the file holds, or it does not start as a JPEG.
// Data after the end-of-picture marker (a video or a second picture appended by a phone) and
// the end markers of thumbnails inside its segments do not count.
bool JpegEndsComplete(int fd);
