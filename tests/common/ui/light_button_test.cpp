/*
 * Checks light buttons at two levels. DrawLightButton paints a TLightButtonLook into an image,
 * whose single pixels are compared with a fixed palette; CLightButton is then asked for the look,
 * the picture place and the grabbed image that follow from its own state. The tables start from
 * BaseLook and change just the fields under test, so a wrong pixel points to one state.
 */
#include "common/ui/light_button.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPalette>

#include "common/ui/tool_dlg.h"

namespace {

// Each role has its own colour, so a pixel tells which palette entry painted it.
constexpr QRgb kLight = 0xFFFFFFFF;
constexpr QRgb kMidlight = 0xFFE0E0E0;
constexpr QRgb kDark = 0xFF808080;
constexpr QRgb kShadow = 0xFF404040;
constexpr QRgb kFace = 0xFFD0D0D0;
constexpr QRgb kFocus = 0xFF000000;

QPalette FixedPalette() {
  QPalette pal;
  pal.setColor(QPalette::Light, QColor::fromRgba(kLight));
  pal.setColor(QPalette::Midlight, QColor::fromRgba(kMidlight));
  pal.setColor(QPalette::Dark, QColor::fromRgba(kDark));
  pal.setColor(QPalette::Shadow, QColor::fromRgba(kShadow));
  pal.setColor(QPalette::Button, QColor::fromRgba(kFace));
  pal.setColor(QPalette::WindowText, QColor::fromRgba(kFocus));
  return pal;
}

TLightButtonLook BaseLook() {
  TLightButtonLook look;
  look.Rect = QRect(0, 0, 40, 24);
  look.Background = QColor(0xF0, 0xF0, 0xF0);
  look.Palette = FixedPalette();
  return look;
}

QImage Draw(const TLightButtonLook& look) {
  QImage image(look.Rect.size(), QImage::Format_ARGB32);
  // The fill matches no expected colour, so a pixel the drawing leaves out fails the comparison.
  image.fill(0xFF123456);
  QPainter p(&image);
  DrawLightButton(p, look);
  return image;
}

// The veil over a colour, as the painter blends it.
QRgb Veiled(QRgb under) {
  // Blending a single pixel with the real painter gives the same rounding as the drawing under
  // test, which a hand-worked colour might miss by one.
  QImage image(1, 1, QImage::Format_ARGB32);
  image.fill(under);
  QPainter p(&image);
  p.fillRect(0, 0, 1, 1, QColor::fromRgba(kLightButtonDisabledVeil));
  p.end();
  return image.pixel(0, 0);
}

}  // namespace

TEST(LightButton, DrawsTheStatesItIsIn) {
  struct TCase {
    const char* Name;
    bool Toggled, Down, Enabled, Focused;
    // The bevel is sunk when exactly one of Toggled and Down is set. A toggled button held by the
    // mouse has both and so stands out again, while its inner colour stays that of the toggled
    // state.
    bool Pressed;     // the bevel
    QRgb Inner;       // the inner area, next to the bevel
    bool FocusDots;
  } cases[] = {
      {"plain", false, false, true, false, false, kFace, false},
      {"held by the mouse", false, true, true, false, true, kFace, false},
      {"toggled", true, false, true, false, true, kLightButtonOnColor, false},
      {"toggled and held pops out", true, true, true, false, false, kLightButtonOnColor, false},
      {"focused", false, false, true, true, false, kFace, true},
      {"disabled and toggled", true, false, false, true, true, Veiled(kLightButtonOnColor),
       false},
      {"disabled", false, false, false, false, false, Veiled(kFace), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TLightButtonLook look = BaseLook();
    look.Toggled = c.Toggled;
    look.Down = c.Down;
    look.Enabled = c.Enabled;
    look.Focused = c.Focused;
    const QImage image = Draw(look);
    // QRect::right() and bottom() give the last pixel inside, 39 and 23 here, so they can be used
    // directly as pixel positions.
    const int r = look.Rect.right();
    const int b = look.Rect.bottom();
    EXPECT_EQ(image.pixel(0, 0), c.Pressed ? kShadow : kLight);
    EXPECT_EQ(image.pixel(r, b), c.Pressed ? kLight : kShadow);
    EXPECT_EQ(image.pixel(1, 1), c.Pressed ? kDark : kMidlight);
    EXPECT_EQ(image.pixel(r - 1, b - 1), c.Pressed ? kMidlight : kDark);
    // The inner area: its middle, and where the focus rectangle would lie.
    EXPECT_EQ(image.pixel(20, 12), c.Inner);
    // The focus rectangle is dotted: on row 2 the pixels at x = 2 and 4 are painted and the one
    // between them keeps the inner colour, focused or not.
    EXPECT_EQ(image.pixel(3, 2), c.Inner);
    EXPECT_EQ(image.pixel(2, 2), c.FocusDots ? kFocus : c.Inner);
    EXPECT_EQ(image.pixel(4, 2), c.FocusDots ? kFocus : c.Inner);
    EXPECT_EQ(image.pixel(2, 4), c.FocusDots ? kFocus : c.Inner);
  }
}

TEST(LightButton, ThePanelBackgroundLeavesARingInsideTheInnerArea) {
  struct TCase {
    const char* Name;
    QColor Background;
    int Dpi;
    bool Enabled;
    // The width follows the resolution but isn't simply doubled, 3 at 96 dpi and 7 at 192, and it
    // stays at least one pixel at 10 dpi. A disabled button or a background other than the two
    // listed gets none.
    int Ring;  // its width in pixels, 0 none
  } cases[] = {
      {"tool panel", ToolPanelBackground(), 96, true, 3},
      {"yellow bar", QColor(255, 255, 80), 96, true, 3},
      {"tool panel at 192 dpi", ToolPanelBackground(), 192, true, 7},
      {"tool panel at 10 dpi", ToolPanelBackground(), 10, true, 1},
      {"disabled", ToolPanelBackground(), 96, false, 0},
      {"another background", QColor(255, 192, 193), 96, true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TLightButtonLook look = BaseLook();
    look.Toggled = true;
    look.Background = c.Background;
    look.DpiX = c.Dpi;
    look.Enabled = c.Enabled;
    const QImage image = Draw(look);
    const QRgb inner = c.Enabled ? kLightButtonOnColor : Veiled(kLightButtonOnColor);
    // The ring starts 2 pixels inside the inner area: 4 from the edge.
    EXPECT_EQ(image.pixel(3, 12), inner);
    // With a ring of 0 this loop doesn't run, and the next check then finds the inner colour at x
    // = 4 itself. With 3, pixels 4 to 6 show the background and pixel 7 is inner again.
    for (int x = 4; x < 4 + c.Ring; ++x) EXPECT_EQ(image.pixel(x, 12), c.Background.rgb()) << x;
    EXPECT_EQ(image.pixel(4 + c.Ring, 12), inner);
    // The same width is measured down from the top edge, in the middle of the button.
    EXPECT_EQ(image.pixel(20, 4 + c.Ring), inner);
  }
}

TEST(LightButton, TheNormalColourFillsOnlyWhenItIsNotTransparent) {
  TLightButtonLook look = BaseLook();
  look.NormalColor = 0xFF102030;
  EXPECT_EQ(Draw(look).pixel(20, 12), 0xFF102030u);
  // Only the alpha byte differs from the colour above; zero alpha leaves the palette's button
  // face.
  look.NormalColor = 0x00102030;
  EXPECT_EQ(Draw(look).pixel(20, 12), kFace);
}

TEST(LightButton, APictureScalesWithTheScreenAndStaysInside) {
  struct TCase {
    QSize Button;
    QSize Picture;
    double Scale;
    // The scaled picture is centred and limited to the button less 2 pixels on each side. 32 x 32
    // at 1.0 in 60 x 40 lands at (14, 4). At 2.0 in 50 x 40 the wanted 64 x 64 is cut to 46 x 36,
    // so the proportions aren't kept. A 3 x 3 button has no room left and gives an empty size, not
    // a negative one.
    QRect Expected;
  } cases[] = {
      {{60, 40}, {32, 32}, 1.0, {14, 4, 32, 32}},
      {{80, 80}, {32, 32}, 2.0, {8, 8, 64, 64}},
      {{50, 40}, {32, 32}, 2.0, {2, 2, 46, 36}},
      {{60, 40}, {32, 16}, 1.5, {6, 8, 48, 24}},
      {{3, 3}, {32, 32}, 1.0, {2, 2, 0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Scale);
    EXPECT_EQ(LightButtonPictureRect(c.Button, c.Picture, c.Scale), c.Expected);
  }
}

TEST(LightButton, TheButtonDrawsItsPictureAtItsPlace) {
  CLightButton button;
  button.resize(80, 80);
  QImage icon(32, 32, QImage::Format_ARGB32);
  icon.fill(0xFFFF0000);
  // The offscreen screen has 96 dpi: scale 1.0.
  button.SetIcon(icon);
  EXPECT_EQ(button.PictureRect(), QRect(24, 24, 32, 32));
  button.SetIcon(icon, 2.0);
  EXPECT_EQ(button.PictureRect(), QRect(8, 8, 64, 64));
  const QImage drawn = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // The picture covers 8 to 71 in both directions, so 7 and 72 below are the first pixels outside
  // it.
  EXPECT_EQ(drawn.pixel(8, 8), 0xFFFF0000u);
  EXPECT_EQ(drawn.pixel(71, 71), 0xFFFF0000u);
  EXPECT_NE(drawn.pixel(7, 40), 0xFFFF0000u);
  EXPECT_NE(drawn.pixel(72, 40), 0xFFFF0000u);
  // A layout that sizes the button after its picture was set centres the picture again.
  button.resize(100, 70);
  // (100 - 64) / 2 = 18 and (70 - 64) / 2 = 3.
  EXPECT_EQ(button.PictureRect(), QRect(18, 3, 64, 64));
  // A label drops the picture.
  button.SetText("Add");
  EXPECT_TRUE(button.Picture().isNull());
  EXPECT_EQ(button.text(), "Add");
  // A resource that does not exist changes nothing.
  button.SetIcon(QString(":/pictures/none.svg"));
  EXPECT_TRUE(button.Picture().isNull());
}

TEST(LightButton, TheButtonTellsTheLookOfItsState) {
  QWidget panel;
  QPalette pal = panel.palette();
  // The button has no background setting here; it has to find this colour through its parent's
  // palette.
  pal.setColor(QPalette::Window, ToolPanelBackground());
  panel.setPalette(pal);
  auto* button = new CLightButton(&panel);
  button->resize(40, 24);
  EXPECT_FALSE(button->IsToggled());
  // Toggle returns the new state, so two calls end in the off state and SetToggled has to turn it
  // on again.
  EXPECT_TRUE(button->Toggle());
  EXPECT_FALSE(button->Toggle());
  button->SetToggled(true);
  button->setEnabled(false);
  button->setDown(true);
  button->SetFontWeight(300);
  button->SetOnColor(0xFF00FF00);
  const TLightButtonLook look = button->Look();
  EXPECT_TRUE(look.Toggled);
  EXPECT_TRUE(look.Down);
  EXPECT_FALSE(look.Enabled);
  EXPECT_EQ(look.Background, ToolPanelBackground());
  EXPECT_EQ(look.OnColor, 0xFF00FF00u);
  // No normal colour was set, and 0 has zero alpha, so such a button keeps its face colour.
  EXPECT_EQ(look.NormalColor, 0u);
  EXPECT_EQ(look.Font.weight(), QFont::Light);
  EXPECT_EQ(look.Rect, QRect(0, 0, 40, 24));
}
