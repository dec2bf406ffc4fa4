#pragma once
// Where a client point of the 2D view's layer view lies on the shown picture, and the scroll
// steps of that view: the wheel, the keys while panning, a drag with the Space key held and the
// scroll sizes at a zoom.

#include "views/mapping/view_point.h"

// The shown picture as the view places it.
struct TPicGeometry {
  int Zoom = 100;
  // Picture pixels per shown pixel unit: the cell size of a combined-method layer shown at
  // cell resolution, else 1.
  int Cell = 1;
  int ScrollX = 0;
  int ScrollY = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  // The picture's size (its cell picture's when it has one); 0 when there is no mapped picture.
  int Width = 0;
  int Height = 0;
};

// The picture pixel under a client point; the scroll position first falls back to whole
// picture pixels at the zoom, as the renderer places the picture.
TViewPoint ClientToImage(const TPicGeometry& g, TViewPoint client);
// A picture point kept within the picture ([0, width] × [0, height]) and the part of it shown.
TViewPoint ClampToImage(const TPicGeometry& g, TViewPoint pic);
// The client point lies in the client area over a picture pixel.
bool IsOverImage(const TPicGeometry& g, TViewPoint client);
// A picture pixel's left or top edge in client pixels (the inverse of ClientToImage).
int ImageToClient(const TPicGeometry& g, int axis, int pic);

// The wheel's scroll step for a delta (120 a notch): trunc(-40 × delta / 120) pixels.
int WheelScrollStep(int delta);
// Pixels a key scrolls while panning.
constexpr int PAN_KEY_STEP = 40;

// A drag with the Space key held: the scroll that brings the picture under the point that was
// under the anchor, on each axis only where the picture is larger than the client area.
TViewPoint PanDelta(TViewPoint anchor, TViewPoint pt, int clientWidth, int clientHeight, int totalWidth,
                    int totalHeight);

// The scroll sizes of the layer view at a zoom: the whole shown size, a page of 50 pixels, a
// line of 5 pixels up to 100 %, else two picture pixels.
struct TScrollSizes {
  int TotalWidth = 0;
  int TotalHeight = 0;
  int Page = 0;
  int Line = 0;
};
TScrollSizes LayerScrollSizes(int shownWidth, int shownHeight, int zoom);

// The scroll position that keeps the point at the centre of the client area when the total
// size changes from oldTotal to newTotal (one axis).
int KeepCentrePos(int oldClient, int oldPos, int oldTotal, int newTotal, int newClient);
