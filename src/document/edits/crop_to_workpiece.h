#pragma once
// "Crop image to workpiece border...": blacks out what of the image frame's pictures lies
// outside the workpiece or within the edge margin along its border (ImgCropWpEdgeMkm, asked
// for first), and empties the drawings that lie wholly there, in one undo step. Pictures keep
// their size and place. Acts on a layout only.

// 1 when done or when the image frame is empty; 0 when a member is locked (427), outside a
// layout, when the edge dialog is cancelled or the edge leaves less than 5 mm to half the
// workpiece's shorter side, and when the crop failed or was cancelled by Escape and was rolled
// back. A drawing that crosses the kept part's border stops it too, the status bar telling that
// cutting paths is not available yet.
int CropToWorkpiece();
