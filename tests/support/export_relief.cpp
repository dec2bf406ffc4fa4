/*
 * Encodes the heights and mask as one relief file, writes it under two names, opens the working
 * copy and then gives the relief the other name as its own.
 */
#include "support/export_relief.h"

#include "support/file_contents.h"
#include "support/relief_files.h"

bool OpenExportRelief(TRelief& relief, const TTempHome& home, int32_t columns, int32_t rows,
                      const std::vector<int16_t>& heights, const std::vector<uint8_t>& mask) {
  const TReliefHeader h = SoundReliefHeader(columns, rows);
  std::vector<uint8_t> fileMask;
  if (!mask.empty()) {
    const int32_t stride = ReliefStride(columns);
    fileMask.assign(static_cast<size_t>(stride) * rows, 0);
    // The file keeps mask rows in reverse: of three rows, grid row 0 lands in file row 2. Bytes
    // between columns and stride stay 0.
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c)
        fileMask[static_cast<size_t>(rows - 1 - r) * stride + c] = mask[static_cast<size_t>(r) * columns + c];
  }
  const std::vector<uint8_t> bytes = ReliefFileBytes(h, heights, fileMask);
  relief.CloseFile();
  if (!WriteBytes(home.File("own.kws"), bytes) || !WriteBytes(home.File("work.kws"), bytes)) return false;
  if (relief.OpenFile(home.File("work.kws"), false) != 1) return false;
  relief.FileName = home.File("own.kws");
  relief.UpdateStats();
  return true;
}
