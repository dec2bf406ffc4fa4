// The 2D work view's G-code listing: the toolpath's lines from the top line, painted from the
// two cached text blocks, with the cursor row of the current line moved by the keys, the wheel,
// the scroll bar and the mouse, and the context menu of the selection marks.

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/sans_font.h"
#include "document/seams/mill_view_services.h"
#include "link/worker/work_queries.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"
#include "views/listing/listing.h"
#include "views/listing/listing_menu.h"
#include "views/listing/listing_source.h"
#include "views/listing/panel_line.h"
#include "views/listing/toolpath_listing_source.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/listing_paint.h"

namespace {

// The listing font's weight.
constexpr int kListingWeight = 600;
// The gutter is 4.5 points wide; a row adds 2 points to the font's height, at least 3 pixels.
constexpr double kGutterPt = 4.5;
constexpr double kRowGapPt = 2.0;
constexpr int kMinRowGap = 3;
constexpr double kPointsPerInch = 72.0;
// A wheel notch.
constexpr int kWheelNotch = 120;

}  // namespace

// The source is made before the listing that points to it, and the font comes last because
// SetListingFont writes its measures into Lst. The bar's two signals are both needed: one reports
// moves, the other also steps that cannot move it.
void CKweltView::SetUpListing() {
  ToolpathSource = std::make_unique<TToolpathListingSource>();
  ToolpathSource->CurLineShown = [this](int line) { emit ListingLineChanged(line); };
  Lst = std::make_unique<TListing>(ToolpathSource.get());
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &CKweltView::ListingBarAction);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CKweltView::ListingBarMoved);
  SetListingFont(true, true);
}

// Mill mode always shows the listing, engraving only beside a 3D view. The scroll bar handlers ask
// this because the same bar also scrolls the other views.
bool CKweltView::IsListingCase() const {
  return IsMillMode() || (IsEngraveMode() && MillViewServices().Has3DView());
}

void CKweltView::SetListingSource(IListingSource* source) {
  // Null brings back the view's own toolpath source, so the listing is not left without one.
  Lst->SetSource(source ? source : ToolpathSource.get());
}

void CKweltView::SetListingFont(bool on, bool keepPos) {
  if (!keepPos) {
    IListingSource* source = Lst->GetSource();
    // The source's current line is set back too, provided it has lines; otherwise the cursor and
    // the source would name different lines.
    if (source && source->LineCount() > 0) source->SetCurLine(0);
    Lst->Cursor = Lst->Top = Lst->LinesPerPage = Lst->ClientWidth = Lst->LineCount = 0;
    Lst->ScrollPos = 0;
  }
  if (!on) {
    HasListingFont = false;
    return;
  }
  // A font already made is kept, so a changed MillFontSize takes effect only after a call with on
  // false, which clears the flag.
  if (HasListingFont) return;
  const double dpiY = logicalDpiY();
  ListingFont = MakeArialLogFont(static_cast<int>(std::lround(XOptions.MillFontSize * dpiY / kPointsPerInch)),
                                 0, kListingWeight);
  const QFontMetricsF metrics(ListingFont, this);
  // At 96 dpi two points are 2.67 pixels and round to 3; at 72 dpi they are 2 and the minimum
  // lifts them to 3; at 144 dpi they give 4. The font's height is rounded up so that its last
  // pixel row is not cut off.
  Lst->RowHeight = std::max(kMinRowGap, static_cast<int>(std::lround(dpiY * kRowGapPt / kPointsPerInch))) +
                   static_cast<int>(std::ceil(metrics.height()));
  GutterWidth = logicalDpiX() * kGutterPt / kPointsPerInch;
  HasListingFont = true;
  // The layout uses the row height, so it follows the measuring.
  Lst->Layout(viewport()->width(), viewport()->height());
}

void CKweltView::SetListingLineCount(int n) {
  Lst->SetLineCount(n, IsStone());
  ApplyListingScrollSizes();
  ApplyListing();
}

void CKweltView::ResetListing() {
  Lst->Reset();
  ApplyListingScrollSizes();
  ApplyListing();
}

void CKweltView::ScrollListingTo(int top, int row) {
  Lst->ScrollTo(top, row);
  ApplyListing();
}

void CKweltView::GetListingPos(int& top, int& cursor) const {
  top = Lst->Top;
  cursor = Lst->Cursor;
}

int CKweltView::ListingLinesPerPage() const { return Lst->LinesPerPage; }

void CKweltView::ApplyListingScrollSizes() {
  horizontalScrollBar()->setRange(0, 0);
  QScrollBar* v = verticalScrollBar();
  // setRange can pull the bar's value into the new range and emit valueChanged. The flag makes
  // ListingBarMoved ignore that, so the listing does not take it for a user's scroll.
  MovingBar = true;
  v->setRange(0, Lst->MaxScroll());
  v->setPageStep(std::max(1, Lst->Page));
  v->setSingleStep(std::max(1, Lst->ScrollStep));
  MovingBar = false;
}

// Carries the state of Lst over to the widget and is called after each change of it. The range is
// set before the value, as a scroll bar clamps its value to the range it has. Then either the
// whole view or just the changed rows are repainted: row 3 at a height of 18 starts at y = 54.
void CKweltView::ApplyListing() {
  QScrollBar* v = verticalScrollBar();
  if (v->maximum() != Lst->MaxScroll()) ApplyListingScrollSizes();
  if (v->value() != Lst->ScrollPos) {
    MovingBar = true;
    v->setValue(Lst->ScrollPos);
    MovingBar = false;
  }
  if (Lst->DirtyAll) {
    viewport()->update();
  } else {
    for (int row : Lst->DirtyRows)
      viewport()->update(0, row * Lst->RowHeight, viewport()->width(), Lst->RowHeight);
  }
  // The marks are cleared once their updates are queued; left standing, they would repaint the
  // same rows on each later call.
  Lst->DirtyAll = false;
  Lst->DirtyRows.clear();
}

void CKweltView::PaintListing(QPainter& p, const QRect& area) {
  // The text is grid-fitted as the screen font hints it.
  p.setRenderHint(QPainter::TextAntialiasing, true);
  IListingSource* source = Lst->GetSource();
  std::vector<TListingRow> rows;
  // Without lines the list of rows stays empty, but the painting below still runs.
  if (source && source->LineCount() > 0) rows = PlanListingRows(*Lst, *source, ListingStyle);
  TListingGeometry g;
  g.RowHeight = Lst->RowHeight;
  g.ClientWidth = viewport()->width();
  g.GutterWidth = GutterWidth;
  PaintListingRows(p, area, g, ListingFont, rows);
  FollowPanelFrame();
}

void CKweltView::FollowPanelFrame() {
  if (!IsFramePanelActive() || !MillViewServices().Has3DView()) return;
  const int line = PanelFrameLine();
  // A line that is already current ends the chain here: the repaint that follows SetCurMillLine
  // finds the same number and queues nothing more.
  if (line < 0 || line == gToolpath.CurLine) return;
  // Made current once the paint is over: the listing scrolls and paints again for it.
  QMetaObject::invokeMethod(this, [line] { SetCurMillLine(line); }, Qt::QueuedConnection);
}

void CKweltView::ListingPress(QMouseEvent* event) {
  if (IsFramePanelActive()) return;
  const bool menu = event->button() == Qt::RightButton;
  if (!menu && event->button() != Qt::LeftButton) return;
  // Both buttons move the cursor first, so the menu opens for the line under the pointer and not
  // for the one that was current before.
  Lst->Click(static_cast<int>(event->position().y()));
  ApplyListing();
  IListingSource* source = Lst->GetSource();
  if (menu && source && source->LineCount() > 0 && !IsWorkRunning(true))
    ListingMenu(event->globalPosition().toPoint());
}

void CKweltView::ListingMenu(const QPoint& at) {
  int first = -1, last = -1;
  IListingSource* source = Lst->GetSource();
  // The source is used without a null test, since ListingPress opens the menu only for a source
  // that has lines.
  source->SelRange(first, last);
  QMenu menu(this);
  menu.setObjectName("ListingMenu");
  for (int code : ListingMenuItems(source->CurLine(), first, last, gToolpath.SelSpare[0] >= 0)) {
    if (code == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(QString::fromStdString(LoadStr(code)));
    // Each entry carries its text's code as data, and that code is what the signal sends, so the
    // choice does not depend on the language. A closed menu returns no action and sends nothing.
    a->setData(code);
  }
  if (QAction* chosen = menu.exec(at)) emit ListingMenuCommand(chosen->data().toInt());
}

bool CKweltView::ListingKey(QKeyEvent* event) {
  TListingKey key;
  switch (event->key()) {
    case Qt::Key_Up: key = TListingKey::Up; break;
    case Qt::Key_Down: key = TListingKey::Down; break;
    case Qt::Key_PageUp: key = TListingKey::PageUp; break;
    case Qt::Key_PageDown: key = TListingKey::PageDown; break;
    case Qt::Key_Home: key = TListingKey::Home; break;
    case Qt::Key_End: key = TListingKey::End; break;
    default: return false;
  }
  Lst->Key(key, event->modifiers() & Qt::ControlModifier);
  ApplyListing();
  event->accept();
  return true;
}

void CKweltView::ListingWheel(QWheelEvent* event) {
  event->accept();
  // With nothing to scroll, the delta is not saved up either, so it cannot cause a jump once the
  // listing grows.
  if (verticalScrollBar()->maximum() <= 0) return;
  // A high-resolution wheel steps once per notch's worth of its small deltas.
  WheelRest += event->angleDelta().y();
  // Whole notches are used up and the rest waits: three deltas of 50 make 150, which gives one
  // step up and leaves 30. A rest below zero does the same downwards.
  for (; WheelRest >= kWheelNotch; WheelRest -= kWheelNotch) Lst->Key(TListingKey::Up, false);
  for (; WheelRest <= -kWheelNotch; WheelRest += kWheelNotch) Lst->Key(TListingKey::Down, false);
  ApplyListing();
}

// Qt moves the slider's position before this signal and the value after it. Equal numbers
// therefore mean that the step could not move the bar, and the listing handles it through
// BarAtEnd; in the other case ListingBarMoved follows by itself.
void CKweltView::ListingBarAction(int action) {
  if (!IsListingCase()) return;
  const QScrollBar* v = verticalScrollBar();
  // Only a step that finds the bar at its end is the listing's own; the others move the bar.
  if (v->sliderPosition() != v->value()) return;
  TListingBarStep step;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: step = TListingBarStep::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: step = TListingBarStep::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: step = TListingBarStep::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: step = TListingBarStep::PageDown; break;
    default: return;
  }
  Lst->BarAtEnd(step);
  ApplyListing();
}

void CKweltView::ListingBarMoved(int value) {
  if (MovingBar || !IsListingCase()) return;
  Lst->BarMoved(value);
  // The listing may settle on a scroll position other than the bar's; ApplyListing then corrects
  // the bar under MovingBar, so this handler is not entered again for it.
  ApplyListing();
}
