/*
 * Holds the shared main-window pointer, null until an implementation is installed.
 */
#include "common/main_frame.h"

IMainFrame* gMainFrame = nullptr;
