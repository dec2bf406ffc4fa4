#pragma once
// Making a buffer a copy of another picture in a file of its own.

#include <string>

class TImgBuf;

// Writes the source's whole mapped file (header, palette, rows, as its file holds them) to a
// new file that takes the path's place, and maps that file into the buffer, its pixels coded
// when the buffer is offset-coded: what copying the source's file to the path and attaching the
// copy gives, written straight into the fresh mapping, whose pages are made writable at once.
// The source must be mapped and its file exactly as long as its mapping, and it must not be the
// file at the path. False otherwise or on any failure, the buffer then detached; the file at the
// path is the one that was there unless the copy had already taken its place.
bool CopyImgBufToFile(TImgBuf& buf, const TImgBuf& source, const std::string& path);
