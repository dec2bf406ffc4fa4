#pragma once
// The layer table: up to 30 layers in fixed slots, the order the Layers panel lists them in,
// the current layer, the selection, the masks that track changes and the shared state of the
// layout view. Operations that take a display position accept -1 for the current position;
// those that take a slot accept -1 for the current slot. Positions and slots out of range,
// unused slots and (where a layer is acted on) the placeholder are refused quietly.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/layers/layer.h"
#include "document/layers/layer_flags.h"
#include "document/previews/panel_metrics.h"
#include "raster/material/material.h"

// How many colours a drawing import or paste may bring.
constexpr int MAX_N_COLOURS = 255;

class TLayers {
 public:
  TLayers();
  // Every layer reset with its files deleted; the copied material's tables freed.
  ~TLayers();
  TLayers(const TLayers&) = delete;
  TLayers& operator=(const TLayers&) = delete;

  int32_t IsLayout = 0;
  std::string LayoutPath;
  int32_t Count = 0;
  int32_t CurSlot = 0;
  int32_t CurPos = 0;
  int32_t PanelScroll = 0;
  // The Layers panel's sizes; the panel sets those of its screen.
  TPanelMetrics Metrics = CalcPanelMetrics(96, 96);
  std::array<TLayer, MAX_N_LAYERS> Layers;
  std::array<int32_t, MAX_N_LAYERS> Order{};  // slot at each display position
  uint32_t SelMask = 0;         // by position
  uint32_t ModifiedMask = 0;    // by slot
  uint32_t SaveMask = 0;        // by slot
  uint32_t LockedMask = 0;      // by slot
  uint32_t SavedVisMask = 0;    // by position
  int32_t SoloPos = -1;
  TMaterial CopiedMaterial;
  // A layer's draw key: which layers draw over it, with these two bits above them.
  static constexpr int32_t KEY_DRAWS = 1 << 24;
  static constexpr int32_t KEY_UNMASKED = 1 << 25;
  std::array<int32_t, MAX_N_LAYERS> DrawKeys{};
  int32_t MaxKeyedSlot = 0;
  uint32_t DrawnFrameMask = 0, DrawnBackMask = 0;  // by slot
  uint32_t PreviewChangedMask = 0;                 // by slot
  int32_t IsMakingLayout = 0;
  std::string PsdPath;
  int32_t PsdWidth = 0, PsdHeight = 0, PsdStep = 0;
  int32_t IsTransform = 0;
  double TransformScale = 1.0;
  int32_t FrameX = 0, FrameY = 0;
  int32_t FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;
  int32_t FrameCount = 0;
  std::array<int32_t, MAX_N_LAYERS> FrameSlots{};
  uint32_t FrameMask = 0;  // by slot
  int32_t IsFrameMasked = 0;  // CheckImgFrameMasks
  int32_t ContourOfsX = 0, ContourOfsY = 0;
  int32_t ContourOrgX = 0, ContourOrgY = 0;
  // Guarded by the trace set's lock, as is every layer's work time.
  uint32_t FramesDirtyMask = 0;  // by slot
  // Work-layer sequencing (layer_work_time.cpp, toolpath_points.cpp, layer_work_prep.cpp).
  // The loaded toolpath's points for the 2D view: (x, -y) of each command's end point, and per
  // point its type, 0 starting a figure or 1 drawing a line to it.
  std::vector<TPointF> PathPoints;
  std::vector<uint8_t> PathPointTypes;
  // Forgets the toolpath points; with free their memory goes too.
  void FreePathPoints(bool free);
  // Marks the slot's frames changed (-1 current; 30 every slot) and, when high >= 0 or both
  // words are -1, stores the time (high << 32 | low) as its work time; slot 30 never does.
  // Under the trace set's lock.
  void SetLyrFramesDirty(int slot, int32_t low, int32_t high);
  // Forgets the layer's work time, or (null) that of every layer whose time is known.
  void InvalidateLyrFrames(TLayer* layer);
  // Prepares the layer at the position again (its trace or toolpath) and repaints its row;
  // with force a layer that yields no frames is no failure. 1 ready.
  int RecalcLyrWork(int pos, bool force);
  // The sum of the used visible layers' work times in ms; -1 without layers or when one is
  // unknown.
  int64_t GetTotalWorkTime();
  // The dialog bar's time label shows the total (engraving work mode only).
  void FormatWorkTime();
  std::array<int32_t, MAX_N_COLOURS> ColourUse{};
  std::array<int32_t, MAX_N_COLOURS> Colours{};
  std::array<std::array<int32_t, 2>, MAX_N_COLOURS> ColourOrigins{};
  int32_t NColours = 0;
  int32_t IsDxfColours = 1;

  // The record of the slot, unchecked.
  TLayer& GetLyr(int slot) { return Layers[static_cast<size_t>(slot)]; }
  // The used layer at the position (-1 current); null otherwise.
  TLayer* GetLyrAt(int pos);
  // Display position of the slot (-1 current); -1 when it is not listed.
  int GetLyrPos(int slot) const;
  // More than one layer, or one that is not the placeholder.
  bool HasLayers() const;

  // Shifts the entries from the position up by one and lists the slot there; count stays.
  bool InsertOrder(int pos, int slot);
  // Closes the gap at the position; count stays.
  bool RemoveOrder(int pos);

  // A new layer of the kind (LF_RASTER, LF_VECTOR, LF_REPEAT, LF_PLACEHOLDER bits) at the
  // position, in the lowest free slot; the slot, or -1 when refused.
  int NewLyr(int pos, uint32_t kind);
  // Lists the slot at the position as one layer more: the current position and the selection
  // follow the rows that moved up, and the slot's modified, save and locked bits are cleared.
  // The record itself is left as it is. False when the position is beyond the count, the table
  // is full or the slot is out of range.
  bool ListLyr(int pos, int slot);
  // Deletes the layer at the position; with keep, deleting the last one makes the
  // placeholder again. The slot, or -1.
  int DeleteLyrAt(int pos, bool keep);
  // The placeholder "Background" of an empty table, with the material by the index rule.
  void MakePlaceholder(int index, const TMaterial* material);
  // Makes the layer at the position current; true done or nothing to do.
  bool SetCurLyr(int pos, bool force);
  void ShowLyr(int pos, bool visible, bool force);
  // Marks layers changed (set) or not (layout_marks.cpp): which > 0 is a mask of slots, which
  // <= 0 the one slot -which; withSave also the save mask. Nothing in milling or for a
  // document without a name; outside a layout only calls with the save mask act. The title
  // follows a changed mask; with refresh the Layers panel repaints what a changed save mask
  // touched.
  void SetModified(int which, bool set, bool withSave, bool refresh);

  bool IsLyrSelected(int pos) const;
  void SelectLyrs(uint32_t posMask, bool select, bool refresh);
  uint32_t PosMaskToSlots(uint32_t posMask) const;
  uint32_t SlotMaskToPos(uint32_t slotMask) const;

  void ResetDrawKeys();
  // Sets the slot's draw key and regroups its group (group -1: none given).
  void SetDrawKey(int slot, bool refresh, int group);

  // The image frame (image_frame.cpp): entering or leaving "Transform images", and building
  // the frame from the current layer, the selected layers and their repeat-pass groups.
  void SetTransformMode(bool on);
  void SetImgFrameLyrs();
  // IsFrameMasked (frame_masks.cpp): 1 when a member of the image frame draws through its mask
  // (its draw key draws, with the mask on, plain or inverted, and not the unmasked picture);
  // it stays 0 while the layout edit mode is on. A change reloads the workpiece panel. True
  // when the flag changed.
  bool CheckImgFrameMasks(bool layoutEditMode);
  // Adding a layer from a file and making the document a layout (layer_add.cpp). Flags
  // (ADD_LYR_*): a repeat pass of the source layer, a vector layer, the file chosen with the
  // layer-file dialog. The new slot, or -1 with the table as it was.
  int AddLyrFromFile(uint32_t flags, std::unique_ptr<TImgFile>& file, std::string& path,
                     const std::string& maskPath, TLayer* source);
  // Saves the document as a layout under the name (empty: asked for). 1 when saved or a
  // layout already; 0 when cancelled or the save failed (the document as it was).
  int MakeLayout(const std::string& name);

 private:
  // The position resolved (-1 current) when it lists a used slot; else -1.
  int ResolvePos(int pos) const;
};

extern TLayers* gLayers;
// A fresh empty table in place of the present one.
void ResetLayers();

// Deletes every layer; with keep, makes the placeholder with the current layer's material.
void DeleteAllLyrs(bool keep);
// Copies the current layer's material and gives its index; -1 (nothing copied) when there is
// no current layer or its index is -1.
int GetCurLyrMaterial(TMaterial& out);
// The first used repeat pass of the slot in a slot after `after` (start with -1); null if none.
TLayer* FindRepeatPass(int slot, int after);
// The base slot of a repeat pass, else the slot itself.
int GetBaseLyr(int slot);
// Reports that no layer can be added beyond 30 (error 230); 0.
int ShowMaxLyrsMsg();
