#pragma once
// The current layer's material after the machine's step settings changed in the options: its
// raster step goes onto the grid of the new Y step and its feed and frequency within what the
// new settings allow. And the name an edited material needs before the tables are read anew.

class TOptions;

// The Y step of the options in 1/16000 mm: StepY after the Y divider of HStep, at least 1.
int OptionsYStep(const TOptions& o);
// A layer's material step for those options: below 160 gives 160, above 12800 gives 12800,
// otherwise the nearer multiple of their Y step (at least one step; halfway goes down).
int FitStepToOptions(int cpStep, const TOptions& o);
// The current layer's raster material (none of an empty slot or a vector layer) takes the fitted step and the highest speed the options allow,
// its frequency lowered to their limit and kept with its feed within bounds. When that last
// bound changed something, the material is marked as changed; true then.
bool FitCurMaterialToOptions(const TOptions& o);
// A current material still called "New_Material" is offered for naming ("Save material").
void EnsureMaterialNamed();
