#pragma once
// What saving and closing the document ask of the workpiece: writing its contour to a file,
// and building its outline again from the document's workpiece settings. The main frame answers;
// without it the do-nothing version (null/null_workpiece_services.h) holds no outline.

#include <string>

struct TStoneInfo;

// Results of SaveStoneContourFile.
constexpr int CONTOUR_FAILED = 0;
constexpr int CONTOUR_WRITTEN = 1;
constexpr int CONTOUR_NOT_HELD = -1;  // no outline in memory: its file stays the contour

class IWorkpieceServices {
 public:
  virtual ~IWorkpieceServices() = default;
  // Writes the workpiece contour to the path as DXF or EPS by its extension.
  virtual int SaveStoneContourFile(const std::string& path) = 0;
  // Builds the workpiece outline for the settings' shape, size and contour file when none is
  // built or with force. A shape that cannot be built gives a rectangle of the size: the
  // settings then name the rectangle and no contour file.
  virtual void SetStoneShape(TStoneInfo& stone, bool force) = 0;
  // Gives the workpiece the contour of the file (a pattern picture is traced), starting from
  // the contour's zero point: its left top corner with no offsets. True when it has it;
  // otherwise it is the rectangle of its size, with no contour file.
  virtual bool SetContourFromFile(TStoneInfo& stone, const std::string& file) = 0;
};

extern IWorkpieceServices* gWorkpieceServices;

// The installed services, or the do-nothing ones.
IWorkpieceServices& WorkpieceServices();
