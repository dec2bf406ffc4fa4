#pragma once
// The "please wait" texts of a running command in the message box: the device the machine
// waits for during engraving and vector work, the touch, positioning and tool-change texts of
// the other commands; the final poll closes the box.

#include "link/worker/work_status.h"

void KeepWaitMessages(bool final, const TWorkStatus& st);
