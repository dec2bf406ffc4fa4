#pragma once
// The relief's surface as triangles for the relief pane, built without OpenGL: a quadtree over
// the grid draws large cells where their corners have heights and splits them down to the
// finest size asked for, so that large grids stay quick to turn. A pass is lit (the solid
// surface with normals) or not (the wireframe, lifted above the surface); during a scan the
// cell holding the scan's current cell is drawn once more as an outlined box above it.

#include <array>
#include <cstdint>
#include <functional>

class TRelief;

using TMeshPoint = std::array<double, 3>;
using TMeshColour = std::array<float, 3>;

inline constexpr TMeshColour kReliefSurfaceColour = {0.4f, 0.5f, 0.6f};
inline constexpr TMeshColour kReliefDetailColour = {0.42f, 0.3f, 0.3f};
inline constexpr TMeshColour kReliefWireColour = {0.8f, 0.8f, 0.2f};
inline constexpr TMeshColour kReliefCursorLineColour = {0.8f, 0.8f, 0.2f};
inline constexpr TMeshColour kReliefCursorCellColour = {0.85f, 0.3f, 0.2f};

// Where the triangles and lines go (the pane's vertex buffer, or a test).
class IReliefMeshSink {
 public:
  virtual ~IReliefMeshSink() = default;
  // normal is null in the unlit pass; outline: drawn as its edges (the cursor's cell).
  virtual void Triangle(const std::array<TMeshPoint, 3>& v, const TMeshPoint* normal,
                        const TMeshColour& colour, bool outline) = 0;
  virtual void Line(const TMeshPoint& a, const TMeshPoint& b, const TMeshColour& colour) = 0;
};

struct TReliefMeshPass {
  bool Lit = true;
  // The view is being moved: no cell smaller than CoarseMinCell.
  bool Coarse = false;
  int32_t CoarseMinCell = 1;
  // The scan runs, with the cell it measures.
  bool ScanRunning = false;
  int32_t ScanCol = 0, ScanRow = 0;
  // Asked after every fourth strip of a fine pass: true abandons the build (a mouse button is
  // down on the pane).
  std::function<bool()> Abandon;
};

// The cell size a pass starts from (1 without data): a power of two near a 32nd of the grid's
// smaller side, while voids remain at least the coarse scan step in cells (the power of two at
// or above it), at least 2^SurfDetail3D.
int32_t GetBaseCellSize(const TRelief& rel);

// Builds one pass into sink from the options in force; false when the relief has no data or
// the build was abandoned.
bool BuildReliefMesh(const TRelief& rel, const TReliefMeshPass& pass, IReliefMeshSink& sink);
