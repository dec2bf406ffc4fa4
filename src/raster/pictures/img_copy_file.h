#pragma once
// Making a buffer a copy of another picture in a file of its own.

#include <string>

class TImgBuf;

// Writes the source's whole mapped file (header, palette, rows, as its file holds them) to a
// new file that takes the path's place, its pixels coded on the way when the buffer is
// offset-coded, and maps that file into the buffer with its pages made writable at once: what
// copying the source's file to the path and attaching the copy gives, without coding the
// mapped copy afterwards and without waiting for the copy to reach the disk. The source's file
// must be mapped shared (writable), exactly as long as its mapping, and not the file at the
// path. False otherwise or on any failure, the buffer then detached; the file at the path is
// the one that was there unless the copy had already taken its place.
bool CopyImgBufToFile(TImgBuf& buf, const TImgBuf& source, const std::string& path);
