#pragma once
// CLightButton: the flat push button of the tool panels. It can act as a toggle (drawn pressed
// and filled with its on colour while toggled; the owner flips it with Toggle), shows a picture
// scaled to the screen's resolution or an embossed text, and marks the disabled state with a
// white veil and the focus with a dotted rectangle.
//
// Drawing, inside the button's rectangle (the inner area is the rectangle less 2 pixels on each
// side):
// 1. a 2-pixel bevel, pressed when the toggle state and the mouse's hold differ (a toggled
//    button pops out while the mouse holds it), on the button face;
// 2. the inner area in the on colour while toggled, else in the normal colour unless that is
//    fully transparent;
// 3. when enabled over the tool-panel background (ToolPanelBackground) or RGB(255, 255, 80): a
//    ring in that background colour, max(round(dpi x 2.5 / 72), 1) pixels wide, 2 pixels inside
//    the inner area;
// 4. the picture at its place, or the text centred: white one pixel right and down, then black;
// 5. disabled: the inner area under ARGB 0x88FFFFFF; enabled with the focus: a dotted focus
//    rectangle 2 pixels inside the button.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QRgb>
#include <QString>

class QPainter;

// The on colour at construction: light green.
inline constexpr QRgb kLightButtonOnColor = 0xFF90EE90;
// The veil over a disabled button.
inline constexpr QRgb kLightButtonDisabledVeil = 0x88FFFFFF;

// Everything one drawing of a light button depends on.
struct TLightButtonLook {
  QRect Rect;                 // the whole button
  bool Toggled = false;
  bool Down = false;          // the mouse holds the button
  bool Enabled = true;
  bool Focused = false;
  QColor Background;          // the colour of what lies behind the button
  QRgb NormalColor = 0;       // alpha 0: no fill
  QRgb OnColor = kLightButtonOnColor;
  int DpiX = 96;
  QPalette Palette;           // the bevel's and the face's colours
  QImage Picture;             // drawn at PictureRect when not null
  QRect PictureRect;
  QString Text;
  QFont Font;                 // the text's font, at the button's weight
};

void DrawLightButton(QPainter& painter, const TLightButtonLook& look);

// Where a picture of that natural size goes in a button of that size at the user-interface
// scale (GetDpiScale): scaled and rounded, at most the inner area (the button less 2 pixels
// on each side), centred in it.
QRect LightButtonPictureRect(const QSize& button, const QSize& picture, double scale);

class CLightButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CLightButton(QWidget* parent = nullptr);

  bool IsToggled() const { return Toggled; }
  // Flips the toggle state, redraws and gives the new state.
  bool Toggle();
  void SetToggled(bool on);

  // The picture, at its natural size times the scale of the screen's resolution (or the scale
  // given), centred in the button (LightButtonPictureRect) and centred again whenever a layout
  // gives the button another size. A null picture sets none.
  void SetIcon(const QImage& picture);
  void SetIcon(const QImage& picture, double scale);
  // A picture of the program's resources (":/pictures/..."); nothing happens when there is none.
  void SetIcon(const QString& resource);
  // The label; either drops the picture.
  void SetText(const QString& text);
  void SetTextId(int stringId);

  void SetNormalColor(QRgb color);
  void SetOnColor(QRgb color);
  // The label's weight, 100..900 (400 normal, 700 bold; 700 at construction).
  void SetFontWeight(int weight);

  const QImage& Picture() const { return PictureImage; }
  QRect PictureRect() const;
  // What the next drawing shows.
  TLightButtonLook Look() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool Toggled = false;
  QImage PictureImage;
  double PicScale = 1;
  QRgb NormalColor = 0;
  QRgb OnColor = kLightButtonOnColor;
  int FontWeight = 700;
};
