#pragma once
// "List..." of both materials panels: an edited material (or one in no table) is first offered
// to the "Save material" dialog, then the materials list runs; OK applies the chosen entry to
// the current layer, Cancel leaves the layer as it was.

// The Materials panel ends the graph's curve editing before.
void OnMaterialList();
