/*
 * Saves a window's painting through a forced repaint, with the shared request carrying the outcome
 * back.
 */
#include "common/ui/overlay_jpeg.h"

#include <QImage>
#include <QWidget>

#include "common/ui/image_file_write.h"

bool RequestOverlayPaint(TOverlayPaintRequest& request, QWidget* window,
                         const std::string& fileName) {
  request.FileName = fileName;
  request.Failed = false;
  request.Armed = true;
  if (window) window->repaint();
  // A request still armed was never picked up by a paint handler, which counts as failure.
  const bool saved = !request.Armed && !request.Failed;
  request.Armed = false;
  return saved;
}

void SaveHBitmapAsJpeg(TOverlayPaintRequest& request, const QImage& painting) {
  request.Armed = false;
  const bool ok = WriteImageFile(painting, request.FileName, "jpg");
  request.Failed = !ok;
}
