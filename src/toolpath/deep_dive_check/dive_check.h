#pragma once
// The deep-dive check of the loaded milling toolpath from end to end: a run over the relief
// passes and the depth grid, the summary in the status bar and "Depth dives information", and
// the fixes the operator starts there, each writing a corrected program that replaces the
// loaded one and is checked in turn. User-interface thread only.
//
// isAuto: a check the program starts by itself (no error message unless Fix was pressed);
// quiet: no summary and no dialog; timeLimited: a run gives up after 5 s (M_10).
// 1 when the last run succeeded (or, asked for, the earlier result stands), else 0.
int CheckDeepDives(bool isAuto, bool quiet, bool timeLimited);

// "Deep diving check calculating error, code M_%d\n%s" (1094) with the code's text, caption
// "Error".
void ReportDeepDiveError(int code);
