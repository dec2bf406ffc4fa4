/*
 * Holds the zoom percentages as constant tables and picks among them from the flags in
 * TZoomContext. ZoomTableFor chooses the ascending table that NextZoomPreset steps through, and
 * ZoomListFor separately chooses the descending list for display. LimitZoom and ParseZoomText
 * bring a requested or typed zoom into the caller's range.
 */
#include "views/mapping/zoom_presets.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The step tables must stay ascending, because NextZoomPreset searches them by bisection.
constexpr std::array<unsigned, 14> kRelief{10, 20, 25, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
constexpr std::array<unsigned, 10> kWholePixels{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
constexpr std::array<unsigned, 20> kCellLayers{10,  16,  20,  25,  33,  50,  66,  75,  100, 150,
                                               200, 250, 300, 400, 500, 600, 700, 800, 900, 1000};
constexpr std::array<unsigned, 24> kGeneral{1,   5,   10,  16,  20,  25,  33,  50,  66,  75,  100, 112,
                                            125, 150, 200, 250, 300, 400, 500, 600, 700, 800, 900, 1000};
constexpr std::array<unsigned, 38> kContourModes{
    100,   112,   125,   150,   200,   250,   300,   400,   500,   600,   700,   800,   900,
    1000,  1250,  1500,  2000,  2500,  3000,  4000,  5000,  6000,  7000,  8000,  9000,  10000,
    12500, 15000, 20000, 25000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000};

// These lists are for display and need not match the step tables: 75000 in kListC is no entry of
// kContourModes.
constexpr std::array<unsigned, 10> kListA{1000, 800, 500, 400, 200, 150, 100, 75, 50, 25};
constexpr std::array<unsigned, 10> kListB{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
constexpr std::array<unsigned, 10> kListC{100000, 75000, 50000, 25000, 12500, 10000, 5000, 2500, 1000, 500};

// The stone preview shows whole pixels except for a combined-method layer.
bool SnapsToWholePixels(const TZoomContext& c) { return c.StonePreview && !c.CellLayer; }

}  // namespace

std::span<const unsigned> ZoomTableValues(TZoomTable table) {
  switch (table) {
    case TZoomTable::Relief: return kRelief;
    case TZoomTable::WholePixels: return kWholePixels;
    case TZoomTable::CellLayers: return kCellLayers;
    case TZoomTable::ContourModes: return kContourModes;
    case TZoomTable::General: break;
  }
  return kGeneral;
}

std::span<const unsigned> ZoomListValues(TZoomList list) {
  switch (list) {
    case TZoomList::B: return kListB;
    case TZoomList::C: return kListC;
    case TZoomList::A: break;
  }
  return kListA;
}

// The order of the tests sets the priority: relief mode wins over everything, and the layout view
// ignores the stone preview. ContourModes counts only inside the layout view here, while
// ZoomListFor heeds it in either view.
TZoomTable ZoomTableFor(const TZoomContext& c) {
  if (c.ReliefMode) return TZoomTable::Relief;
  if (c.LayoutView) return c.ContourModes ? TZoomTable::ContourModes : TZoomTable::General;
  if (c.StonePreview) return c.CellLayer ? TZoomTable::CellLayers : TZoomTable::WholePixels;
  return TZoomTable::General;
}

TZoomList ZoomListFor(const TZoomContext& c) {
  if (c.ReliefMode) return TZoomList::A;
  if (c.ContourModes) return TZoomList::C;
  if (SnapsToWholePixels(c) && !c.LayoutView) return TZoomList::B;
  return TZoomList::A;
}

// The zoom need not be a preset itself. In the General table 110 steps in to 112 and out to 100,
// while 100 steps in to 112 and out to 75. The two different bounds are what skip the current
// entry when the zoom is exactly on it.
unsigned NextZoomPreset(TZoomTable table, unsigned zoom, bool in) {
  const auto v = ZoomTableValues(table);
  if (in) {
    const auto it = std::upper_bound(v.begin(), v.end(), zoom);
    return it == v.end() ? v.back() : *it;
  }
  const auto it = std::lower_bound(v.begin(), v.end(), zoom);
  return it == v.begin() ? v.front() : *(it - 1);
}

unsigned NearestZoomPreset(TZoomTable table, unsigned zoom) {
  const auto v = ZoomTableValues(table);
  unsigned best = v.front();
  unsigned bestDist = zoom > best ? zoom - best : best - zoom;
  for (unsigned p : v) {
    // The smaller value is subtracted from the larger because an unsigned difference would wrap.
    // The strict comparison below keeps the earlier entry on a tie, so 150 between 100 and 200
    // gives 100.
    const unsigned d = zoom > p ? zoom - p : p - zoom;
    if (d < bestDist) {
      best = p;
      bestDist = d;
    }
  }
  return best;
}

unsigned LimitZoom(const TZoomContext& c, unsigned zoom, unsigned lo, unsigned hi) {
  // Raising hi to at least lo keeps the clamp valid when the range is reversed; lo then wins.
  zoom = std::clamp(zoom, lo, std::max(lo, hi));
  if (c.LayoutView || c.ReliefMode || !SnapsToWholePixels(c)) return zoom;
  // Snapping follows the limit: a request of 40 within 10 to 1000 passes the clamp and comes out
  // as 100.
  return NearestZoomPreset(TZoomTable::WholePixels, zoom);
}

std::optional<unsigned> ParseZoomText(std::string_view text, unsigned lo, unsigned hi) {
  // Signs, blanks and a trailing percent sign are refused here, so from_chars sees digits only. A
  // number too large for unsigned is reported through ec and also gives none.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return std::nullopt;
  return value;
}
