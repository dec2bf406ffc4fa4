/*
 * Connects the service pointers and callbacks of the core to the implementations that answer them.
 * InstallCoreServices builds the service objects as function-local statics, then stores their
 * addresses in globals such as gTraceServices or hands them to setters such as SetScanLogQueries.
 * Code that goes through one of these reaches the implementation chosen here only after the call.
 * The objects stay owned by the function, so users of the pointers must not delete them.
 */
#include "shell/core_services.h"

#include "document/seams/materials_panel_services.h"
#include "document/seams/vec_import_services.h"
#include "document/undo/undo_record_services.h"
#include "link/services/work_thread_services.h"
#include "link/work_state/work_capture_services.h"
#include "materials/lyr_param_take.h"
#include "materials/material_panel_services.h"
#include "materials/material_tables.h"
#include "shell/workpiece_shape.h"
#include "surface/build/scan_trace.h"
#include "surface/grid/grid_mode_data_services.h"
#include "surface/grid/scan_row_services.h"
#include "surface/grid/scan_surface_services.h"
#include "surface/grid/scan_trace_maker.h"
#include "surface/relief/relief_document.h"
#include "surface/relief/relief_stats.h"
#include "surface/relief_scan/relief_log_source.h"
#include "surface/relief_scan/relief_scan_services.h"
#include "toolpath/services/toolpath_services.h"
#include "toolpath/services/vec_import_services.h"
#include "toolpath/spindle_load/spindle_load_services.h"
#include "trace/clip/path_clip_services.h"
#include "trace/escan/escan_services.h"
#include "trace/frame_set_services.h"
#include "trace/icont/icont_services.h"
#include "trace/workpiece/pict_contour_driver.h"
#include "views/gl/scene_sources.h"
#include "views/surface_3d/relief_scene.h"
#include "work/info/ready_prompt_rule.h"
#include "work/info/relief_readouts.h"
#include "work/prescan/prescan_services.h"
#include "work/resume/first_show_resume.h"
#include "work/scan/escan_log_queries.h"
#include "work/wstate/work_state_doc_services.h"

void InstallCoreServices() {
  // Static because the globals keep these addresses after the function returns; plain locals would
  // leave them dangling. A second call finds the same objects and stores the same addresses again.
  static TFrameSetServices frameSet;
  static TWorkThreadServices workThread;
  static TPrescanTraceServices trace;
  static TWorkStateDocServices workState;
  static TToolpathServices toolpath;
  static TMaterialPanelServices materialPanels;
  static TMaterialsPanelServices materialsPanel;
  static TPrescanCaptureServices capture;
  static TWorkpieceServices workpiece;
  static TEdgeScanServices edgeScan;
  static TReliefScanServices reliefScan;
  static TEScanLogQueries scanLog;
  static TInputContourServices inputContour;
  static TToolpathVecImportServices vecImport;
  static TPathClipServices pathClip;
  static TSpindleLoadServices spindleLoad;
  static TScanGridRowServices scanRows;
  static TScanSurfaceServices scanSurface;
  static TGridModeDataServices modeData;
  static TReliefDocServices reliefDoc;
  gFrameSetServices = &frameSet;
  gReliefScanServices = &reliefScan;
  SetReliefLogSource(ReliefLogFacts);
  gWorkThreadServices = &workThread;
  gTraceServices = &trace;
  gWorkStateServices = &workState;
  gToolpathServices = &toolpath;
  // This object is not built here: MaterialTables() supplies it, as PictContourDriver() and
  // ReliefBoxScene() supply theirs below.
  gMaterialTableServices = &MaterialTables();
  gPanelServices = &materialPanels;
  gMaterialsPanelServices = &materialsPanel;
  gWorkCaptureServices = &capture;
  gWorkpieceServices = &workpiece;
  gEdgeScanServices = &edgeScan;
  SetScanLogQueries(&scanLog);
  gInputContourServices = &inputContour;
  gVecImportServices = &vecImport;
  gPictContourServices = &PictContourDriver();
  gPathClipServices = &pathClip;
  gSpindleLoadServices = &spindleLoad;
  gScanGridServices = &scanRows;
  SetScanTraceMaker(&MakeMillScanTrace);
  gScanSurfaceServices = &scanSurface;
  gModeDataServices = &modeData;
  gReliefDocServices = &reliefDoc;
  SetReliefScene(&ReliefBoxScene());
  SetReliefCountSink(&ShowSurfPointCount);
  // The last three do their own installing, and by the time they run all the pointers above are
  // set.
  InstallUndoServices();
  InstallReadyPromptRule();
  InstallWorkResumeHooks();
}
