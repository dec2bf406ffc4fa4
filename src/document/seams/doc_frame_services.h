#pragma once
// What opening, saving and closing the document ask of the main frame: switching the work mode
// and the workpiece layout view, the end of the session and the tools with a say in closing, a
// pending scaling of layers, the work region, the layer-name dialog and opening a relief.
// Without a main frame (the core alone, its tests) the do-nothing version
// (null/window/null_doc_frame_services.h) switches the options' work mode, never shows the
// layout view, has nothing pending or to clear and opens no relief (docs/stand-ins.md,
// "Without a window").

#include <string>

class IDocFrameServices {
 public:
  virtual ~IDocFrameServices() = default;
  // Switches the work mode (0 engraving, 1 relief scanning, 2 milling), keeping the choice
  // between impact and laser engraving; false when the switch was refused.
  virtual bool SetWorkMode(int mode) = 0;
  // Switches the workpiece layout view on or off; whether the view is now as asked.
  virtual bool SetLayoutView(bool on) = 0;
  // The end of the session has been asked for: the save question takes Yes without showing.
  virtual bool IsShutdownRequested() = 0;
  // The main frame is busy with an operation the window cannot close during.
  virtual bool IsBusy() = 0;
  // A running engraving is asked to pause so that the program can close; other machine
  // commands are left to end.
  virtual void PauseForShutdown() = 0;
  // The tools that have their own say before the window closes: the input contour's "Save
  // contour and exit" question and the open start-contour dialog. False keeps the window.
  virtual bool ConfirmCloseTools() = 0;
  // Applies the image frame's pending scaling to its layers; false when that was refused.
  virtual bool ApplyPendingTransform() = 0;
  // A work region that is set becomes none, and the Work Region panel follows.
  virtual void ClearWorkRegion() = 0;
  // Opens the relief file as the relief scanning document (newRelief: a new relief is made;
  // readStored: its stored data are read back). 1 on success; 0 with the message id to show
  // in errorId (0: shown already or nothing to show).
  virtual int OpenRelief(const std::string& path, int& errorId, bool newRelief,
                         bool readStored) = 0;
  // The layer-name dialog, proposing the name: IDOK with the name entered, or another answer.
  virtual int AskLayerName(std::string& name) = 0;
};

extern IDocFrameServices* gDocFrameServices;

// The installed services, or the do-nothing ones.
IDocFrameServices& DocFrameServices();
