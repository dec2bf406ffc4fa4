/*
 * Rebuilds the record list as one continuous travel that starts and ends at 0, 0, putting a
 * connector wherever the next entry lies too far from the last exit.
 */
#include "document/drawing/dxf_connectors.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

using TConnectPoint = std::array<int32_t, 2>;

TDxf Connector(int32_t kind, const TConnectPoint& from, const TConnectPoint& to, int32_t colour) {
  TDxf c;
  c.Init(kind);
  c.First = from;
  c.Last = to;
  c.Colour = colour;
  return c;
}

}  // namespace

void AddDxfConnectors(std::vector<TDxf>& records, int32_t stepX, int32_t stepY,
                      int32_t joinLength) {
  std::vector<TDxf> joined;
  joined.reserve(records.size() + records.size() / 2 + 1);
  TConnectPoint at{0, 0};
  int32_t colour = 0;
  for (TDxf& r : records) {
    const TConnectPoint entry = r.Entry();
    // In 64 bits: a record may lie anywhere in the int range.
    const int64_t dx = static_cast<int64_t>(entry[0]) - at[0];
    const int64_t dy = static_cast<int64_t>(entry[1]) - at[1];
    // Reaching the step on one axis is enough for a connector.
    if (std::llabs(dx) >= stepX || std::llabs(dy) >= stepY) {
      // Squared lengths compare exactly where drawings lie.
      const double gap2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
      const double join2 = static_cast<double>(joinLength) * joinLength;
      // With joinLength 100, a gap of 30 by 40 compares 2500 with 10000 and is drawn as a line.
      joined.push_back(Connector(gap2 < join2 ? DXF_LINE : DXF_CONNECT_RAPID, at, entry, r.Colour));
    }
    // Exit and colour are read before the record is moved away.
    at = r.Exit();
    colour = r.Colour;
    joined.push_back(std::move(r));
  }
  // Added for an empty list too.
  joined.push_back(Connector(DXF_CONNECT_RAPID, at, {0, 0}, colour));
  records = std::move(joined);
}
