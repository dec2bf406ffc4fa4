#pragma once
// Called by the main frame once, when it is first shown. Making another program put large
// pictures on the clipboard would mean changing that program's settings, which this program
// never does: the call does nothing and returns 0, the number of such settings it set to 0.

int ResetPsMaxClipSize();
