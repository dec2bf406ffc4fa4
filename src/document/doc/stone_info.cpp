/*
 * Copies the workpiece settings field by field between the document, the state file and a layout's
 * record, with no change of units. A setting added to TStoneInfo must be added to all three
 * functions, or it is lost on the way.
 */
#include "document/doc/stone_info.h"

#include "common/config/ini_state.h"
#include "document/layouts/layout_writer.h"
#include "document/seams/scan_surface_services.h"

TStoneInfo StoneFromIni(const TIniStone& ini) {
  TStoneInfo s;
  s.Shape = ini.Kind;
  s.ZeroKind = ini.Param;
  s.ZeroX = ini.Value1;
  s.ZeroY = ini.Value2;
  s.Width = ini.Width;
  s.Height = ini.Height;
  s.ContourPath = ini.Contour;
  return s;
}

TIniStone StoneToIni(const TStoneInfo& stone) {
  TIniStone ini;
  ini.Kind = stone.Shape;
  ini.Param = stone.ZeroKind;
  ini.Value1 = stone.ZeroX;
  ini.Value2 = stone.ZeroY;
  ini.Width = stone.Width;
  ini.Height = stone.Height;
  ini.Contour = stone.ContourPath;
  return ini;
}

// Only the workpiece fields and ScanGridSize are written; the grid size is queried at the moment
// of the call.
void FillLayoutStone(const TStoneInfo& stone, TLayoutContext& context) {
  context.StoneShape = stone.Shape;
  context.ZeroKind = stone.ZeroKind;
  context.ZeroX = stone.ZeroX;
  context.ZeroY = stone.ZeroY;
  context.StoneWidth = stone.Width;
  context.StoneHeight = stone.Height;
  context.ContourPath = stone.ContourPath;
  context.ScanGridSize = ScanSurfaceServices().GetScanGridFileSize();
}
