#include "common/ui/overlay_jpeg.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QWidget>

bool RequestOverlayPaint(TOverlayPaintRequest& request, QWidget* window,
                         const std::string& fileName) {
  request.FileName = fileName;
  request.Failed = false;
  request.Armed = true;
  if (window) window->repaint();
  const bool saved = !request.Armed && !request.Failed;
  request.Armed = false;
  return saved;
}

void SaveHBitmapAsJpeg(TOverlayPaintRequest& request, const QImage& painting) {
  request.Armed = false;
  QSaveFile file(QString::fromStdString(request.FileName));
  bool ok = !painting.isNull() && file.open(QIODevice::WriteOnly);
  if (ok) {
    QImageWriter writer(&file, "jpg");
    ok = writer.write(painting);
    if (ok)
      ok = file.commit();
    else
      file.cancelWriting();
  }
  request.Failed = !ok;
}
