#pragma once
// "Start milling the selection...": milling of the toolpath's selected lines.

// Nothing when a vector layer's missing level control is not accepted; message 550 when the
// selection holds no move (comment lines and settings move nothing); else the listing goes to
// the line of the selection's first command and the milling of the selection starts.
void StartMillingSelection();
