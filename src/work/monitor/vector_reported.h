#pragma once
// What the controller reports of a running vector job besides its position: a changed feed
// override and a changed laser power (impact amplitude). In milling the override becomes the
// program's. In vector engraving, while the vector materials panel is open on the layer in work,
// each value goes through the panel into that layer's material, as if entered there; otherwise
// it is dropped for now (docs/stand-ins.md).

// Takes the values the worker holds (ReportedOvr, ReportedPower) and applies them.
void TakeReportedVecValues();
