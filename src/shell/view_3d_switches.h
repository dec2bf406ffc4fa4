#pragma once
// The 3D pane's two drawing switches: the wireframe and the solid relief. One of them is always
// on, so the pane never draws nothing.

struct TViewPasses {
  int Wire = 0;
  int Fill = 1;
};

// "3D view as wireframe": the wireframe flips; turning it off with the solid pass off brings
// the solid pass back.
TViewPasses FlipViewWire(TViewPasses p);
// "3D view as releif": the solid pass flips; turning it off with the wireframe off brings the
// wireframe back.
TViewPasses FlipViewFill(TViewPasses p);
