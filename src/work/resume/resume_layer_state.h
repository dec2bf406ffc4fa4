#pragma once
// What a resumed engraving gives back to its layer and the main frame besides the document:
// the material the job ran with and the work region it was cut to.

struct TWorkState;
class TLayer;

// The job's material, when it differs from the layer's, goes back into the active material
// table by name and to the layer, with its amplitude tables; a record without a valid material
// copy leaves the layer's as it is.
void ResumeLayerMaterial(TLayer& layer, const TWorkState& r);

// When the main frame's work region differs from the record's in any field, the view shows the
// record's layer and the region, its layer and its proportion lock come back.
void ResumeWorkRegion(const TWorkState& r);
