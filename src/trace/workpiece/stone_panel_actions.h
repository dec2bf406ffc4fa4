#pragma once
// What the Workpiece panel does to the image frame and the workpiece: its six edits (size,
// margins, and in the manual zero-point mode the zero point's offsets), centring, the top-left
// corner, the largest size that fits, the zero-point anchor and the crossing check. Every
// action ends with the panel showing all its values again (through the panel services), so a
// refused entry shows the value in force. Locked frame layers refuse every move with 427.

#include <cstdint>
#include <string>

#include "document/doc/stone_info.h"

// The workpiece the panel edits: the open document's, or the defaults without one.
TStoneInfo& PanelStone();

// Applies the text of edit id (STONE_ID_*): the width or height scales the frame (entering
// "Transform images"), the margins move it; in the manual zero-point mode the left and top edits
// set the zero point's offsets and the right and bottom ones move nothing. Other ids, or a text
// that is no number, only show the values again. True when the entry was taken.
bool ApplyStoneEdit(int id, const std::string& text, bool manualZero);
// Moves the image frame to (x, y) on the workpiece as one undo step.
void PlaceImageOnStone(int32_t x, int32_t y);
// Centres the frame across (acrossWidth) or along the workpiece, unless it stands within one
// grid step of the centre already.
void StoneCenter(bool acrossWidth);
// The frame to the top-left corner of the workpiece.
void StoneImageTopLeft();
// The largest frame that fits the workpiece, at its top-left corner, as a pending scaling;
// nothing when the frame is as wide or as high as the workpiece already.
void StoneMaxSize();
// The surface-scan question before the zero point changes, with the panel busy meanwhile; the
// control (0 none) gets the focus back. True when the change may go on.
bool AskStoneSurfaceScan(int focusId);
// Anchor menu item 1..9 becomes the zero-point anchor, its offsets 0, after the surface-scan
// question; false when refused.
bool SetStoneZeroPos(int item);
// Switches the crossing check on or off (the option IsStoneCrossCheck); off forgets what it
// found.
void SetStoneCrossCheck(bool on);
