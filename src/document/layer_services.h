#pragma once
// What the layer table asks of the rest of the program: the material tables, the trace, the
// stone preview, the picture contour, the image frame and the panels. The main frame installs
// an implementation; without one every call does nothing and the material tables are empty.

#include <cstdint>

struct TMaterial;
class TLayer;

// One material table as the layer table reads it: its entries, their count and the current
// index.
struct TMaterialSetView {
  const TMaterial* Materials = nullptr;
  int Count = 0;
  int CurIndex = 0;
};

class ILayerServices {
 public:
  virtual ~ILayerServices() = default;
  // The raster (0) or vector (1) material table, or the active one (-1).
  virtual TMaterialSetView GetMaterialSet(int /*set*/) { return {}; }
  // The active material table is the vector one.
  virtual bool IsVectorMaterialSet() { return false; }
  // Makes the active material table the raster or the vector one.
  virtual void SetActiveMaterialSet(bool /*vector*/) {}
  // The active table follows the layer's vector flag; false when the layer is not used.
  virtual bool SelectMaterialSet(const TLayer* /*layer*/) { return false; }
  // Looks the slot's material up in its table and keeps the difference mask (-1: current).
  virtual void FindLayerMaterial(int /*slot*/) {}
  // Releases the layer's working dot picture.
  virtual void ReleaseLayerImage(int /*slot*/) {}
  // Closes the mask of the slot's group without asking and without deleting its source.
  virtual void CloseLyrMask(int /*slot*/) {}
  // Rebuilds the current layer's picture contour (4); the contour also allocates its buffers
  // when they are not allocated yet (12).
  virtual void UpdatePictContour(int /*flags*/) {}
  // Rebuilds the image frame from the current and the selected layers.
  virtual void SetImgFrameLyrs() {}
  // Checks whether a member of the image frame draws through its mask.
  virtual void CheckImgFrameMasks() {}
  virtual void UpdateSizeText() {}
  // The screen mode follows the current layer's kind.
  virtual void SetVectorScreenMode(bool /*vector*/) {}
  // Checks the current raster layer's trace, restarting the trace thread when it is stale.
  virtual void CheckIfBmpTraceExists() {}
  virtual void SetStonePreviewDirty(int /*level*/) {}
  // Marks the slot's engraving frames changed without touching its work time.
  virtual void SetLyrFramesDirty(int /*slot*/) {}
  // All tool panels refresh and update their enabled controls.
  virtual void UpdateToolDlgs() {}
  // The active document sets its title again.
  virtual void UpdateTitle() {}
  // The Layers panel repaints one row (display position), or every row (-1).
  virtual void RepaintLyrRow(int /*position*/) {}
  // Draws a vector layer's preview raster from its path when it has none.
  virtual void MakeVecPreview(TLayer& /*layer*/) {}
  // The layout view draws again.
  virtual void UpdateMainView() {}
};

extern ILayerServices* gLayerServices;

// The installed services, or ones that do nothing.
ILayerServices& LayerServices();
