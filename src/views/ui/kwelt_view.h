#pragma once
// The 2D work view (CKweltView), the main pane of the program. In the engraving and relief
// modes it shows the current layer's picture at the zoom in force, sampled into the main
// frame's 8-bit screen buffers by the render code and drawn 1:1 through the grey colour table,
// with the selection rectangle over it (XORed while the mouse drags it); on a grey canvas where
// the picture ends. The mouse draws, resizes and moves the selection, Space pans, the wheel
// scrolls (sideways with Ctrl). While the edge-scan mode is on it shows the scan instead, and
// while the input-contour mode is on the contour taken so far. In milling (and in engraving
// while the 3D pane is open) it lists the toolpath's G-code instead (kwelt_view_listing.cpp).
// Every subsystem refreshes it with UpdateView and the VIEW_* bits.

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <memory>

#include "common/math/rect.h"
#include "document/seams/view_services.h"
#include "materials/legend/legend_state.h"
#include "views/mapping/view_point.h"
#include "views/render/scan_surface.h"
#include "views/render/tool_marker.h"
#include "views/render/view_label.h"
#include "views/listing/listing_rows.h"
#include "views/tools/picture_coords.h"
#include "work/frame/work_frame.h"

class IListingSource;
class QKeyEvent;
class QMouseEvent;
class QPainter;
struct TLayoutScene;
struct TLayoutToolView;
struct TLayoutView;
class TListing;
class TToolpathListingSource;
struct TLyrViewState;
class TSelectTool;
class TSelectionHost;
struct TToolStep;
struct TTraceView;

// UpdateView bits beside VIEW_UPDATE_SIZES (0x10) and VIEW_FULL_REFRESH (253).
constexpr int VIEW_ERASE = 0x01;
constexpr int VIEW_PAINT_NOW = 0x02;
constexpr int VIEW_RERENDER = 0x04;
constexpr int VIEW_KEEP_CENTRE = 0x08;
constexpr int VIEW_LAYOUT_MAPPING = 0x20;
constexpr int VIEW_EVERYTHING = 255;

class CKweltView final : public QAbstractScrollArea, public ILegendView {
  Q_OBJECT
 public:
  explicit CKweltView(QWidget* parent = nullptr);
  ~CKweltView() override;

  // The refresh entry point: VIEW_UPDATE_SIZES recomputes the scroll sizes, VIEW_RERENDER
  // reloads the colour table and renders the picture again, VIEW_PAINT_NOW paints at once.
  void UpdateView(int flags);

  TViewPoint ScrollPos() const;
  // Scrolls within the scroll range.
  void ScrollTo(TViewPoint pos);
  // The scroll extent (the shown picture's size) and the client size, in pixels.
  TViewPoint TotalSize() const { return Total; }
  TViewPoint ClientSize() const;

  // Where the current layer's picture lies in the client area; Width 0 without a picture, and in
  // relief scanning unless asked for the relief's.
  TPicGeometry Geometry(bool inRelief = false) const;

  // ---- ILegendView ----
  // Repaints the field's rectangle, and the one it had before, so that a shorter text leaves
  // nothing of the longer one behind.
  void InvalidateLegendField(int field) override;
  int ToolState() const;
  // The trace shading (1 .. 4, anything else the plain look) the remaining raster lines are
  // drawn with.
  void SetTraceShading(int shading);
  // Repaints, without erasing, where frame i of a trace kind lies, and where the raster lines of
  // a cell lie; nothing when that is outside the client area.
  void InvalidateFrame(int kind, int i);
  void InvalidateLineFrames(int cell);
  // ---- Running work ----
  // Repaints the part of the view that running work changed.
  void InvalidateWorkView(const TWorkViewArea& area);
  // Repaints (with erase) the marker's square at a machine position (display steps), and the
  // full-width band between the view rows of two machine rows.
  void InvalidateToolMarker(int32_t x, int32_t y);
  void InvalidateBand(int32_t rowA, int32_t rowB);
  // How machine positions map onto the view as it is now.
  TMarkerMap MarkerMap() const;
  // Makes (for the whole workpiece or the scan grid's rectangle) or frees the scanned
  // surface's picture; nothing when the wish matches what there is and the grid is the one it
  // was made from.
  void MakeScanSurfaceBitmap(bool make, bool whole);
  bool HasScanSurfaceBitmap() const { return !ScanBitmap.isNull(); }
  // Lets go of the layout view's cached background and merged layers: the next paint builds
  // them from the document as it is then.
  void FreeOverlayBitmaps();

  // ---- Progress labels: place 0 the trace's, 1 the stone preview's ----
  // A label at its place with the format and colour (value -1, not shown yet); replaces one
  // that is there.
  void CreateViewLabel(int place, const char* format, uint32_t colour);
  // A new value; see TViewLabel::SetValue. Nothing without a label at the place.
  void SetViewLabelValue(int place, double value, bool force);
  // Frees the place's label; with invalidate its value becomes 0 and its rectangle repaints.
  void DeleteViewLabel(int place, bool invalidate);
  const TViewLabel* ViewLabel(int place) const;
  // The label's client rectangle; empty without a label.
  QRect ViewLabelRect(int place) const;

  // The client point the mouse was last seen at.
  TViewPoint LastMousePos() const { return LastMouse; }

  // ---- The workpiece layout view (engraving, F8) ----
  // "Set workpiece zero point manually": a click in the layout view sets the zero point, with
  // Ctrl snapped to the workpiece's anchors and corners.
  void SetZeroPointMode(bool on);
  // What the layout view paints now.
  TLayoutScene LayoutScene() const;
  // Its centre lines and rulers alone, as they are drawn over the contour modes' drawings: the
  // zero point the rulers may count from is the modes' work zero.
  TLayoutScene OverlayScene() const;
  // ---- The G-code listing ----
  // Milling, and engraving while the 3D pane is open.
  bool IsListingCase() const;
  // On: the listing font at MillFontSize with the row height measured from it (nothing when
  // there is one); off: no font. Without keepPos the listing starts empty.
  void SetListingFont(bool on, bool keepPos);
  void SetListingLineCount(int n);
  void ResetListing();
  void ScrollListingTo(int top, int row);
  void GetListingPos(int& top, int& cursor) const;
  int ListingLinesPerPage() const;
  const TListing& Listing() const { return *Lst; }
  // The toolpath the listing shows; null: the program's own.
  void SetListingSource(IListingSource* source);
  TListingStyle ListingStyle;

 signals:
  // The selection changed under the mouse (the size text and the panels follow).
  void SelectionChanged();
  // A click on a view without a picture asks for a file to open.
  void OpenFileRequested();
  // The read-out of the point under the mouse for the status bar (pane 33197); empty off the
  // picture.
  void PointerTextChanged(const QString& text);
  // The listing made a line current (-1 none).
  void ListingLineChanged(int line);
  // A command of the listing's context menu (the selection marks).
  void ListingMenuCommand(int code);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Apply(const TToolStep& step);
  void DrawPicture(QPainter& p);
  // The layer's selected tones over the picture, when the last render made the overlay.
  void DrawToneOverlay(QPainter& p, const TLyrViewState& state);
  // The size text follows when the current layer shows something, always in milling mode.
  void RefreshSizeText();
  void ShowPointerText(TViewPoint client);
  void DrawSelection(QPainter& p);
  // The trace of running work (DrawWorkTrace), or of the Frames panel, over the picture or the
  // workpiece layout.
  void DrawTrace(QPainter& p, const QRect& clip);
  // True when it handled the display: work runs or a resume or continue dialog shows.
  bool DrawWorkTrace(QPainter& p, const QRect& clip);
  // Where frames lie in the view shown; false in the layer view without a mapped picture.
  bool MakeViewTraceView(TTraceView& v) const;
  // The rest of a vector layer from a frame on, in the layout view at its zoom.
  void DrawLayoutVecRemainder(QPainter& p, int slot, int frame, const QRect& clip);
  // The scanned surface, when the scan grid holds data and its switch is on.
  void DrawScanSurface(QPainter& p);
  void DrawLabels(QPainter& p);
  TViewLabel* LabelAt(int place);
  // The height the material legend takes at the client bottom (0 when it is not shown).
  int LegendHeight() const;
  // In the full-screen mode outside the surface mode the arrow keys and "+" belong to the
  // legend; false for any other key.
  bool LegendKey(const QKeyEvent& event);
  void ApplyScrollSizes();
  // The layout view: its mapping and scroll sizes, its painting, its mouse (true when the
  // layout view took the event) and its read-out.
  void UpdateLayoutSizes();
  void PaintLayoutView(QPainter& p);
  bool LayoutMousePress(QMouseEvent* event);
  bool LayoutMouseMove(QMouseEvent* event);
  bool LayoutMouseRelease(QMouseEvent* event);
  QString LayoutPointerText(TViewPoint client) const;
  // The layout view's tool: the view it works on, what its steps ask, the image frame moved or
  // resized to a point (true when it changed), its keys (true when it took the key).
  TLayoutToolView LayoutToolView() const;
  void ApplyLayoutStep(const TToolStep& step);
  bool DragImageFrame(int x, int y);
  bool LayoutKey(QKeyEvent* event, bool press);
  // ---- The listing (kwelt_view_listing.cpp) ----
  void SetUpListing();
  void PaintListing(QPainter& p, const QRect& area);
  // With the Frames panel on the vector trace and the 3D pane open, the panel's frame's line
  // becomes the current line.
  void FollowPanelFrame();
  // Repaints what the listing marked and moves the scroll bar to its position.
  void ApplyListing();
  void ApplyListingScrollSizes();
  void ListingPress(QMouseEvent* event);
  bool ListingKey(QKeyEvent* event);
  void ListingWheel(QWheelEvent* event);
  void ListingBarAction(int action);
  void ListingBarMoved(int value);
  void ListingMenu(const QPoint& at);

  std::unique_ptr<TSelectionHost> Host;
  std::unique_ptr<TSelectTool> Tool;
  TViewPoint Total;
  int LineStep = 5;
  int TraceShading = 0;
  TViewPoint LastMouse;
  QString PointerText;
  // The last frame as painted, the size of the client area.
  QImage Backing;
  struct TLabelSlot {
    std::unique_ptr<TViewLabel> Label;
    QFont Font;
  };
  std::array<TLabelSlot, 2> Labels;
  // The scanned surface's picture, whether it covers the whole workpiece, and its first cell
  // and cell size.
  QImage ScanBitmap;
  bool ScanBitmapWhole = false;
  TScanSurfaceKey ScanBitmapKey;
  int32_t ScanCellX = 0, ScanCellY = 0, ScanCellMkm = 0;
  // Each legend field's rectangle as last repainted.
  std::array<QRect, LEGEND_FIELDS> LegendRects{};
  // The layout view's painter caches, merged layers and mouse drag.
  std::unique_ptr<TLayoutView> Layout;
  // The listing, its toolpath, font and measures.
  std::unique_ptr<TToolpathListingSource> ToolpathSource;
  std::unique_ptr<TListing> Lst;
  QFont ListingFont;
  bool HasListingFont = false;
  double GutterWidth = 0;
  // The wheel's delta not yet stepped (a notch is 120).
  int WheelRest = 0;
  // The listing moves the bar itself: its value change is no user's scroll.
  bool MovingBar = false;
};
