#pragma once
// Resampling of an 8-bit picture to a new size, into memory or row by row into a file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// What resampling reads of a source picture: the value of the pixel at a byte offset into its
// stored rows (each padded to a multiple of 4 bytes). A picture buffer answers with the value
// the user sees, its storage scrambling and mask already applied.
class IPixelSource {
 public:
  virtual ~IPixelSource() = default;
  virtual uint8_t GetPixel(std::size_t offset) const = 0;
  // The stored bytes when every pixel reads as stored (GetPixel(o) is that byte at offset o),
  // so that a reader of many pixels may take them directly; null otherwise.
  virtual const uint8_t* PlainPixels() const { return nullptr; }
};

// Flags of ReadImageStrips.
enum : unsigned {
  STRIPS_STORED_ORDER = 1,  // take the source rows in stored order instead of flipped
  STRIPS_NEAREST = 2,       // nearest sampling instead of linear interpolation
  STRIPS_QUIET = 4          // no progress and no Escape polling
};

// Resamples the source (ws x hs) to wo x ho. Output row r samples the source at
// y = min((r + 0.5) * hs / ho, hs - 2), column c at x = min((c + 0.5) * ws / wo, ws - 2), both
// interpolated with the following row and column unless STRIPS_NEAREST is given, each
// interpolation truncated to a whole value. A source of one row or column repeats it.
// Output rows are padded to a multiple of 4 bytes. Without a file the picture gets ho rows, row
// r stored at ho - 1 - r (bottom-up); with a file the rows are written to it in order from r = 0
// and the picture stays empty. Every 256 rows, unless STRIPS_QUIET, Escape is polled when
// escaped is given (a press sets it and ends the work) and the progress shows the percentage
// done; it is reset to 0 at the end.
// False when a size is not above 0, the output cannot be had or written, or Escape ended it.
bool ReadImageStrips(int ws, int hs, int wo, int ho, std::FILE* file, bool* escaped,
                     const IPixelSource& source, unsigned flags, std::vector<uint8_t>& picture);
