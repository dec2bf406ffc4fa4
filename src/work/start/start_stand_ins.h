#pragma once
// What a start asks of dialogs, panels and subsystems that later work builds. Until each is
// built, these answer the way that starts nothing or changes nothing, or keep to what the rest
// of the start already made sure of (docs/stand-ins.md).

// The surface is prescanned ahead of laser engraving.
bool IsPrescanOn();
