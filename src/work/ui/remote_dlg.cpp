/*
 * Paints the remote keypad with its display and passes mouse presses on as keys. The constructor
 * resets the shared block gWorkThread.RKbd, computes the geometry, builds the paths and fonts from
 * it and then starts the timer. Timer ticks, presses and releases yield marks, which UpdatePanel
 * turns into an invalid region; paintEvent later draws from the shared block and Panel.
 */
#include "work/ui/remote_dlg.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <cmath>

#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/sans_font.h"
#include "link/exchange/mx_protocol.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int kRemoteCaption = 61971;  // "Remote"
constexpr int kRemoteWidthDu = 203;
constexpr int kRemoteHeightDu = 200;
constexpr int kRemoteTickMs = 100;
constexpr QRgb kBeige = 0xFFF5F5DC;
constexpr QRgb kKeypadGrey = 0xFFA9A9A9;
constexpr QRgb kKeyActive = 0xFFFFFFFF;
constexpr QRgb kKeyHeld = 0xFFFFB6C1;
constexpr QRgb kKeyInactive = 0xFF808080;
constexpr QRgb kDigitGreen = 0xFF556B2F;
constexpr QRgb kDisplayBlue = 0xFF00008B;
constexpr QRgb kInactiveRed = 0xFF8B0000;
constexpr QRgb kBlack = 0xFF000000;
constexpr int kLabelWeight = 700;
constexpr int kDisplayWeight = 600;

QString Str(int id) { return QString::fromStdString(LoadStr(id)); }

// TRect holds edges while QRect takes a size: left 10 and right 50 give a width of 40, with 49 as
// the last column covered.
QRect ToQRect(const TRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The outline points right at 0 degrees. Qt's y axis runs downward, so a positive angle turns
// clockwise and 90 points down.
double ArrowAngle(TArrowDir dir) {
  switch (dir) {
    case ARROW_LEFT: return 180.0;
    case ARROW_UP: return -90.0;
    case ARROW_DOWN: return 90.0;
    default: return 0.0;
  }
}

// The arrow outline turned to its direction, scaled sx along its length and sy across, centred
// on the point.
QPainterPath PlacedArrow(const QPainterPath& arrow, TArrowDir dir, double sx, double sy,
                         QPointF centre) {
  // Qt applies the call made last first: the outline is scaled about its own origin, then turned,
  // then moved. So sx follows the arrow's length, and for an up arrow it stretches the height.
  QTransform t;
  t.translate(centre.x(), centre.y());
  t.rotate(ArrowAngle(dir));
  t.scale(sx, sy);
  return t.map(arrow);
}

}  // namespace

CRemoteDlg::CRemoteDlg()
    : CToolDlg(PANEL_REMOTE, Str(kRemoteCaption)), Panel(IsRemoteComPort(XOptions)) {
  // Cleared before the timer starts, so that a key, exit request or link state left in the shared
  // block does not carry over into this panel.
  TRemoteKbd& r = gWorkThread.RKbd;
  r.RKbdKey = RKBD_NO_KEY;
  r.RKbdExitReq = false;
  r.IsRKbdMgStream = false;
  r.IsRKbdLinked = false;
  Background = palette().color(QPalette::Button);
  Background.setAlpha(255);
  const QFontMetrics fm(font());
  // The size is given in dialog units, a quarter of the average character width and an eighth of
  // the font height. A 6 x 16 pixel font gives 203 * 6 / 4 = 304 by 200 * 16 / 8 = 400 pixels.
  setFixedSize(kRemoteWidthDu * fm.averageCharWidth() / 4, kRemoteHeightDu * fm.height() / 8);
  // Reads width() and height(), so the fixed size must be set first; KeyPath and MakeFonts in turn
  // need Geo.
  Geo = MakeRemoteGeometry(width(), height(), logicalDpiX(), logicalDpiY());
  KeyPath.addRoundedRect(QRectF(0, 0, Geo.KeyW, Geo.KeyH), Geo.Radius, Geo.Radius);
  // Points right, 10 units long and 8 across, centred on the origin so that PlacedArrow can scale
  // and turn it about its middle.
  ArrowPath.addPolygon(QPolygonF({{-5, 2}, {-1, 2}, {-1, 4}, {5, 0}, {-1, -4}, {-1, -2}, {-5, -2}}));
  ArrowPath.closeSubpath();
  MakeFonts();
  connect(&Timer, &QTimer::timeout, this, [this] { OnTimer(); });
  Timer.start(kRemoteTickMs);
  UpdatePanel(RKBD_MARK_ALL);
}

// The ticks can start the remote thread, so they end before the thread is stopped.
CRemoteDlg::~CRemoteDlg() {
  Timer.stop();
  StopRemoteThread();
}

void CRemoteDlg::MakeFonts() {
  // Makes a measuring callback for one font weight: from a height and a text it builds that font
  // and returns the text's width in pixels.
  const auto widthIn = [](int weight) {
    return [weight](int height, const std::string& text) {
      return QFontMetricsF(MakeArialLogFont(height, 0, weight)).horizontalAdvance(
          QString::fromStdString(text));
    };
  };
  const double h = FitRemoteLabelHeight(Geo.KeyW, Geo.KeyH, widthIn(kLabelWeight));
  LabelF = MakeArialLogFont(RemoteLabelFontHeight(h), 0, kLabelWeight);
  LargeF = MakeArialLogFont(RemoteLargeFontHeight(h), 0, kLabelWeight);
  const int displayHeight = FitRemoteDisplayHeight(Geo.Display, widthIn(kDisplayWeight));
  DisplayF = MakeArialLogFont(displayHeight, 0, kDisplayWeight);
  const QFontMetricsF m(DisplayF);
  // A display cell is as wide as a W, rounded to whole pixels; DrawDisplay centres narrower
  // characters in it.
  Cw = static_cast<int>(std::lround(m.horizontalAdvance(QStringLiteral("W"))));
  Ch = static_cast<int>(std::lround(m.height()));
}

QRect CRemoteDlg::KeyCell(int key) const { return ToQRect(RemoteKeyRect(Geo, key)); }

void CRemoteDlg::UpdatePanel(unsigned flags) {
  if (flags & TOOL_REFRESH_TITLE) UpdateTitleCount();
  // Compared as a whole value: this mark has all the flag bits set, so a test with & would match
  // any single flag too.
  if (flags == RKBD_MARK_ALL) {
    update();
    return;
  }
  QRegion region;
  if (flags & RKBD_MARK_KEYPAD) {
    // The low byte picks the key, so 5 invalidates only key 5; a value of RKBD_KEYS or more
    // invalidates the whole window.
    const unsigned low = flags & 0xFF;
    // The outline pen is centred on the key's edge and paints partly outside the cell. Growing by
    // the pen width, rounded up (1.5 becomes 2), keeps old outline pixels from staying behind.
    const int grow = static_cast<int>(std::ceil(Geo.PenWidth));
    region += low < RKBD_KEYS ? KeyCell(static_cast<int>(low)).adjusted(-grow, -grow, grow, grow)
                              : rect();
  }
  if (flags & RKBD_MARK_DISPLAY) region += ToQRect(Geo.Display).adjusted(-2, -2, 2, 2);
  if (!region.isEmpty()) update(region);
}

void CRemoteDlg::OnTimer() {
  const unsigned marks = RemoteTick(Panel);
  if (marks) UpdatePanel(marks);
}

void CRemoteDlg::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Everything is drawn on each call, but the clip limits the effect to the invalidated region,
  // such as a single key.
  p.setClipRegion(event->region());
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Background);
  const QRect box = ToQRect(Geo.Display);
  p.fillRect(box, QColor::fromRgba(kBeige));
  QPen frame(QColor::fromRgba(kBlack), 2);
  frame.setJoinStyle(Qt::RoundJoin);
  p.setPen(frame);
  p.drawRect(box);
  DrawDisplay(p);
  const int grow = RemotePtToPx(2.0, logicalDpiX());
  p.fillRect(ToQRect(Geo.Keypad).adjusted(-grow, -grow, grow, grow), QColor::fromRgba(kKeypadGrey));
  // Read once, so that all keys in this pass are compared with the same value.
  const int held = gWorkThread.RKbd.RKbdKey;
  for (int key = 0; key < RKBD_KEYS; ++key) DrawKey(p, key, key == held);
}

void CRemoteDlg::DrawKey(QPainter& p, int key, bool held) {
  const TRemoteKbd& r = gWorkThread.RKbd;
  const TRemoteKey& def = RemoteKeys()[static_cast<size_t>(key)];
  // Without the link only key 0 can be active, and only while IsRKbdMgStream is set. A held key
  // that is not active stays grey.
  const bool active = r.IsRKbdLinked || (r.IsRKbdMgStream && key == 0);
  const QRgb fill = active ? (held ? kKeyHeld : kKeyActive) : kKeyInactive;
  const QRect cell = KeyCell(key);
  QPen pen(QColor::fromRgba(kBlack), Geo.PenWidth);
  pen.setJoinStyle(Qt::RoundJoin);
  const QPainterPath outline = KeyPath.translated(cell.topLeft());
  p.fillPath(outline, QColor::fromRgba(fill));
  p.strokePath(outline, pen);

  const QPointF centre(cell.left() + Geo.KeyW / 2.0, cell.top() + Geo.KeyH / 2.0);
  double labelShift = 0.0;
  if (def.Arrow != ARROW_NONE) {
    // Arrow and label move apart by a sixth of the key. With KeyW 60 a left arrow sits 5 left of
    // the centre and its label 10 right of it; other arrows sit 5 right and their labels 10 left.
    const double sixth = Geo.KeyW / 6.0;
    const double x = centre.x() - 5 + (def.Arrow == ARROW_LEFT ? 0.0 : sixth);
    const QPainterPath arrow =
        PlacedArrow(ArrowPath, def.Arrow, Geo.KeyW / 40.0, Geo.KeyH / 32.0, {x, centre.y()});
    p.fillPath(arrow, QColor::fromRgba(kBlack));
    p.strokePath(arrow, pen);
    labelShift = def.Arrow == ARROW_LEFT ? sixth : -sixth;
  }
  const QFont& font = def.Large ? LargeF : LabelF;
  const QString label = Str(def.LabelId);
  const QRectF size = GdipMeasureText(p, label, font);
  GdipDrawTextHalo(p, label, font,
                   {centre.x() + labelShift - size.width() / 2, centre.y() - size.height() / 2}, 0,
                   kBlack);
  // A negative digit means that the key has none in its corner.
  if (def.Digit < 0) return;
  const QString digit = QString::number(def.Digit);
  // QRect::right() is one less than left plus width, hence the + 1 below: a cell at 10, 40 wide,
  // ends at 50 although right() gives 49.
  const QRectF box = GdipMeasureText(p, digit, LabelF);
  GdipDrawTextHalo(p, digit, LabelF,
                   {cell.right() + 1 - Geo.DigitInset - box.width(),
                    cell.bottom() + 1 - Geo.DigitInset - box.height()},
                   0, kDigitGreen);
}

void CRemoteDlg::DrawDisplay(QPainter& p) {
  const TRect& b = Geo.Display;
  p.fillRect(ToQRect(b).adjusted(2, 2, -2, -2), QColor::fromRgba(kBeige));
  if (!gWorkThread.RKbd.IsRKbdLinked) {
    p.save();
    // Intersecting keeps the paint event's own clip in force while long messages are cut off at
    // the display box.
    p.setClipRect(ToQRect(b), Qt::IntersectClip);
    GdipDrawTextHalo(p, Str(RKBD_INACTIVE_TEXT), DisplayF, {b.left + 1.0, b.top + 1.0}, 0,
                     kInactiveRed);
    if (Panel.Reason > 0)
      GdipDrawTextHalo(p, Str(Panel.Reason), DisplayF, {b.left + 1.0, b.top + Ch + 2.0}, 0,
                       kInactiveRed);
    p.restore();
    return;
  }
  const auto cells = DecodeRemoteDisplay(Panel.Display);
  QPen pen(QColor::fromRgba(kDisplayBlue), 1);
  for (int i = 0; i < RKBD_TEXT_SIZE; ++i) {
    const TRemoteCell& cell = cells[static_cast<size_t>(i)];
    int x = 0;
    int y = 0;
    RemoteCellOrigin(b, Cw, Ch, i, x, y);
    if (cell.Arrow != ARROW_NONE) {
      // The outline is 10 by 8 units, so 0.08 * Cw makes it 0.8 of a cell long: with Cw 20, 16
      // pixels by 12.8.
      const QPainterPath arrow = PlacedArrow(ArrowPath, cell.Arrow, 0.08 * Cw, 0.08 * Cw,
                                             {x + Cw / 2.0, y + Ch / 2.0});
      p.fillPath(arrow, QColor::fromRgba(kDisplayBlue));
      p.strokePath(arrow, pen);
      continue;
    }
    if (cell.Text.empty()) continue;
    const QString text = QString::fromStdString(cell.Text);
    const QRectF size = GdipMeasureText(p, text, DisplayF);
    // A character wider than its cell starts at the cell's left edge instead of reaching into the
    // one before.
    GdipDrawTextHalo(p, text, DisplayF, {x + std::max(0.0, (Cw - size.width()) / 2), double(y)}, 0,
                     kDisplayBlue);
  }
}

void CRemoteDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int key = RemotePressKey(Geo, at.x(), at.y());
  if (key >= 0) UpdatePanel(RKBD_MARK_KEY | static_cast<unsigned>(key));
}

void CRemoteDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The position is not checked: Qt sends the release to the widget that got the press, so the key
  // is let go even when the mouse has left it.
  const int key = RemoteReleaseKey();
  if (key >= 0) UpdatePanel(RKBD_MARK_KEY | static_cast<unsigned>(key));
}
