/*
 * Works out what the painter draws over the edge scan, in client pixels. MakeEScanOverlay first
 * refreshes the ESP_SHOWN flags of the points, then builds the line and crosses from the cleaned
 * order or the raw points, and last adds the circle and marker of a running command. EScanToClient
 * does the placing for all of these. The scan record is changed on the way: its flags and PosPrev
 * carry over to later calls.
 */
#include "views/render/escan_overlay.h"

#include <algorithm>

#include "common/math/rounding.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "trace/escan/escan_record.h"
#include "views/mapping/view_mapping.h"

namespace {

// The circle in progress is left out while it would be a blot of a few pixels.
constexpr int kEScanMinCirclePx = 5;

// Tests the square around the circle, so a circle that misses a corner of the client area by a
// little still counts as in view. Taking the minimum and maximum of both corners makes the test
// independent of the direction in which the mapping runs.
bool EScanCircleInView(const TEScan& e, const TViewMapping& m, TViewPoint scroll,
                       TViewPoint client, const TEScanPt& r) {
  const TViewPoint lt = EScanToClient(e, m, scroll, {r.ptc.x - r.rc, r.ptc.y - r.rc});
  const TViewPoint rb = EScanToClient(e, m, scroll, {r.ptc.x + r.rc, r.ptc.y + r.rc});
  return std::max(lt.x, rb.x) >= 0 && std::min(lt.x, rb.x) < client.x &&
         std::max(lt.y, rb.y) >= 0 && std::min(lt.y, rb.y) < client.y;
}

}  // namespace

TViewPoint EScanToClient(const TEScan& e, const TViewMapping& m, TViewPoint scroll, Txy pt) {
  // The coordinate is widened before the multiplication, so the product with the scan step cannot
  // overflow an int.
  return {m.ToView(0, static_cast<int64_t>(pt.x) * e.ScanStepX) - scroll.x,
          m.ToView(1, static_cast<int64_t>(pt.y) * e.ScanStepY) - scroll.y};
}

TMarkerMap EScanMarkerMap(const TEScan& e, const TViewMapping& m, TViewPoint scroll, int dpiX) {
  TMarkerMap mm;
  mm.Space = TMarkerSpace::Layout;
  mm.StepX = e.ScanStepX;
  mm.StepY = e.ScanStepY;
  mm.Mapping = m;
  mm.ScrollX = scroll.x;
  mm.ScrollY = scroll.y;
  mm.DpiX = dpiX;
  return mm;
}

std::string EScanLabel(double lcont, double vcont) {
  std::string s;
  AppendF(s, "L = %.1lf %s, V = %.2lf %s", lcont, LoadStr(813).c_str(), vcont,
          LoadStr(620).c_str());
  return s;
}

TEScanOverlay MakeEScanOverlay(TEScan& e, const TViewMapping& m, TViewPoint scroll,
                               TViewPoint client, bool commandRuns) {
  TEScanOverlay o;
  o.Field = {m.ToView(0, m.WorkOrgX) - scroll.x, m.ToView(1, m.WorkOrgY) - scroll.y,
             m.ToView(0, m.WorkOrgX + CONTOUR_FIELD) - scroll.x,
             m.ToView(1, m.WorkOrgY + CONTOUR_FIELD) - scroll.y};
  o.Label = EScanLabel(e.Lcont, e.Vcont);
  // NArCirc is held to the size of Points, so the loops below cannot run past the vector.
  const int n = std::clamp(e.NArCirc, 0, static_cast<int>(e.Points.size()));
  const bool ordered = !e.Order.empty() && e.NOrder > 0;
  o.LineColour = ordered ? ESCAN_ORDER_COLOUR : ESCAN_RAW_COLOUR;
  // This pass has to precede the line building, which reads ESP_SHOWN to choose the crosses.
  for (int i = 0; i < n; ++i) {
    TEScanPt& r = e.Points[i];
    if (EScanCircleInView(e, m, scroll, client, r))
      r.flags |= ESP_SHOWN;
    else
      r.flags &= ~ESP_SHOWN;
  }
  if (ordered) {
    o.Closed = true;
    const int count = std::min(e.NOrder, static_cast<int>(e.Order.size()));
    for (int k = 0; k < count; ++k) {
      const int i = e.Order[k];
      // Order entries outside the first n points are skipped: they have no valid point or no
      // freshly set flag.
      if (i < 0 || i >= n) continue;
      const TViewPoint p = EScanToClient(e, m, scroll, e.Points[i].pt);
      o.Line.push_back(p);
      if (e.Points[i].flags & ESP_SHOWN) o.Crosses.push_back(p);
    }
  } else {
    for (int i = 0; i < n; ++i) {
      const TEScanPt& r = e.Points[i];
      // Points marked ESP_OFF are left out of the raw line and get no cross.
      if (r.flags & ESP_OFF) continue;
      const TViewPoint p = EScanToClient(e, m, scroll, r.pt);
      // Points closer than a pixel add nothing but work for the painter.
      if (!o.Line.empty() && o.Line.back() == p) continue;
      o.Line.push_back(p);
      if (r.flags & ESP_SHOWN) o.Crosses.push_back(p);
    }
  }
  if (commandRuns) {
    o.CircCentre = EScanToClient(e, m, scroll, {e.CircX, e.CircY});
    // The X step alone scales the radius: CircR 50 with step 16 and Scale 0.01 gives 8 pixels,
    // enough to be drawn.
    o.CircRadius = RoundToInt(static_cast<double>(e.CircR) * e.ScanStepX * m.Scale);
    o.ShowCircle = o.CircRadius >= kEScanMinCirclePx;
    o.ShowMarker = true;
    o.MarkerAt = e.Pos;
    // The movement must be taken before PosPrev is overwritten below. From (100, 80) to (120, 80)
    // it is (20, 0); a second call without a new position gives (0, 0).
    o.MarkerDx = e.Pos.x - e.PosPrev.x;
    o.MarkerDy = e.Pos.y - e.PosPrev.y;
    e.PosPrev = e.Pos;
  }
  return o;
}
