#pragma once
// The end of a tool-height measure (MCMD_SWTOOL): by MillSwToolType the machine's workpiece
// zero point is read back (2), or the operator chooses in the "Set tool height" dialog whether
// the new tool is the reference or the zero point's Z follows the tool's difference (1).

int FinishSwTool();
