#pragma once
// The choice of one USB machine when the machine port is automatic and not exactly one machine
// is present: the port list dialog of the machine search. It is not built yet; until it is,
// the stand-in refuses the choice with message 460 (docs/stand-ins.md).

struct TOptions;

// 1 when the operator chose a machine (its id then is o.LastMxPort), else 0.
int ChooseMxPort(TOptions& o);
