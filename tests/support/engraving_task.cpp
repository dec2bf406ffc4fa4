#include "support/engraving_task.h"

#include "link/work_layer.h"
#include "trace/trace_kinds.h"

void SetEngravingTask(TWorkThread& w, const TOptions& o) {
  w.TaskTraceId = TR_BMP;
  w.WorkTraceId = TR_BMP;
  w.WFrame = 1;
  TWorkLayer layer;
  layer.Slot = 0;
  layer.File = "stone.bmp";
  layer.Material.SetDefaultMaterial(false, o);
  w.WorkLyr = layer;
}
