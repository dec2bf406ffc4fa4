/*
 * Builds the layer afresh and assigns it over the worker's, while other command fields stay as the
 * caller left them.
 */
#include "support/engraving_task.h"

#include "link/worker/work_layer.h"
#include "trace/trace_kinds.h"

void SetEngravingTask(TWorkThread& w, const TOptions& o) {
  w.Command.TaskTraceId = TR_BMP;
  w.Command.WorkTraceId = TR_BMP;
  w.Loop.WFrame = 1;
  TWorkLayer layer;
  layer.Slot = 0;
  layer.File = "stone.bmp";
  layer.Material.SetDefaultMaterial(false, o);
  w.WorkLyr = layer;
}
