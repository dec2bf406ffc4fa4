#pragma once
// "Align selected layers": every layer of the image frame takes the current layer's position,
// in one undo step.

// Needs another selected layer and an image frame (engraving layout view only). A repeat pass
// follows its base.
void AlignSelectedLyrs();
