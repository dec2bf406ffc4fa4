#pragma once
// "Open..." of the surface scanner panel: a detail mask picture chosen and laid on the relief.

// Asks for an 8-bit BMP of the relief's size and takes its black pixels as the detail mask
// (message 168 for another size; an unreadable file changes nothing), then redraws the 2D
// and 3D views. True when the mask was taken.
bool LoadDetailMaskBmp();
