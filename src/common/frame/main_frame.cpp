/*
 * Holds the shared main window pointer, null until a frame is installed.
 */
#include "common/frame/main_frame.h"

IMainFrame* gMainFrame = nullptr;
