#pragma once
// The frame the picture operations of the Image menu share: the image frame's layers are
// edited one by one inside one undo step, and the first that fails puts every layer edited
// before it back.

#include <functional>

class TLayer;

// The operation id of every picture transform, which is also the string of its prompt.
constexpr int OP_TRANSFORM_IMAGE = 837;

// One layer's part of an operation: its new picture or drawing and the place the operation
// gives it. False fails the operation.
using TMemberEdit = std::function<bool(TLayer& layer)>;

// Edits the image frame's members in frame order inside an undo step already begun. A repeat
// pass shares its base's picture, so it is not edited itself: each edited layer keeps its undo
// information first and passes its new state and place to its repeat passes after. The first
// failure ends the walk and puts back every layer edited so far, forgetting the record. True
// when every member was edited.
bool EditImageFrameMembers(const TMemberEdit& edit);

// A whole operation on the image frame. Nothing to do without a member (1). A locked member
// refuses it with 427 "Operation cancelled. Current layer or any selected layers locked."
// (0). Outside the workpiece outline mode the selection is dropped, so that the operation acts
// on the current layer and its repeat passes. When the trace or the stone preview cannot be
// stopped nothing is done (0). Then the members are edited as one undo step, the frame is
// built again and placed at its origin, and the edit ends. 1 done, 0 failed and rolled back.
int RunImageFrameOp(const TMemberEdit& edit);
