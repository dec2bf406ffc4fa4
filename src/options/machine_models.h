#pragma once
// The machine models of the configuration page: what each one sets in an options record, and
// whether a record still fits the model chosen for it.

#include <array>

class TOptions;

enum : int {
  MM_NONE = 0,     // no model chosen
  MM_SPECIAL = 1,  // a model whose record no longer fits
  MM_Z9A = 2,
  MM_Z9 = 3,
  MM_Z9B = 4,
  MM_Z9F = 5,
  MM_Z9C = 6,
  MM_Z9E = 7
};
constexpr int N_MACHINE_MODELS = 8;

// The model chosen on the configuration page while the Options dialog is open (MM_*); the
// dialog sets it to MM_NONE when it opens and when it closes.
extern int gMachineModel;

// The models the menu offers, in its order.
const std::array<int, 6>& MenuMachineModels();
// The long name's string id; the short name's (0 for MM_NONE).
int MachineModelNameId(int model);
int MachineModelShortNameId(int model);
// The model whose long name has that string id; -1 for none.
int MachineModelOfNameId(int id);

// What a model asks the user to choose after it was applied.
struct TModelMarks {
  bool StepX = false;
  bool StepZ = false;
  bool Inverter = false;
};

// Writes the model's power source, laser type, steps (with the largest divider each allows),
// drive type and switches into the record, then the motor-drive defaults of that drive type.
// Gives the choices still owed: the impact models leave both steps to the user, the mills on a
// board of family M the inverter.
TModelMarks ApplyMachineModel(TOptions& o, int model);

// The model a record fits after a change of its equipment: the model itself, or MM_SPECIAL.
// MM_NONE, MM_SPECIAL and MM_Z9F are kept as they are.
int FitMachineModel(const TOptions& o, int model);
