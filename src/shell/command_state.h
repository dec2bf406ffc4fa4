#pragma once
// The state the command rules read, gathered in one record so that a rule is a plain function
// of it. GetCmdState fills what the core knows: the options, the busy state, the layer table
// and what the views, the toolpath, the scan grid and the panels answer through their seams.
// The main frame adds what only its windows know (the frames panel, the other panels, the
// clipboard).

struct TCmdState {
  // ---- The work mode and the options in force ----
  // XOptions.Mode while a main frame exists; the engraving mode before it does.
  int Mode = 0;
  int IsLaserEngrave = 0;  // the laser submode of engraving
  int IsAbsCoords = 0;     // the option of absolute machine coordinates
  int IsFullScreen = 0;
  int IsCylMode = 0;  // work on a cylinder
  int IsRareOff = 0;
  int IsTonesEngrave = 0;
  int IsEnableXYZ = 0;  // hold the drives (milling), engrave on a vertical surface (engraving)
  int IsMillFastZPlunge = 0;
  int IsSetAutoClrn = 0;
  int IsRepeatPass = 0;  // the second pass is on
  int IsProcessLyrCurOnly = 0;
  int IsShowLyrOverlap = 0;
  int IsExtViewEnable = 0;
  int IsMillScanGridOn = 0;
  int IsShowSpndA = 0;
  int MillTextView3DMode = 0;
  int IsViewWire = 0;
  int IsViewFill = 0;

  // ---- Work ----
  // A machine command runs or starts, or the "Resume Job" dialog is open (IsWorkRunning with
  // the resume flag), and the kind (MCMD_*) of that command.
  bool Busy = false;
  int RunningMCmd = 0;
  // Work that moves the machine is under way (IsWorkExecuting).
  bool WorkExecuting = false;
  // The running job traces the workpiece surface grid, or the contour (TR_SGRID, TR_CONT).
  bool RunningTracesSGrid = false;
  bool RunningTracesCont = false;
  bool RsErrDialogOpen = false;  // the communication-error dialog
  bool PauseDialogOpen = false;
  bool ResumeDialogOpen = false;
  bool ContinueDialogOpen = false;  // the continue-work dialog of engraving or milling
  // A loaded work state that "Continue work" can take up (in engraving: of the current layer,
  // used, real, with a finished raster trace).
  bool ContinueWorkReady = false;
  bool ProcessEndless = false;  // the frame's endless-processing switch

  // ---- Views ----
  bool IsStone = false;  // engraving with the workpiece layout view on
  bool VectorScreenMode = false;
  bool MillViewDialogOpen = false;  // "View settings..." of the toolpath views
  bool StonePreviewOn = false;
  bool StonePreviewReady = false;
  // The splitter has its 3D pane, and shows it beside the 2D view.
  bool SplitPane = false;
  bool Pane3DShown = false;
  bool LayoutEditMode = false;      // "Select on workpiece"
  bool HalftonesShown = false;      // "Show halftones"
  bool ZeroPointMouseMode = false;  // "Set workpiece zero point manually"
  // The remembered previous zoom lies within the zoom range of the view.
  bool PrevZoomInRange = false;
  // The selection rectangle is not empty, and belongs to what the view shows: the workpiece
  // in the layout view, else the current layer (a repeat pass counts as its base).
  bool HasSelection = false;
  bool SelectionOnView = false;
  bool RememberedSelection = false;  // the document's remembered selection is not empty

  // ---- Panels ----
  bool FramePanelActive = false;  // the frames panel is open or remembered as open
  bool FramePanelOpen = false;
  int FramePanelMode = 0;      // its trace choice while open
  int FramePanelCurFrame = 0;  // the frames panel's current frame index
  int RasterFrameCount = 0;    // frames of the raster trace (TR_BMP)
  // The materials panel of the current layer's kind may open.
  bool MaterialPanelAllowed = false;
  // The Layers panel may open.
  bool LayersPanelAllowed = false;
  // The Workpiece panel may open.
  bool StonePanelAllowed = false;
  // A panel that Ctrl+Tab switches is wanted visible.
  bool PanelsWanted = false;

  // ---- Document and layers ----
  bool HasRecentDoc = false;
  bool IsLayoutDoc = false;      // the document is a layout
  bool PsdSourceExists = false;  // the layout's Photoshop source file exists
  bool HasLayers = false;        // TLayers::HasLayers
  bool TransformMode = false;
  // The current layer holds content: a vector layer its vector data, any other layer a
  // picture with mapped pixels.
  bool LayerHasContent = false;
  bool CurLayerUsed = false;
  bool CurLayerVector = false;
  bool CurLayerRaster = false;
  bool CurLayerRepeat = false;
  bool CurLayerHasPicture = false;
  bool CurLayerHasMask = false;  // a mask picture with data
  bool MaskShown = false;
  bool MaskInverted = false;
  bool CurLayerCellMode = false;
  bool CurLayerContrast = false;
  bool CurLayerLocked = false;
  int CurLayerMtMode = 0;           // the method of the current layer's material
  bool LayerHeldByWork = false;     // GetBusyLyr is a layer
  bool CurLayerHeldByWork = false;  // ... and it is the current one
  bool CanDeleteLayer = false;
  bool OtherLayerSelected = false;  // the layer selection holds a layer besides the current
  bool MaterialCopied = false;
  bool MaterialUnsaved = false;  // the current material has unsaved edits
  bool UndoStep = false;
  bool RedoState = false;
  bool UndoToOpenFile = false;    // the picture as opened and the layer's undo file are kept
  bool ClipboardPicture = false;  // the clipboard offers a picture
  bool OwnClipData = false;       // the clipboard holds the program's own vector copy

  // ---- Toolpath, deep dives and surfaces ----
  bool ToolpathLoaded = false;  // the toolpath holds at least one machine command
  int LineSelBegin = -1;        // the listing's selected lines, -1 none
  int LineSelEnd = -1;
  int CurLine = 0;  // the listing's current line
  bool RemovedLineSelection = false;
  bool DeepDiveChecked = false;
  bool DeepDiveResults = false;
  bool DeepDivesShown = false;
  bool SpindleLoadLoaded = false;
  bool ScanGridPresent = false;
  bool ScanGridHasArea = false;
  bool ScanGridApplied = false;  // the toolpath works with the scanned surface applied
  bool ReliefFiltered = false;
  bool InputContourMode = false;
  bool EdgeScanMode = false;
};

// The core's part of the state, read now.
TCmdState GetCmdState();
