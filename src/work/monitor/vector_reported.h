#pragma once
// What the controller reports of a running vector job besides its position: a changed feed
// override and a changed laser power (impact amplitude). In milling the override becomes the
// program's. In vector engraving each value goes into the material of the layer in work: through
// the vector materials panel, as if entered there, while the panel is open on that layer;
// otherwise stored directly, with the time still to work, the modified marks and the panels
// following.

// Takes the values the worker holds (ReportedOvr, ReportedPower) and applies them.
void TakeReportedVecValues();
