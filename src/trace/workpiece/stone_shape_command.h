#pragma once
// "Set workpiece parameters...": the parameters dialog on a copy of the workpiece, whose OK
// alone changes the workpiece.

#include <functional>

struct TStoneParamsEdit;

// Shows the dialog on a copy of the workpiece and its outline; runDialog is true when the
// dialog closed with OK. A surface scan the user will not have deleted stops the command, and a
// pending picture scaling is only applied. On OK, a copy that differs from the workpiece
// becomes the workpiece with its outline, and a named layout is marked changed. True when the
// dialog closed with OK.
bool DoStoneShapeDlg(const std::function<bool(TStoneParamsEdit&)>& runDialog);
