#pragma once
// A layer's material replaced by a table entry, and what follows on the layer: its working
// picture built again when the change shapes it, its repeat passes, the marks and the panels.

class TLayer;
struct TMaterial;

// The working picture depends on what differs: the method; for the amplitude method the
// amplitude raster, for the others the halftone settings; for the combined method also its grey
// limit and element multiplier.
bool DiffersInPicture(const TMaterial& a, const TMaterial& b);

// After the layer's material was replaced (old: the material before, index: the table entry
// or -1): a raster layer whose picture or step the change touches passes the material to its
// base (a repeat pass) and builds the working picture again; then the marks, the image frame,
// the panels, the size text and the picture contour follow and the 2D view is redrawn. A layer
// without content only refreshes its materials panel.
void ApplyLayerMaterialChange(TLayer& layer, const TMaterial& old, int index);

// Selects entry index of the active table for the current layer (force: even when it is the
// layer's entry already); with apply, the change is applied to the layer with the given
// material (the layer's own before the selection when null) as the old one. Nothing for a
// negative index.
void SelectLayerMaterial(bool apply, int index, bool force, const TMaterial* material);

// Gives the layer a material of no table entry (the copied material pasted onto it): nothing
// when the layer has it already; a raster material for a vector layer or the reverse is
// refused with message 473; a change of method, step or halftone settings on a layer with
// repeat passes needs their question's Yes. The material takes the machine's step, the layers'
// materials are linked to the tables again and the change is applied (index -1).
void OnMaterialChanged(TLayer& layer, const TMaterial& material);
