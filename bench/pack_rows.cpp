/*
 * Walks the TR_BMP frame list once, in order, packing each line frame into one shared buffer that
 * the next line overwrites.
 */
#include "pack_rows.h"

#include <cstddef>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "trace/frame_set.h"
#include "trace/n_pre_imp.h"
#include "trace/rows/dot_row.h"
#include "trace/trace_kinds.h"

TPackedRows PackAllRows(const TLayer& layer, bool digest) {
  TDotRowLink link;
  link.Layer = &layer;
  link.NPreImp = CalcNPreImp(layer.Material, XOptions);
  link.TimerPeriod = 1;
  std::vector<uint8_t> buffer(static_cast<size_t>(layer.WorkImg.Width + layer.Img.Width + 8));
  const TFrameList& list = gFrameSet.Lists[TR_BMP];
  const int n = list.GetCount();
  TFrame frame{};
  int32_t x = 0;
  TPackedRows rows;
  // Without the digest this FNV-1a starting value is returned as it is, not 0.
  rows.Digest = 14695981039346656037ull;
  for (int i = 0; i < n; ++i) {
    list.GetFrame(i, frame);
    if (frame.kind == FRM_LINE) {
      int64_t t = 0;
      const int packed = MakeFramePixRow(link, frame, x, buffer.data(), t, i);
      for (int k = 0; digest && k < packed; ++k)
        rows.Digest = (rows.Digest ^ buffer[static_cast<size_t>(k)]) * 1099511628211ull;
      ++rows.Lines;
    }
    // Updated for frames of every kind, so a line is packed with the x of the frame just before
    // it, even one that was skipped.
    x = frame.x;
  }
  rows.Bytes = link.PackedBytes;
  return rows;
}
