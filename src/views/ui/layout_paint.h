#pragma once
// Paints the workpiece layout view: the grey canvas with the filled workpiece (cached until the
// mapping, the scroll position or the workpiece change), the merged picture of the placed
// layers over their frames, the selected layer's picture outline, the centre lines, the
// placement-limit square below zoom 100, the workpiece outline (orange where the crossing check
// flags it), the rulers, the image frame, the zero-point cross, the scanned surface and the work region. The layer frames and the
// merged picture over them are composed once for each merged picture.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "views/layout/zero_snap.h"
#include "views/mapping/view_mapping.h"

class QPainter;

// What the painter reads; all coordinates as named.
struct TLayoutScene {
  TViewPoint Client;
  TViewPoint Scroll;
  TViewMapping Map;
  TViewMargins Margins;
  int DpiX = 96, DpiY = 96;
  unsigned LayoutZoom = 100;
  // 1 white, 2 beige, anything else dark.
  int CanvasColor = 1;
  // The workpiece outline (micrometres); not a rectangle: its bounding box is drawn too.
  std::vector<TSnapPoint> Outline;
  bool Rectangular = true;
  // The crossing check flags the whole outline, or these segments (micrometres).
  bool CrossedWhole = false;
  std::vector<std::pair<TSnapPoint, TSnapPoint>> CrossedSegments;
  // The merged picture of the placed layers and their frames in its pixels.
  const QImage* Merged = nullptr;
  // Where its top-left corner lies in client pixels; none: at the mapped corner of the field.
  std::optional<QPoint> MergedAt;
  std::vector<QRect> LayerFrames;
  // The image frame: its rectangle at scale 1 (work units) and scale; solid in the transform
  // mode.
  bool HasFrame = false;
  int64_t FrameX = 0, FrameY = 0, FrameW = 0, FrameH = 0;
  double FrameScale = 1.0;
  bool TransformMode = false;
  // The selected layer's picture outline, micrometres from PicOriginX/Y (work units).
  std::vector<TSnapPoint> PicOutline;
  int64_t PicOriginX = 0, PicOriginY = 0;
  // The zero point in work units.
  int64_t ZeroX = 0, ZeroY = 0;
  // Rulers: inch mode, layout edit mode (green), measured from the zero point; captions.
  bool Inches = false;
  bool EditMode = false;
  bool FromZero = false;
  QString XCaption, YCaption;
  // Draws the scanned surface over the workpiece, after the zero-point cross; none: nothing.
  std::function<void(QPainter&)> Surface;
  // The work region in view pixels before the scroll (WorkRegionViewRect); none when empty.
  std::optional<QRect> Region;
  // The region is a layer's selection instead, drawn in the other kind's colour.
  bool RegionOfLayer = false;
  // The mouse drags the work region: it is XORed onto what lies below (the painter must be on
  // a raster image).
  bool RegionXor = false;
};

// Colours the view uses (ARGB).
constexpr uint32_t LAYOUT_CANVAS = 0xFFA0A0A0;
constexpr uint32_t LAYOUT_OUTLINE = 0xFF807080;
constexpr uint32_t LAYOUT_CROSSED = 0xFFFF4500;
constexpr uint32_t LAYOUT_FRAME = 0xFF90EE90;
constexpr uint32_t LAYOUT_RULER = 0xFFF0F0C0;
constexpr uint32_t LAYOUT_RULER_EDIT = 0xFF40FF00;
constexpr uint32_t LAYOUT_LIMIT = 0xA0807080;
constexpr uint32_t LAYOUT_REGION = 0xFFFFFF80;
constexpr uint32_t LAYOUT_LAYER_SEL = 0xFFFF8080;
uint32_t WorkpieceFillColour(int canvasColour);

class TLayoutPainter {
 public:
  void Paint(QPainter& p, const TLayoutScene& s);
  // The next paint builds the background anew.
  void DropBackground() { Background = QImage(); }
  bool HasBackground() const { return !Background.isNull(); }

 private:
  void BuildBackground(const TLayoutScene& s);
  void DrawMerged(QPainter& p, const TLayoutScene& s);

  struct TKey {
    TViewPoint Client, Scroll;
    int32_t Left = 0, Top = 0;
    double Scale = 0;
    int Canvas = 0;
    size_t Points = 0;
    bool operator==(const TKey&) const = default;
  };
  TKey Key;
  QImage Background;
  // The layer frames with the merged picture over them, and what they were made from.
  QImage Composite;
  qint64 CompositeKey = 0;
  std::vector<QRect> CompositeFrames;
  // The outline in client pixels, as the background was built.
  std::vector<QPoint> OutlineView;
};

// The centre lines of the field (or of the mapped rectangle below zoom 100), with its edges
// when withBox.
void DrawDashedGrid(QPainter& p, const TLayoutScene& s, bool withBox);
// The rulers along the top and left margins.
void DrawViewOverlay(QPainter& p, const TLayoutScene& s);
// A ruler's caption: "X," or "Y," and the unit word (mm, or the inch mark).
QString RulerCaption(bool xAxis, bool inches);
// The work region's outline in client pixels, its left and top one pixel out: the pixels from
// left - 1 to right - 1 and from top - 1 to bottom - 1.
QRect LayoutRegionOutline(const TLayoutScene& s);
// The image frame's rectangle in client pixels.
QRect LayoutFrameRect(const TLayoutScene& s);
