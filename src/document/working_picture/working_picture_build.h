#pragma once
// The build of a layer's working dot picture from its source picture, the part that runs under
// the trace set's lock once the old working picture is detached.

class TLayer;

// Maps a new working picture for the layer: a copy of its source picture (for the combined
// method without IsHiResComb the source enlarged CombM times), linked to the layer's open mask,
// thresholded by the green-noise screen tile when IsGreenNoise is set, and when IsRasterising
// is set halftoned with its dots then taking the grey levels of the source (the enlarged
// picture for the combined method). With neither it stays a plain copy. The source picture
// must be mapped and its file still whole. cancelOut as for MakeHalftone. False when a step
// failed or Escape stopped it: the working picture is then detached and its file deleted. The
// combined picture file never outlasts the build.
bool BuildWorkingPicture(TLayer& layer, int* cancelOut);
