#pragma once
// How much larger than its picture a layer is shown and worked: a combined-method material in
// the engraving mode enlarges every picture cell into CombM × CombM elements, unless the
// option IsHiResComb keeps the picture at full resolution.

struct TMaterial;

// The material's CombM when the work mode is engraving, the method is combined and IsHiResComb
// is off; 1 in every other case and without a main frame.
int UsesCombLayer(const TMaterial& m);
