/*
 * Keeps one installed function pointer and forwards calls to it.
 */
#include "surface/grid/scan_trace_maker.h"

namespace {

TScanTraceMaker gMaker = nullptr;

}  // namespace

void SetScanTraceMaker(TScanTraceMaker maker) { gMaker = maker; }

int MakeScanTraceForGrid(int& err) { return gMaker ? gMaker(err) : 1; }
