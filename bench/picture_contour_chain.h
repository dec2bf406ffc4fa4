#pragma once
// The picture contour of the outline benchmark: the steps that turn a layer's halftoned working
// picture into its outer contour, timed one by one on a large picture made here.

#include <string>

// Makes the source picture (size x size pixels) in the folder, builds the layer's working
// picture from it with the program's own halftoning (not timed), then runs the contour steps
// runs times and prints their times and peak memory. False when a step failed. The document
// (its home folder, services and gDoc) must be set up.
bool RunPictureContourChain(const std::string& dir, int size, int runs);
