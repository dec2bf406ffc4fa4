#pragma once
// What the vector materials panel shows of a material: its title and the text of each edit.

#include <string>

struct TMaterial;

// "Material: <name>" (string 740), the name being "new" (string 855) for "New_Material" in any
// case; "*" follows while the material is edited, then "~" for a material in no table (-2).
// The name is read within its 100-byte field.
std::string VecPanelTitle(const TMaterial& m, bool modified, int materialIndex);

// The text of the edit of a control (VC_*) for the material, in the unit shown: clearance in mm
// ("%.2lf", on laser machines "%.1lf"), step in mm ("%.3lf"), A or P in gAmpScale's unit and
// format, V in mm/s ("%.1lf"), override in percent ("%.0lf"). Empty for another control.
std::string VecValueText(int ctrlId, const TMaterial& m, bool laser);
