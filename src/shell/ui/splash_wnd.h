#pragma once
// The splash and About window: a small frameless window over the main frame with the program's
// picture, its version, a notice, and the size and date of its executable. As the splash it
// shows once when the main frame first shows (not with "nologo") and goes after 1.5 s of the
// program's clock (timer 103) or at the first key or mouse button; as the About window it stays
// until a key or mouse button. That key or button goes no further: a click on the splash never
// reaches the window below it.

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "shell/splash_texts.h"

class CSplashWnd;

// The one splash or About window, or null.
extern CSplashWnd* gSplashWnd;
// The window is (or was last asked as) the About window.
extern bool gSplashAbout;

class CSplashWnd final : public QWidget {
  Q_OBJECT
 public:
  // Shows the splash (about false: only while gSplashEnabled) or the About window (about true,
  // which also allows the splash from then on) over the parent, scaled for the screen's
  // vertical DPI. Nothing while one is shown.
  static void ShowSplash(bool about, QWidget* parent, int dpiY);
  // Closes the window that is shown, if any.
  static void HideSplash();

  ~CSplashWnd() override;

  bool IsAbout() const { return About; }
  // The display factor from the DPI: 2.5 from 230, 2.0 from 190, 1.5 from 140, else 1.0.
  double Factor() const { return FactorValue; }
  // The picture at the factor 1.
  QSize PictureSize() const { return Picture.size(); }
  // The lines' font: 13 pixels high at the factor 1, scaled.
  const QFont& TextFont() const { return Font; }
  const TSplashTexts& Texts() const { return TextsValue; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  CSplashWnd(bool about, QWidget* parent, int dpiY);

  bool About = false;
  double FactorValue = 1.0;
  QImage Picture;
  QFont Font;
  TSplashTexts TextsValue;
  // Timer 103 polls the program's clock until 1.5 s have passed since the window showed.
  QTimer Timer103;
  uint32_t ShownAtMs = 0;
};
