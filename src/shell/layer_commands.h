#pragma once
// The Layer menu's commands as the main frame runs them (the Layers panel's buttons run the
// same ones).

// Runs the layer command of the id; false for any other command.
bool RunLayerCommand(int id);
