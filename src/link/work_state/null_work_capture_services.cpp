/*
 * Gives callers a service object in every case: the installed one, or a shared stand-by whose
 * answers are zero, empty or false.
 */
#include "link/work_state/null_work_capture_services.h"

IWorkCaptureServices* gWorkCaptureServices = nullptr;

// The stand-by is built on the first call; the pointer is read anew each time, so a later
// installation takes effect at once.
IWorkCaptureServices& WorkCaptureServices() {
  static TNullWorkCaptureServices none;
  return gWorkCaptureServices ? *gWorkCaptureServices : none;
}

int32_t TNullWorkCaptureServices::GetDefaultSpindleSpeed() { return 0; }

bool TNullWorkCaptureServices::GetToolpathLinePos(int, int32_t*) { return false; }


std::string TNullWorkCaptureServices::GetToolpathFileName() { return {}; }

TMillPathInfo TNullWorkCaptureServices::GetMillPathInfo() { return {}; }

int32_t TNullWorkCaptureServices::GetPrescanFocusToStartDzSteps(int) { return 0; }

TWorkDisplay TNullWorkCaptureServices::GetWorkDisplay() { return {}; }

int32_t TNullWorkCaptureServices::GetScanGridValue() { return 0; }

void TNullWorkCaptureServices::DrawTracePos(const int32_t*) {}
