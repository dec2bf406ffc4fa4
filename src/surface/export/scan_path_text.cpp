/*
 * Writes a line of text for each cell of the relief, voids included. The lines pass through a
 * TStlOut buffer into a file that ReplaceFile handles. The relief's ZLow is the zero level of Z,
 * so its statistics must be current before the call.
 */
#include "surface/export/scan_path_text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "common/files/file_replace.h"
#include "surface/export/stl_out.h"
#include "surface/relief/relief.h"

namespace {

void PutFixed3(TStlOut& out, double value) {
  char text[64];
  const auto res = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  out.Put(std::string_view(text, static_cast<size_t>(res.ptr - text)));
}

}  // namespace

int WriteScanPathText(const TRelief& relief, const std::string& path, TStlProgress progress) {
  const TRelief& g = relief;
  if (!g.IsOpen()) return 0;
  const double step = g.Hdr->StepS;
  const double zUnit = g.Hdr->StepZ / 16000.0;
  const int32_t lowest = g.ZLow;
  const bool ok = ReplaceFile(
      path,
      [&](int fd) {
        TStlOut out(fd);
        out.Put("; Scan 3D path\r\n\r\n");
        // Flipped after each row, so with 5 columns a row that ends at column 4 is followed by one
        // that starts there.
        bool rightward = true;
        for (int32_t row = g.Rows - 1; row >= 0; --row, rightward = !rightward) {
          if (progress) progress(static_cast<int32_t>(int64_t{g.Rows - row - 1} * 100 / g.Rows));
          for (int32_t i = 0; i < g.Columns; ++i) {
            const int32_t c = rightward ? i : g.Columns - 1 - i;
            const int16_t h = g.LoadHeight(c, row);
            const bool none = h == 0 || (g.LoadMask(c, row) & RM_OUTSIDE);
            PutFixed3(out, c * step);
            out.Put(" ");
            PutFixed3(out, row * step);
            out.Put(" ");
            // With a lowest of -1000, a height of 600 lies 400 units up; a void gets 0, the level
            // of the lowest cell.
            PutFixed3(out, none ? 0.0 : (-std::abs(int32_t{h}) - static_cast<double>(lowest)) * zUnit);
            out.Put("\r\n");
          }
          if (!out.Ok()) return false;
        }
        return out.Flush();
      },
      false);
  // The progress callback may change errno, which the caller still needs.
  const int err = errno;
  if (progress) progress(0);
  errno = err;
  return ok ? 1 : 0;
}
