#pragma once
// The workpiece's shape as the main frame keeps it: building its outline for the document's
// settings, what follows every change of shape, the zero point a shape starts from, and the
// services the document asks of it (its outline rebuilt, its contour written to a file).

#include <cstdint>
#include <string>

#include "document/seams/workpiece_services.h"

struct TStoneInfo;

// Gives the workpiece the shape kind with the contour file name (used by the contour kind) and
// builds its outline into the document's StoneContour when none is built or with force. A shape
// that cannot be built becomes a rectangle of the size, with no contour file. The zero point is
// left as it is. Then OnStoneShapeChanged.
void SetStoneShape(TStoneInfo& stone, int32_t kind, const std::string& fileName, bool force);

// What follows every change of the workpiece's shape: a work region on the workpiece is held
// inside it, the picture's crossing check is built again in the workpiece layout, and the tool
// panels show the new values.
void OnStoneShapeChanged();

// The zero point a shape kind starts from: the left top corner of a rectangle or a contour, the
// centre of the top of an ellipse, with no offsets; another kind changes nothing. With refresh
// the view and the Workpiece panel's zero-point values follow in the workpiece layout.
void ResetStoneShapeParams(TStoneInfo& stone, int32_t kind, bool refresh);

// The document's workpiece services over the main frame's outline.
class TWorkpieceServices : public IWorkpieceServices {
 public:
  int SaveStoneContourFile(const std::string& path) override;
  void SetStoneShape(TStoneInfo& stone, bool force) override;
  bool SetContourFromFile(TStoneInfo& stone, const std::string& file) override;
};
