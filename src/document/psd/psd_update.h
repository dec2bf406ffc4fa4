#pragma once
// "Update Photoshop layout": a layout made from a Photoshop file follows later edits of the
// file in one undoable step. Layers whose picture changed take the new picture (and mask),
// layers that only moved are moved, layers new in the file are added.

#include <string>

struct TPsdUpdateCounts {
  int Added = 0, Changed = 0, Moved = 0;
};

// The status text: "Updating layout" with each count that is not 0, or ", no changes".
std::string PsdUpdateText(const TPsdUpdateCounts& counts);

// The command's handler; 1 when the update ran through.
int UpdatePsdLayout();
