#include "shell/ui/splash_wnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/frame/clock.h"
#include "common/frame/dpi_scale.h"
#include "shell/command_line.h"
#include "shell/ui/splash_picture.h"
#include "work/exec/work_exec.h"

CSplashWnd* gSplashWnd = nullptr;
bool gSplashAbout = false;

namespace {

constexpr int kSplashTimerId = 103;
constexpr uint32_t kSplashMs = 1500;
// How often timer 103 looks at the clock.
constexpr int kSplashPollMs = 40;
constexpr int kFontHeight = 13;
constexpr int kTextRightMargin = 13;
constexpr QRgb kLightCyan = 0xFFC0FFFF;

int Scaled(double v, double factor) { return static_cast<int>(std::lround(v * factor)); }

bool IsTakenInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick: {
      const Qt::MouseButton b = static_cast<const QMouseEvent*>(event)->button();
      return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton;
    }
    default: return false;
  }
}

}  // namespace

void CSplashWnd::ShowSplash(bool about, QWidget* parent, int dpiY) {
  gSplashAbout = about;
  if (about)
    gSplashEnabled = true;
  else if (!gSplashEnabled)
    return;
  if (gSplashWnd) return;
  gSplashWnd = new CSplashWnd(about, parent, dpiY);
  gSplashWnd->show();
  gSplashWnd->repaint();
}

void CSplashWnd::HideSplash() {
  CSplashWnd* wnd = gSplashWnd;
  if (!wnd) return;
  gSplashWnd = nullptr;
  wnd->Timer103.stop();
  qApp->removeEventFilter(wnd);
  wnd->hide();
  // The start-up splash stood in front of the window while the program came up: once it is
  // gone, the machine's reference position is checked on the next idle step.
  if (!wnd->About) gWorkExec.IsCheckMRefPending = true;
  if (QWidget* owner = wnd->parentWidget()) owner->update();
  wnd->deleteLater();
}

CSplashWnd::CSplashWnd(bool about, QWidget* parent, int dpiY)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      About(about),
      FactorValue(GetDpiScale(dpiY)),
      Picture(MakeSplashPicture()),
      TextsValue(MakeSplashTexts(QCoreApplication::applicationFilePath().toStdString())) {
  setObjectName(QStringLiteral("CSplashWnd"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
  setFixedSize(Scaled(Picture.width(), FactorValue), Scaled(Picture.height(), FactorValue));
  Font = QFont(QStringLiteral("sans-serif"));
  Font.setStyleHint(QFont::SansSerif);
  Font.setPixelSize(Scaled(kFontHeight, FactorValue));
  Font.setWeight(QFont::Light);
  if (parent) {
    const QRect owner = parent->frameGeometry();
    move(owner.center() - QPoint(width() / 2, height() / 2));
  }
  Timer103.setParent(this);
  Timer103.setObjectName(QString::number(kSplashTimerId));
  // The splash goes when the program's clock says its time is up.
  connect(&Timer103, &QTimer::timeout, this, [this] {
    if (Clock().TickMs() - ShownAtMs >= kSplashMs) HideSplash();
  });
  ShownAtMs = Clock().TickMs();
  if (!About) Timer103.start(kSplashPollMs);
  qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() {
  qApp->removeEventFilter(this);
  if (gSplashWnd == this) gSplashWnd = nullptr;
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
  if (gSplashWnd != this) return QWidget::eventFilter(watched, event);
  // A key of a menu shortcut is asked for as a plain key first: so it comes as a key press,
  // which the splash takes, and runs no command.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (!IsTakenInput(event)) return QWidget::eventFilter(watched, event);
  HideSplash();
  return true;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.drawImage(rect(), Picture);
  p.setFont(Font);
  const QFontMetrics fm(Font);
  const TSplashTexts& t = TextsValue;
  const int lineHeight = fm.height() - 1;
  int widest = 0;
  // The notice is measured too: a wording longer than the other lines stays inside the window.
  for (const std::string* s : {&t.Version, &t.Notice, &t.Size, &t.Date})
    widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(*s)));
  const int left = width() - widest - kTextRightMargin;
  const int top = height() - 4 * (lineHeight + 2);
  const std::string* lines[] = {&t.Version, &t.Notice, &t.Size, &t.Date};
  for (int pass = 0; pass < 2; ++pass) {
    // First the light outline, then the black text one pixel up and left of it.
    p.setPen(pass == 0 ? QColor::fromRgba(kLightCyan) : QColor(Qt::black));
    const int shift = pass == 0 ? 0 : -1;
    for (int i = 0; i < 4; ++i) {
      p.drawText(QRect(left + shift, top + shift + i * lineHeight, width(), lineHeight + 2),
                 Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(*lines[i]));
    }
  }
}
