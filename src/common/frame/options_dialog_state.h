#pragma once
// Whether the Options dialog is open. The dialog sets it for as long as it shows, since the
// options being edited may change what the background work would compute (the raster trace
// waits until the dialog is closed).

void SetOptionsDialogOpen(bool open);
bool IsOptionsDialogOpen();
