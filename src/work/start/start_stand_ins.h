#pragma once
// What a start asks of dialogs, panels and subsystems that later work builds. Until each is
// built, these answer the way that starts nothing or changes nothing, or keep to what the rest
// of the start already made sure of (docs/stand-ins.md).

// The milling start dialog in its normal, selection or scan-grid form: 6 Start, 2 Cancel,
// 1250 or 1251.
enum class TMillStartForm { Normal, Selection, ScanGrid };
int RunWStartMill(TMillStartForm form);
// A new relief for a relief scan; 0 when none was made.
int NewRelief();
// The surface is prescanned ahead of laser engraving.
bool IsPrescanOn();
