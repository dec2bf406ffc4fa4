#pragma once
// "Change image step/resolution...": a new raster step for the current layer whose size on the
// workpiece stays, as one undo step that also keeps the step and the frequency.

// The current raster layer (a repeat pass's base) takes the step the step dialog gives: its
// picture and mask picture are resampled by old step / new step, the speeds are normalised
// for the new step without the frequency rising, the material is marked edited, and the
// repeat passes take the step. Undo puts back the picture, the step and the frequency. A
// locked current layer is refused with 427. 1 done or the same step, 0 refused, cancelled or
// failed (rolled back, the step as it was).
int ChangeImageStep();
