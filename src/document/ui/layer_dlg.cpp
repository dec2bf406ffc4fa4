/*
 * Sets up the Layers panel's buttons and scroll bar, works out its geometry and manages the scroll
 * offset, which lives in gLayers->PanelScroll and not in the widget. A change of size runs
 * CalcGeom, LayOutControls and UpdateScrollBar in that order, as the later two use the geometry G
 * that the first computes. The bar and the wheel both go through SetScroll, while a change of
 * range or a jump to a layer goes through UpdateScrollBar. The row queries read Rows, so they
 * answer for the last drawing. The layer table may be absent, so gLayers is tested before use.
 */
#include "document/ui/layer_dlg.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "common/frame/dpi_scale.h"
#include "common/frame/main_frame.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/light_button.h"
#include "common/ui/sans_font.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/ui/layer_dlg_icons.h"

namespace {

constexpr int kCaption = 61160;
constexpr int kAddText = 61161, kRepeatText = 61162, kDeleteText = 61163, kOverlayText = 61164;
// The visibility icons' natural size.
constexpr int kIconSide = 16;
constexpr int kButtonH = 24;
constexpr int kPanelW = 330, kPanelH = 300;


}  // namespace

CLayerDlg::CLayerDlg(TRunCommand runCommand)
    : CToolDlg(PANEL_LAYERS, LoadQStr(kCaption)), RunCommand(std::move(runCommand)) {
  setMinimumSize(240, 160);
  resize(kPanelW, kPanelH);
  setMouseTracking(true);
  // Button is a reference to the member pointer, so the assignment in the loop below fills Add,
  // Repeat, Delete and Overlay themselves.
  const struct {
    CLightButton*& Button;
    int Id;
    int Text;
    int Command;
  } buttons[] = {{Add, IDC_LYR_ADD, kAddText, 33233},
                 {Repeat, IDC_LYR_REPEAT, kRepeatText, 33234},
                 {Delete, IDC_LYR_DELETE, kDeleteText, 33236},
                 {Overlay, IDC_LYR_OVERLAY, kOverlayText, 33238}};
  for (const auto& b : buttons) {
    b.Button = new CLightButton(this);
    b.Button->setObjectName(QString::number(b.Id));
    b.Button->SetText(LoadQStr(b.Text));
    b.Button->SetFontWeight(300);
    // A click must not take the keyboard focus away from the widget that has it.
    b.Button->setFocusPolicy(Qt::NoFocus);
    // Copied for the lambda, because the table is local to the constructor and gone when a button
    // is clicked.
    const int command = b.Command;
    connect(b.Button, &QPushButton::clicked, this, [this, command] {
      if (RunCommand) RunCommand(command);
      // The command may have changed the layers or the overlay option, so the button states are
      // worked out again.
      UpdateEnable();
    });
  }
  Scroll = new QScrollBar(Qt::Vertical, this);
  Scroll->setObjectName(QString::number(IDC_LYR_SCROLL));
  connect(Scroll, &QScrollBar::valueChanged, this, &CLayerDlg::OnScrollBar);

  IconHidden = MakeLyrHiddenIcon(kIconSide);
  CalcGeom();
  LayOutControls();
  UpdateScrollBar(-1);
  // While a layout is being made, neither the title count nor the rows are brought up to date;
  // Refresh and UpdateEnable hold back in the same way.
  if (!IsMaking()) {
    UpdateTitleCount();
    update();
  }
}

bool CLayerDlg::IsMaking() const { return gLayers && gLayers->IsMakingLayout; }

bool CLayerDlg::IsLaser() const { return IsLaserEngrave(); }

QFont CLayerDlg::ItemFont(bool bold) const {
  return MakeArialLogFont(gLayers ? gLayers->Metrics.FontHeight2 : 12, 0, bold ? 700 : 400);
}

void CLayerDlg::CalcGeom() {
  // Without a layer table the metrics for 96 dpi stand in, so G can be computed all the same.
  const TPanelMetrics metrics = gLayers ? gLayers->Metrics : CalcPanelMetrics(96, 96);
  const QFontMetricsF fm(MakeArialLogFont(metrics.FontHeight2, 0, 400));
  TLyrPanelMeasures m;
  m.ClientW = width();
  m.ClientH = height();
  m.AddButtonH = kButtonH;
  m.ScrollBarW = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  m.DpiX = logicalDpiX();
  m.DpiScale = GetDpiScale(logicalDpiY());
  m.IconH = kIconSide;
  m.DotsW = fm.horizontalAdvance("..");
  m.MW = fm.horizontalAdvance("M");
  m.MH = fm.height();
  m.TimeW = fm.horizontalAdvance("00:00");
  G = CalcLyrPanelGeom(metrics, m);
  // These two depend on G.IconSize and are made again with each geometry; the hidden icon is made
  // once, in the constructor.
  IconRaster = MakeLyrVisibleIcon(G.IconSize, false);
  IconVector = MakeLyrVisibleIcon(G.IconSize, true);
}

void CLayerDlg::LayOutControls() {
  const int s = G.M.SmallGap;
  const int listRight = G.List.right;
  // Four buttons and three gaps share the width up to the list's right edge, with 2 pixels kept at
  // the left. With listRight 302 and a gap of 4 each is (302 - 2 - 12) / 4 = 72 wide, and the last
  // runs from 230 to 302. None gets narrower than 40.
  const int buttonW = std::max(40, (listRight - 2 - 3 * s) / 4);
  CLightButton* row[] = {Add, Repeat, Delete, Overlay};
  for (int i = 0; i < 4; ++i) row[i]->setGeometry(2 + i * (buttonW + s), 1, buttonW, kButtonH);
  const int sbW = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  Scroll->setGeometry(width() - 1 - sbW, G.List.top, sbW, G.H);
}

void CLayerDlg::resizeEvent(QResizeEvent* event) {
  CToolDlg::resizeEvent(event);
  CalcGeom();
  LayOutControls();
  UpdateScrollBar(-1);
}

QRect CLayerDlg::ListRect() const { return QRect(G.List.left, G.List.top, G.W, G.H); }

CLightButton* CLayerDlg::Button(int id) const {
  switch (id) {
    case IDC_LYR_ADD:
      return Add;
    case IDC_LYR_REPEAT:
      return Repeat;
    case IDC_LYR_DELETE:
      return Delete;
    case IDC_LYR_OVERLAY:
      return Overlay;
    default:
      return nullptr;
  }
}

void CLayerDlg::UpdateEnable() {
  // Counts as closed when there is no main frame.
  const bool framesClosed = !(gMainFrame && gMainFrame->IsFramePanelOpen());
  const bool transform = gLayers && gLayers->IsTransform;
  Add->setEnabled(!transform && GetBusyLyrSlot() < 0 && framesClosed);
  Delete->setEnabled(CanDeleteLyr() && framesClosed);
  Repeat->setEnabled(gLayers && gLayers->HasLayers() && !transform && framesClosed);
  Overlay->setEnabled(true);
  Overlay->SetToggled(XOptions.IsShowLyrOverlap != 0);
  if (!IsMaking()) update();
}

void CLayerDlg::Refresh(int flags) {
  if (IsMaking()) return;
  if (flags & TOOL_REFRESH_TITLE) UpdateTitleCount();
  if (flags & 0x200) update();
}

// The whole panel is repainted; the position is not used.
void CLayerDlg::RepaintLyrRow(int) { update(); }

void CLayerDlg::UpdateLyrScrollRange() { UpdateScrollBar(-1); }

void CLayerDlg::ScrollToLyr(int position) {
  if (!gLayers || position < 0 || position >= gLayers->Count) return;
  // Taken with 0 as the last argument, so that the result can be compared with the scroll offset
  // directly.
  const int top = G.RowTop(position, gLayers->Count, 0);
  int offset = gLayers->PanelScroll;
  if (top < offset) offset = top;
  // A row below the view is brought just to its bottom edge. With rows 40 high, a list 200 high
  // and offset 0, a row at 240 gives 240 + 40 - 200 = 80. A row already in full view leaves the
  // offset as it is.
  if (top + G.M.RowHeight > offset + G.H) offset = top + G.M.RowHeight - G.H;
  UpdateScrollBar(offset);
  update();
}

void CLayerDlg::UpdateScrollBar(int offset) {
  if (!gLayers) return;
  const TLyrScrollRange range = LyrScrollRange(G, gLayers->Count);
  if (offset >= 0) gLayers->PanelScroll = offset;
  // Clamped even when no new offset is given (-1), because the range may have shrunk since the
  // offset was stored.
  gLayers->PanelScroll = ClampLyrScroll(gLayers->PanelScroll, range);
  // Changing the range can move the bar's value, which would otherwise come back through
  // OnScrollBar in the middle of the update.
  const QSignalBlocker block(Scroll);
  Scroll->setRange(0, range.Max);
  Scroll->setPageStep(std::max(range.Page, 1));
  Scroll->setSingleStep(G.M.RowHeight);
  Scroll->setValue(gLayers->PanelScroll);
  Scroll->setEnabled(range.Page > 0);
}

void CLayerDlg::OnScrollBar(int value) { SetScroll(value); }

void CLayerDlg::SetScroll(int offset) {
  if (!gLayers) return;
  offset = ClampLyrScroll(offset, LyrScrollRange(G, gLayers->Count));
  // An unchanged offset, such as a wheel turn at the end of the range, causes no repaint.
  if (offset == gLayers->PanelScroll) return;
  gLayers->PanelScroll = offset;
  const QSignalBlocker block(Scroll);
  Scroll->setValue(offset);
  update();
}

void CLayerDlg::wheelEvent(QWheelEvent* event) {
  // Accepted even outside the list, so that the wheel does not go on to a parent widget.
  event->accept();
  if (!gLayers || !ListRect().contains(event->position().toPoint())) return;
  SetScroll(WheelLyrScroll(G, gLayers->Count, gLayers->PanelScroll, event->angleDelta().y()));
}

int CLayerDlg::HitTestRow(int clientY) const {
  return gLayers ? HitTestLyrRow(G, gLayers->Count, gLayers->PanelScroll, clientY) : -1;
}

QRect CLayerDlg::ItemRect(int pos, int k) const {
  // The limits are those of the Rows array, not the current layer count.
  if (pos < 0 || pos >= static_cast<int>(Rows.size()) || k < 0 || k >= MAX_LYR_PARAM_ITEMS)
    return {};
  const QRect r = Rows[static_cast<size_t>(pos)].Rects[static_cast<size_t>(k)];
  return r.isEmpty() ? QRect() : r.translated(G.List.left, G.List.top);
}

QString CLayerDlg::RowName(int pos) const {
  return pos >= 0 && pos < static_cast<int>(Rows.size()) ? Rows[static_cast<size_t>(pos)].Name
                                                         : QString();
}

QString CLayerDlg::ItemText(int pos, int k) const {
  // An empty rectangle covers both an index out of range and an item that was not drawn, so the
  // lookup below needs no checks of its own.
  if (ItemRect(pos, k).isEmpty()) return {};
  return Rows[static_cast<size_t>(pos)].Texts[static_cast<size_t>(k)];
}

void CLayerDlg::RedrawMainView() {
  if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
}
