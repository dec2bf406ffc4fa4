#pragma once
// The choice of one USB machine when the machine port is automatic and not exactly one machine
// is present: the port list of the machine search ("Choose the machine"), which the user
// interface installs. Without it (no windows) the choice is refused with message 460.

struct TOptions;

class IMxPortChooser {
 public:
  virtual ~IMxPortChooser() = default;
  // Shows the port list modally; 1 when the operator chose a machine, whose id is then
  // o.LastMxPort; else 0.
  virtual int ChooseMxPort(TOptions& o) = 0;
};

// The installed port list; null without windows.
extern IMxPortChooser* gMxPortChooser;

// 1 when the operator chose a machine (its id then is o.LastMxPort), else 0.
int ChooseMxPort(TOptions& o);
