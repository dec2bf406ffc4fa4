/*
 * Keeps the state of a metafile walk and turns what the records feed it into drawing entities.
 * Append fills the open figure and EndPolyline moves it into Entities and counts its colour as
 * used, while AddLine bypasses the figure and leaves the current position for the caller to move.
 */
#include "document/clipboard/metafile/emf_reader.h"

#include "document/layers/layer_table.h"

void TEmfReader::Reset() {
  const int dpiX = ScreenDpiX, dpiY = ScreenDpiY;
  *this = TEmfReader{};
  ScreenDpiX = dpiX;
  ScreenDpiY = dpiY;
}

void TEmfReader::SetMapMode(int32_t mode) {
  MapMode = mode;
  switch (mode) {
    case 1:
      // At 96 dpi a pixel is 25.4 / 96 * 1000, about 264.58 micrometres; a resolution of zero or
      // below counts as 96.
      ScaleX = 25.4 / (ScreenDpiX > 0 ? ScreenDpiX : 96) * 1000;
      ScaleY = 25.4 / (ScreenDpiY > 0 ? ScreenDpiY : 96) * 1000;
      break;
    case 2: ScaleX = ScaleY = 100.0; break;
    case 3: ScaleX = ScaleY = 10.0; break;
    case 4: ScaleX = ScaleY = 254.0; break;
    case 5: ScaleX = ScaleY = 25.4; break;
    case 6: ScaleX = ScaleY = 17.63888888888889; break;
    default: break;
  }
}

void TEmfReader::Append(int32_t x, int32_t y, int32_t kind) {
  if (!Figure) Figure.emplace();
  Figure->push_back(TDxfVx{x, y, kind, 0, DXF_NO_BULGE});
}

void TEmfReader::EndPolyline() {
  if (Figure && Figure->size() >= 2) {
    TDxf e;
    e.Kind = DXF_POLYLINE;
    // Each segment starts at the point before it.
    e.Flags = DXF_F_TYPED_POINTS | DXF_F_SHARED_ENDS;
    e.First = {Figure->front().X, Figure->front().Y};
    e.Last = {Figure->back().X, Figure->back().Y};
    e.Colour = ColourIndex;
    // Moves the vertices out, so First and Last have to be taken from them before this.
    e.Vertices = std::move(*Figure);
    Entities.push_back(std::move(e));
    if (ColourIndex >= 0 && ColourIndex < MAX_N_COLOURS)
      ++gLayers->ColourUse[static_cast<size_t>(ColourIndex)];
  }
  Figure.reset();
}

void TEmfReader::AddLine(int32_t x, int32_t y) {
  TDxf e;
  e.Kind = DXF_LINE;
  e.First = {CurX, CurY};
  e.Last = {x, y};
  Entities.push_back(std::move(e));
}
