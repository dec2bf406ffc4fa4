#pragma once
// The engraving commands of the Edit, Image, Layer and Select menus that act on the current
// layer's mask, the selection rectangle, the Layers panel's selection and the layer's material:
// "Transform images", "Select on workpiece", the five mask commands, Deselect, Reselect,
// "Reselect from surface scan", "Select all layers", "Remove layers selection", "Copy material
// for layer", "Paste material to layer" and "Save material".

// Runs the command when it is one of them; false for any other id.
bool RunLayoutEditCommand(int id);
