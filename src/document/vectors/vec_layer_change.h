#pragma once
// A vector layer after its path changed: the refresh every change of a drawing ends with, and
// the fixed turns, mirrors and scalings of a drawing that keep its top-left corner in place.

class TLayer;

// The path moves to its origin (its first point) and its bounds are taken again; the layer's
// G-code file is made again and the toolpath reloaded, the preview is drawn again, the repeat
// passes take the drawing and the position, and the picture contour is rebuilt. The position
// stays, so the top-left corner of the new bounds is where the position says.
void OnVecLyrChanged(TLayer& layer);

// Maps the path of a used vector layer that is not a repeat pass by one of the fixed matrices
// of TransformVecPath (0 scale by sx, sy; 1 and 2 a quarter turn either way; 3 a half turn;
// 4 and 5 mirrors), about its first point, and refreshes the layer. The layer's earlier path
// object is not changed: whoever still holds it keeps the drawing as it was. 1 done; 0, with
// nothing changed, for any other layer, a layer without a path or another kind.
int TransformVecLyr(TLayer& layer, float sx, float sy, int kind);
