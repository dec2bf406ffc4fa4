#pragma once
// The layer in work took a value the controller reported into its material: the workpiece
// layout view marks the layout changed; elsewhere the material counts as edited, so it is
// offered for saving.
void MarkWorkMaterialChanged();
