#pragma once
// Paints the overlays of running work in the 2D view: the tool marker, the rest of a vector
// path, the scanned surface's picture and grid, and a progress label. Where they lie is the
// render code's (tool_marker, vec_remainder, scan_surface, view_label).

#include <QImage>
#include <QRect>
#include <QTransform>
#include <vector>

#include "views/render/scan_surface.h"
#include "views/render/tool_marker.h"
#include "views/render/vec_remainder.h"
#include "views/render/view_label.h"

class QFont;
class QPainter;

// The marker at the machine position (display steps) with its flags and direction (steps).
void DrawToolMarker(QPainter& p, const TMarkerMap& m, int32_t x, int32_t y, uint32_t flags,
                    double dx, double dy);
// The path's rest from the frame, stroked where it may touch the clip rectangle.
void DrawVecRemainder(QPainter& p, const TVecPath& path, int frame, const TVecViewMap& map,
                      const QRect& clip, int layoutZoom);
// The height picture as an image (premultiplied, ready to draw).
QImage ScanSurfaceImage(const TScanSurfacePixels& pixels);
// The grid lines through the transform from work units to view pixels.
void DrawScanGridLines(QPainter& p, const std::vector<TScanGridLine>& lines, const QTransform& toView);

// The label's font (its height less the small gap, weight 600) and its bar measured with it.
QFont ViewLabelFont(const TViewLabel& label, int smallGap);
void MeasureViewLabel(QPainter& p, TViewLabel& label, const QFont& font, int smallGap);
// The label within its rectangle: the text with a halo, and the bar; nothing outside 0 .. 100.
void DrawViewLabel(QPainter& p, const TViewLabel& label, const QFont& font, const QRect& rect);
