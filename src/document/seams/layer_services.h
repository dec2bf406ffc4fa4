#pragma once
// What the layer table asks of the rest of the program: the material tables, the trace, the
// stone preview, the picture contour, the image frame, the view and the panels. The main frame
// installs an implementation; without one every call does nothing, no trace exists and the
// material tables are empty.

#include <cstdint>

struct TMaterial;
class TLayer;

// How the view draws again: 0 invalidates and redraws with the size texts, 4 follows a changed
// picture, VIEW_UPDATE_SIZES also recomputes the scroll sizes and the zoom, VIEW_FULL_REFRESH
// refreshes everything.
constexpr int VIEW_UPDATE_SIZES = 0x10;
constexpr int VIEW_FULL_REFRESH = 253;

// Tool panel refresh: every panel (ALL_PANELS) or one by its index (PANEL_* of
// shell/panel_rules.h), with the bits of what to show again; bit 31 updates which controls are
// enabled.
constexpr int ALL_PANELS = -1;
constexpr uint32_t PANEL_ALL = 0x7fffffff;
constexpr uint32_t PANEL_ENABLE = 0x80000000;
constexpr uint32_t PANEL_ALL_AND_ENABLE = PANEL_ALL | PANEL_ENABLE;
// The workpiece panel's values that follow the image frame.
constexpr uint32_t PANEL_FRAME_VALUES = 63;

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
  // Rebuilds the current layer's picture contour (4); the contour also allocates its buffers
  // when they are not allocated yet (12).
  virtual void UpdatePictContour(int /*flags*/) {}
  // Checks whether a member of the image frame draws through its mask.
  virtual void CheckImgFrameMasks() {}
  virtual void UpdateSizeText() {}
  // The screen mode follows the current layer's kind.
  virtual void SetVectorScreenMode(bool /*vector*/) {}
  // Checks the raster trace of the slot (-1 current): 1 when it exists and matches the layer;
  // otherwise the trace thread starts again and the answer is 0, the reason going to the trace
  // set's reason code. Flag 1 forces a new trace, flag 2 waits for it.
  virtual int CheckIfBmpTraceExists(int /*flags*/, int /*slot*/) { return 0; }
  // Marks the stone preview stale (1) or for a full rebuild (2, kept when already 2) and starts
  // it.
  virtual void SetStonePreviewDirty(int /*level*/) {}
  // The tool panel of the index, or every one (ALL_PANELS), refreshes with the bits.
  virtual void UpdateToolDlgs(int /*panel*/, uint32_t /*bits*/) {}
  // The active document sets its title again.
  virtual void UpdateTitle() {}
  // The Layers panel repaints one row (display position), or every row (-1).
  virtual void RepaintLyrRow(int /*position*/) {}
  // Draws a vector layer's preview raster from its path when it has none.
  virtual void MakeVecPreview(TLayer& /*layer*/) {}
  // The view draws again with the VIEW_* flags.
  virtual void UpdateView(int /*flags*/) {}
};

extern ILayerServices* gLayerServices;

// The installed services, or ones that do nothing.
ILayerServices& LayerServices();
