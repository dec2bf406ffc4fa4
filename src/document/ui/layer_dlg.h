#pragma once
// CLayerDlg: the Layers panel (tool panel 7). It lists the layer table (gLayers) as rows drawn
// off screen, the last display position on top: a colour marker and the visibility icon, the
// thumbnail with its mask marks, the name with the "K", "C" and lock labels, and a line of the
// material's parameter items with the work time. Four light buttons run the Layer menu's
// commands; the mouse selects, shows and hides, steps masks, reorders rows and (with Alt) drags
// one parameter onto another layer; right clicks open the visibility, mask and layer menus.
//
// While it exists the panel is the layer table's Layers-panel services (its rows repaint, its
// scroll range follows the count). Logic without windows lives in document/layers_panel/.

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "common/ui/tool_dlg.h"
#include "document/layers_panel/lyr_panel_geom.h"
#include "document/layers_panel/lyr_param_items.h"
#include "document/seams/layers_panel_services.h"

class CLightButton;
class QFont;
class QMenu;
class QPainter;
class QScrollBar;

// Controls of the panel.
enum : int {
  IDC_LYR_ADD = 1872,
  IDC_LYR_DELETE = 1873,
  IDC_LYR_SCROLL = 1874,
  IDC_LYR_OVERLAY = 1875,
  IDC_LYR_REPEAT = 1876,
};

// Colours of the rows.
enum : QRgb {
  LYR_CURRENT_BG = 0xFFA0C0FF,
  LYR_CURRENT_BUSY_BG = 0x80A0C0FF,
  LYR_SELECTED_BG = 0xFFDCEAFF,
  LYR_REPEAT_SHADE = 0x38FFFF00,
  LYR_GRID = 0xFFB0B0B0,
  LYR_MASK_ON = 0xFFFF0000,
  LYR_MASK_OFF = 0xFFFFA500,
  LYR_TEXT = 0xFF484840,
  LYR_FAINT_TEXT = 0x30484840,
  LYR_DIFFERS_TEXT = 0xFF200000,
  LYR_NO_MATERIAL_TEXT = 0xFFC01818,
  LYR_TIME_TEXT = 0x90000080,
  LYR_BUSY_FILL = 0x28FF0000,
  LYR_BUSY_PEN = 0x80FF0000,
  LYR_TRANSFORM_VEIL = 0x80FFFFFF,
  LYR_BORDER = 0xFF808080,
  LYR_DROP_MARKER = 0xFF404040,
};

// The three context menus.
enum TLyrMenu { LYR_MENU_VISIBILITY, LYR_MENU_MASK, LYR_MENU_LAYER };

class CLayerDlg final : public CToolDlg, public ILayersPanelServices {
  Q_OBJECT
 public:
  // Runs a command of the main frame by its id (the buttons' Layer-menu commands).
  using TRunCommand = std::function<void(int id)>;

  explicit CLayerDlg(TRunCommand runCommand);

  void UpdateEnable() override;
  void Refresh(int flags) override;

  // ILayersPanelServices.
  void RepaintLyrRow(int position) override;
  void UpdateLyrScrollRange() override;
  void ScrollToLyr(int position) override;

  // The scroll range follows the count; a given offset (>= 0) replaces the scroll offset, which
  // is kept within the range.
  void UpdateScrollBar(int offset);

  const TLyrPanelGeom& Geom() const { return G; }
  // The list rectangle in client coordinates.
  QRect ListRect() const;
  // The list as it is drawn now, list coordinates.
  QImage RenderList();
  // The display position of the row at client y (HitTestLyrRow).
  int HitTestRow(int clientY) const;
  // Item k of the row at the position as last drawn, client coordinates; empty when the item
  // was not drawn.
  QRect ItemRect(int pos, int k) const;
  // The row's text as drawn: its name and the texts of its drawn items.
  QString RowName(int pos) const;
  QString ItemText(int pos, int k) const;
  CLightButton* Button(int id) const;
  QScrollBar* ScrollBar() const { return Scroll; }
  bool IsDragStarted() const { return DragStarted; }

  // A context menu of the row at the position, as it opens there (the mask and layer menus
  // make the layer current first). Each action's data is its string id.
  std::unique_ptr<QMenu> MakeMenu(TLyrMenu kind, int pos);
  // Runs the chosen item of a menu of the row.
  void RunMenuItem(TLyrMenu kind, int pos, int itemId);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct TRowItems {
    std::array<QRect, MAX_LYR_PARAM_ITEMS> Rects;  // list coordinates
    std::array<QString, MAX_LYR_PARAM_ITEMS> Texts;
    QString Name;
  };

  void CalcGeom();
  void LayOutControls();
  void OnScrollBar(int value);
  void SetScroll(int offset);
  void DrawRow(QPainter& p, int pos, int y0, bool forDrag, int onlyItem);
  void DrawRowTexts(QPainter& p, const TLayer& l, int pos, int y0, int onlyItem);
  void DrawMaskMarks(QPainter& p, const TLayer& l, int y0);
  void DrawLockGlyph(QPainter& p, const TLayer& l, int y0);
  void DrawDropMarker(QPainter& p);
  void StartDragImage(bool make, int pos);
  void UpdateDropTarget();
  void OnParamDrop(int clientY);
  void OnRowDrop();
  void OnClick(const QMouseEvent& event, int pos);
  bool OnLabelClick(const QPoint& point, int pos, Qt::KeyboardModifiers mods);
  void OnRightClick(const QPoint& point, const QPoint& global);
  void OnVisibilityClick(int pos, Qt::KeyboardModifiers mods);
  void OnThumbnailClick(int pos);
  void AfterMaskMenu(int slot, int itemId);
  void RedrawMainView();
  bool IsLaser() const;
  bool IsMaking() const;
  QFont ItemFont(bool bold) const;

  TRunCommand RunCommand;
  CLightButton* Add = nullptr;
  CLightButton* Repeat = nullptr;
  CLightButton* Delete = nullptr;
  CLightButton* Overlay = nullptr;
  QScrollBar* Scroll = nullptr;
  TLyrPanelGeom G;
  QImage IconRaster, IconVector, IconHidden;
  std::array<TRowItems, 30> Rows;  // by display position, as last drawn

  // The drag (armed from a press on the text area until the release).
  bool DragArmed = false;
  bool DragStarted = false;
  QPoint PressPoint;
  int GrabOffset = 0;
  int DragSource = -1;
  int DropTarget = -1;
  int DragItem = -1;  // -1 a row drag, else the parameter item
  uint32_t DragSlotSel = 0;
  int AutoScroll = 0;
  int PointerY = 0;  // relative to the list top
  QImage DragImage;
  int DragTimer = 0;
};
