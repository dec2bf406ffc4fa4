#pragma once
// Before a laser engraving on the prescan surface: every layer to be worked and the focus point
// must lie on the scanned surface.

// 1 when the start may go on (also when there is nothing to check); 0 after a message.
int PrepareWorkLayersTraces();
