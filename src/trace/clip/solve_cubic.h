#pragma once
// The real roots of a cubic a·t³ + b·t² + c·t + d, as the clipping of Bezier curves asks for them.

// Roots go to roots in the order found; the result is their number (0 to 3). Near-zero leading
// coefficients (|a|, then |b|, at most 1e-6) fall back to the quadratic and the linear case; a
// double root of the cubic is given twice.
int SolveCubic(double a, double b, double c, double d, double roots[3]);
