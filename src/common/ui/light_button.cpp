/*
 * Paints a push button from a snapshot of its state. CLightButton::Look gathers the widget's state
 * into a TLightButtonLook, and DrawLightButton paints from that alone, so it needs no widget.
 * Setters store their value and ask for a redraw. The picture's place is worked out from the
 * current size at each request, which is how it follows layout changes.
 */
#include "common/ui/light_button.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/frame/dpi_scale.h"
#include "common/texts/string_table.h"
#include "common/ui/tool_dlg.h"

namespace {

// DrawBevel also uses this as its number of lines and has colours for two only: a larger inset
// would repeat the inner pair.
constexpr int kInset = 2;

// A 2-pixel bevel: the outer line in the first pair, the inner one in the second; the top and
// left edges take the first colour of a pair, the bottom and right ones the second.
void DrawBevel(QPainter& p, const QRect& r, bool pressed, const QPalette& pal) {
  const QColor light = pal.color(QPalette::Light);
  const QColor midlight = pal.color(QPalette::Midlight);
  const QColor dark = pal.color(QPalette::Dark);
  const QColor shadow = pal.color(QPalette::Shadow);
  const QColor outerTl = pressed ? shadow : light;
  const QColor outerBr = pressed ? light : shadow;
  const QColor innerTl = pressed ? dark : midlight;
  const QColor innerBr = pressed ? midlight : dark;
  for (int i = 0; i < kInset; ++i) {
    const QRect e = r.adjusted(i, i, -i, -i);
    if (e.width() <= 0 || e.height() <= 0) break;
    const QColor& tl = i == 0 ? outerTl : innerTl;
    const QColor& br = i == 0 ? outerBr : innerBr;
    // The top and left lines stop one pixel short, so the top-right and bottom-left corners belong
    // to the bottom and right colour.
    p.fillRect(QRect(e.left(), e.top(), e.width() - 1, 1), tl);
    p.fillRect(QRect(e.left(), e.top(), 1, e.height() - 1), tl);
    p.fillRect(QRect(e.left(), e.bottom(), e.width(), 1), br);
    p.fillRect(QRect(e.right(), e.top(), 1, e.height()), br);
  }
}

// A band of that width just inside the rectangle.
void FillRing(QPainter& p, const QRect& r, int width, const QColor& color) {
  if (r.width() <= 0 || r.height() <= 0) return;
  // The cap of half a side, rounded up, keeps a thick band inside a small rectangle: width 3 in a
  // 4 x 10 rectangle gives min(3, 2, 5) = 2, which fills it.
  const int w = std::min({width, (r.width() + 1) / 2, (r.height() + 1) / 2});
  p.fillRect(QRect(r.left(), r.top(), r.width(), w), color);
  // QRect's bottom() and right() are the last pixel inside the rectangle, hence the + 1 for a band
  // that ends exactly on the edge.
  p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), color);
  p.fillRect(QRect(r.left(), r.top(), w, r.height()), color);
  p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), color);
}

// Every other pixel of the rectangle's outline.
void DrawFocusDots(QPainter& p, const QRect& r, const QColor& color) {
  if (r.width() <= 0 || r.height() <= 0) return;
  for (int x = r.left(); x <= r.right(); x += 2) {
    p.fillRect(QRect(x, r.top(), 1, 1), color);
    p.fillRect(QRect(x, r.bottom(), 1, 1), color);
  }
  for (int y = r.top(); y <= r.bottom(); y += 2) {
    p.fillRect(QRect(r.left(), y, 1, 1), color);
    p.fillRect(QRect(r.right(), y, 1, 1), color);
  }
}

bool TakesRing(const QColor& background) {
  // The mask drops the alpha byte, so the comparison is on red, green and blue alone.
  const QRgb rgb = background.rgb() & 0xFFFFFF;
  return rgb == (ToolPanelBackground().rgb() & 0xFFFFFF) || rgb == 0xFFFF50;
}

}  // namespace

void DrawLightButton(QPainter& p, const TLightButtonLook& look) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect inner = look.Rect.adjusted(kInset, kInset, -kInset, -kInset);
  p.fillRect(inner, look.Palette.color(QPalette::Button));
  DrawBevel(p, look.Rect, look.Toggled != look.Down, look.Palette);
  if (look.Toggled) {
    // fromRgba keeps the alpha that the QColor(QRgb) constructor would drop, so a translucent
    // colour blends with the button face already painted.
    p.fillRect(inner, QColor::fromRgba(look.OnColor));
  } else if (qAlpha(look.NormalColor) != 0) {
    p.fillRect(inner, QColor::fromRgba(look.NormalColor));
  }
  if (look.Enabled && TakesRing(look.Background)) {
    // The ring is 2.5 points wide: round(3.33) = 3 pixels at 96 dpi, 5 pixels at 144 dpi.
    const int pen = std::max(static_cast<int>(std::lround(look.DpiX * 2.5 / 72)), 1);
    FillRing(p, inner.adjusted(kInset, kInset, -kInset, -kInset), pen, look.Background.rgb());
  }
  if (!look.Picture.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(look.PictureRect, look.Picture);
  } else if (!look.Text.isEmpty()) {
    p.setFont(look.Font);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    p.setPen(Qt::white);
    p.drawText(look.Rect.translated(1, 1), flags, look.Text);
    p.setPen(Qt::black);
    p.drawText(look.Rect, flags, look.Text);
  }
  if (!look.Enabled) {
    // Painted after the picture or text so that these fade too; the bevel lies outside the inner
    // area and keeps its colours.
    p.fillRect(inner, QColor::fromRgba(kLightButtonDisabledVeil));
  } else if (look.Focused) {
    DrawFocusDots(p, look.Rect.adjusted(kInset, kInset, -kInset, -kInset),
                  look.Palette.color(QPalette::WindowText));
  }
  p.restore();
}

QRect LightButtonPictureRect(const QSize& button, const QSize& picture, double scale) {
  // A button narrower or lower than 4 pixels gets an empty area instead of a negative one.
  const QRect area(kInset, kInset, std::max(button.width() - 2 * kInset, 0),
                   std::max(button.height() - 2 * kInset, 0));
  // Width and height are capped separately, so an oversized picture loses its proportions: 40 x 20
  // at scale 1 in a 34 x 34 button has a 30 x 30 area and lands at (2, 7) as 30 x 20.
  const int w = std::min(static_cast<int>(std::lround(picture.width() * scale)), area.width());
  const int h = std::min(static_cast<int>(std::lround(picture.height() * scale)), area.height());
  return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h);
}

CLightButton::CLightButton(QWidget* parent) : QPushButton(parent) {}

bool CLightButton::Toggle() {
  SetToggled(!Toggled);
  return Toggled;
}

void CLightButton::SetToggled(bool on) {
  Toggled = on;
  update();
}

void CLightButton::SetIcon(const QImage& picture) {
  // The scale is taken once, at this call; a later change of the screen's resolution does not
  // alter it until a picture is set again.
  SetIcon(picture, GetDpiScale(logicalDpiY()));
}

void CLightButton::SetIcon(const QImage& picture, double scale) {
  PictureImage = picture;
  PicScale = scale;
  // repaint() paints before it returns, whereas the update() of the other setters only queues a
  // paint.
  repaint();
}

QRect CLightButton::PictureRect() const {
  return PictureImage.isNull() ? QRect()
                               : LightButtonPictureRect(size(), PictureImage.size(), PicScale);
}

void CLightButton::SetIcon(const QString& resource) {
  const QImage picture(resource);
  if (!picture.isNull()) SetIcon(picture);
}

void CLightButton::SetText(const QString& text) {
  // DrawLightButton prefers a picture to the text, so the label would stay invisible if the
  // picture were kept.
  PictureImage = QImage();
  setText(text);
  update();
}

void CLightButton::SetTextId(int stringId) { SetText(QString::fromStdString(LoadStr(stringId))); }

void CLightButton::SetNormalColor(QRgb color) {
  NormalColor = color;
  update();
}

void CLightButton::SetOnColor(QRgb color) {
  OnColor = color;
  update();
}

void CLightButton::SetFontWeight(int weight) {
  FontWeight = std::clamp(weight, 100, 900);
  update();
}

TLightButtonLook CLightButton::Look() const {
  TLightButtonLook look;
  look.Rect = rect();
  look.Toggled = Toggled;
  look.Down = isDown();
  look.Enabled = isEnabled();
  look.Focused = hasFocus();
  // The parent's window colour stands for what lies behind the button; a button without a parent
  // uses its own.
  const QWidget* behind = parentWidget() ? parentWidget() : this;
  look.Background = behind->palette().color(QPalette::Window);
  look.NormalColor = NormalColor;
  look.OnColor = OnColor;
  look.DpiX = logicalDpiX();
  look.Palette = palette();
  look.Picture = PictureImage;
  look.PictureRect = PictureRect();
  look.Text = text();
  look.Font = font();
  look.Font.setWeight(static_cast<QFont::Weight>(FontWeight));
  return look;
}

void CLightButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawLightButton(p, Look());
}
