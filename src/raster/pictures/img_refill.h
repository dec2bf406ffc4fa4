#pragma once
// Writing a picture again into the mapping a buffer already holds.

class TImgBuf;

// Writes the whole mapped file of the source (header, palette, rows, as its file holds them)
// over the buffer's own file in place, coding the pixels when the buffer is offset-coded: what
// copying the source's file over the buffer's and attaching it again would give, without the
// cost of first touching a fresh mapping's pages. Only for a buffer that owns its writable
// file, shared with no other buffer, still the file at its path and as long as the source's
// whole mapped file, whose rows lie at the same place; anything else changes nothing and gives
// false. The mask link is cleared, as a fresh attach leaves it.
bool RefillImgBuf(TImgBuf& buf, const TImgBuf& source);
