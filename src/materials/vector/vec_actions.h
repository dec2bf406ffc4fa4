#pragma once
// The buttons of the vector materials panel that act on the current layer's material besides
// its values: the fast-feed switch, the colour and "Save...". ("List..." is the materials
// list's own flow, OnMaterialList.) Each writes the layer's material under the work lock.

// FF: the layer's material takes the switch; for a material from a table its FF mark is set
// (and stays until the marks are counted again), and the material is marked edited.
void SetVecFastFeed(bool on);

// The colour button: a material in no table gets the warning 1332 and keeps its colour; else
// the colour dialog runs, and a new colour chosen is stored, marked and shown.
void ChooseVecColor();

// "Save...": the "Save material" dialog, then the panel and the Layers panel's rows show the
// material again.
void SaveVecMaterial();
