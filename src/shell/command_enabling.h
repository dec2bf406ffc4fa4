#pragma once
// Which commands of the main window may run in the current state. One policy, IsCmdEnabled,
// decides by work mode, busy state and view state; most commands' update rules combine it with
// a condition of their own. A disabled command never reaches its handler: menus, accelerators
// and toolbar buttons all ask first.

#include <vector>

// The state the policy reads. GetCmdState fills the part the core owns; the main frame fills
// the rest from its windows and from the document, layers, toolpath and trace.
struct TCmdState {
  // ---- Filled by GetCmdState ----
  // XOptions.Mode while a main frame exists; the engraving mode before it does.
  int Mode = 0;
  int IsLaserEngrave = 0;  // the laser submode of engraving
  int IsAbsCoords = 0;     // the option of absolute machine coordinates
  int IsFullScreen = 0;
  int IsCylMode = 0;  // work on a cylinder
  // A machine command runs or starts, or the "Resume Job" dialog is open (IsWorkRunning with
  // the resume flag), and the kind (MCMD_*) of that command.
  bool Busy = false;
  int RunningMCmd = 0;
  // Work that moves the machine is under way (IsWorkExecuting).
  bool WorkExecuting = false;
  bool RsErrDialogOpen = false;  // the communication-error dialog
  bool PauseDialogOpen = false;
  bool ResumeDialogOpen = false;
  bool IsStone = false;  // engraving with the workpiece layout view on

  // ---- Filled by the main frame ----
  // The running job traces the workpiece surface grid, or the contour (TR_SGRID, TR_CONT).
  bool RunningTracesSGrid = false;
  bool RunningTracesCont = false;
  bool ContinueDialogOpen = false;  // the continue-work dialog of engraving or milling
  bool MillViewDialogOpen = false;  // "View settings..." of the toolpath views
  bool FramePanelActive = false;    // the frames panel is open or remembered as open
  int FramePanelCurFrame = 0;       // the frames panel's current frame index
  int RasterFrameCount = 0;         // frames of the raster trace (TR_BMP)
  bool VectorScreenMode = false;
  // The current layer holds content: a vector layer its vector data, any other layer a
  // picture with mapped pixels.
  bool LayerHasContent = false;
  bool CurLayerVector = false;  // the current layer is a vector layer
  bool IsLayoutDoc = false;  // the document is a layout
  bool TransformMode = false;
  bool ToolpathLoaded = false;  // the toolpath holds at least one machine command
  bool InputContourMode = false;
  bool EdgeScanMode = false;
  bool HasRecentDoc = false;
};

// The core's part of the state, read now.
TCmdState GetCmdState();

// The policy: 1 when the command may run in this state, else 0.
int IsCmdEnabled(int id, const TCmdState& s);

// How a command's update rule is formed.
enum class TCmdUpdateKind {
  Generic,         // IsCmdEnabled alone
  Specific,        // IsCmdEnabled and a condition of the command's own, often a check mark
  AlwaysEnabled,   // 32861, 33379, 33074
  AlwaysDisabled,  // 33145, 33149
  NoChange,        // 33373: the rule leaves the item as it is
  NoAction,        // a key that exists in the tables but does nothing
  Framework,       // the toolbar switch: enabled, checked while the toolbar shows
  Unknown,         // not a command of the program
};
TCmdUpdateKind GetCmdUpdateKind(int id);

// Every command id of the program in ascending order, the recent-file entries included.
const std::vector<int>& GetAllCommandIds();

// Enabled state and check mark of a command's menu item or button.
struct TCmdUi {
  bool Enabled = false;
  int Check = -1;  // -1 no check mark, else 0 or 1
};

// The update rule of a command as far as the state above decides it: the generic and constant
// rules; Start, Stop, Pause, About, Save, "Open last" and the recent-file entries; the work-mode
// commands with their check marks; the machine-reference commands; and whether the panel
// commands 32781, 32867, 32875, 32971, 33222 and 33362 are enabled (their check mark, the panel
// being open, is the frame's). The "3D Surface scanner" panel command 32875 is enabled in relief
// scanning, the one mode whose panel it is. Every other command's own condition belongs to its
// handler; for those the answer is IsCmdEnabled alone. No-action keys and unknown ids are
// enabled.
TCmdUi GetCmdUi(int id, const TCmdState& s);
