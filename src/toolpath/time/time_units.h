#pragma once

// Units the work-time estimate shares between its passes.

// A length unit (1/16000 mm) in micrometres.
constexpr double kUnitMkm = 0.0625;
// The shortest time a move takes.
constexpr double kMinMoveMs = 0.0375;
