#pragma once
// The build of a layer's working dot picture from its source picture, the part that runs under
// the trace set's lock.

class TLayer;

// Makes the layer's working picture: a copy of its source picture (for the combined method
// without IsHiResComb the source enlarged CombM times; a copy of the source's size is written
// in place over the mapping of the working picture it replaces, any other mapped anew), linked to the layer's open mask,
// thresholded by the green-noise screen tile when IsGreenNoise is set, and when IsRasterising
// is set halftoned with its dots then taking the grey levels of the source (the enlarged
// picture for the combined method). With neither it stays a plain copy. The source picture
// must be mapped and its file still whole. cancelOut as for MakeHalftone. False when a step
// failed or Escape stopped it: the working picture is then detached and its file deleted. The
// combined picture file never outlasts the build.
bool BuildWorkingPicture(TLayer& layer, int* cancelOut);
