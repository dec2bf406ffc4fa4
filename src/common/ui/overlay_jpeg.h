#pragma once
// Saving what a window paints as a JPEG picture: the request is armed, the window repaints at
// once, and its paint handler hands the picture of its off-screen painting over while the
// request is armed.

#include <string>

class QImage;
class QWidget;

struct TOverlayPaintRequest {
  bool Armed = false;
  bool Failed = false;  // the last save failed
  std::string FileName;
};

// Arms the request for the file and repaints the window at once. True when the painting saved
// the picture; the request is disarmed in every case.
bool RequestOverlayPaint(TOverlayPaintRequest& request, QWidget* window,
                         const std::string& fileName);

// Called by the paint handler while the request is armed: disarms it and saves the painting to
// its file as JPEG, keeping the outcome in the request.
void SaveHBitmapAsJpeg(TOverlayPaintRequest& request, const QImage& painting);
