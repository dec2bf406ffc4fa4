#pragma once
// What opening and saving the document ask of the main frame: switching the work mode and the
// workpiece layout view, a pending scaling of layers, the work region, the workpiece settings
// and opening a relief. Without a main frame (the core alone, its tests) the do-nothing version
// (null_doc_frame_services.h) switches the options' work mode, never shows the layout view,
// has nothing pending, keeps no workpiece (a layout records the default one) and opens no relief
// (docs/stand-ins.md).

#include <cstdint>
#include <string>

struct TLayoutContext;

class IDocFrameServices {
 public:
  virtual ~IDocFrameServices() = default;
  // Switches the work mode (0 engraving, 1 relief scanning, 2 milling), keeping the choice
  // between impact and laser engraving; false when the switch was refused.
  virtual bool SetWorkMode(int mode) = 0;
  // Switches the workpiece layout view on or off; whether the view is now as asked.
  virtual bool SetLayoutView(bool on) = 0;
  // Applies the image frame's pending scaling to its layers; false when that was refused.
  virtual bool ApplyPendingTransform() = 0;
  // A work region that is set becomes none, and the Work Region panel follows.
  virtual void ClearWorkRegion() = 0;
  // The workpiece settings take the zero-point kind and the zero point, or the size
  // (1/16000 mm).
  virtual void SetWorkZero(int32_t kind, int32_t x, int32_t y) = 0;
  virtual void SetWorkpieceSize(int32_t width, int32_t height) = 0;
  // Builds the workpiece contour for the shape (0 rectangle, 1 ellipse, 2 contour from the
  // file); a contour that cannot be made falls back to the rectangle. The shape now in force.
  virtual int SetStoneShape(int shape, const std::string& contourPath, bool rebuild) = 0;
  // The workpiece settings are copied into their saved copy and the current layer's position
  // becomes the saved position.
  virtual void SaveWorkpieceCopy() = 0;
  // What a layout records of the workpiece and the scan grid, from the workpiece settings.
  virtual void FillLayoutContext(TLayoutContext& context) = 0;
  // Opens the relief file as the relief scanning document (newRelief: a new relief is made;
  // readStored: its stored data are read back). 1 on success; 0 with the message id to show
  // in errorId (0: shown already or nothing to show).
  virtual int OpenRelief(const std::string& path, int& errorId, bool newRelief,
                         bool readStored) = 0;
};

extern IDocFrameServices* gDocFrameServices;

// The installed services, or the do-nothing ones.
IDocFrameServices& DocFrameServices();
