#pragma once
// What the layer table and the layer pictures ask of the stone preview: marking it stale,
// whether the 2D view shows it, whether it is finished, its picture, and stopping it. The stone
// preview installs its own (document/stone_preview/stone_preview_services.h); until it does, the
// do-nothing version (null/window/null_stone_preview_services.h) never shows one.

class TImgBuf;

class IStonePreviewServices {
 public:
  virtual ~IStonePreviewServices() = default;
  // Marks the stone preview stale (1) or for a full rebuild (2, kept when already 2) and starts
  // it.
  virtual void SetStonePreviewDirty(int level) = 0;
  // The 2D view shows the stone preview instead of the layer's picture.
  virtual bool IsStonePreviewShown() = 0;
  // Updates the stone preview's percent done; true when the preview is finished.
  virtual bool IsStonePreviewReady() = 0;
  // The stone preview's picture, null when there is none.
  virtual const TImgBuf* GetStonePreviewImg() = 0;
  // Stops a running preview and forgets the preview; false when the preview thread did not
  // stop in time (the user was told), and the caller then changes nothing the preview reads.
  virtual bool StopStonePreview() = 0;
  // Stops the preview and waits for its thread however long it takes: for closing a document.
  virtual void EndStonePreview() = 0;
};

extern IStonePreviewServices* gStonePreviewServices;

// The installed services, or the do-nothing ones.
IStonePreviewServices& StonePreviewServices();
