#pragma once
// Repeat-pass groups. A repeat pass engraves its base layer's picture or drawing once more with
// its own material: it shares the base's files, buffers and path (its picture buffers are
// copies that own no mapping) and follows the base's position. The base's base slot names
// itself while it has passes; a pass's names its base. The linking itself is a TLayer member
// (LinkRepeatPass, ShareBaseMask, TakeBaseData).

#include <cstdint>

class TLayer;

// What CopyLyrToRepeatPasses copies besides the base's source and pictures.
constexpr uint32_t REPEAT_COPY_POSITION = 0x1;  // position, saved undo position, source offset
constexpr uint32_t REPEAT_COPY_MATERIAL = 0x2;  // the whole material and its index
constexpr uint32_t REPEAT_COPY_STEP = 0x4;      // the step, then the speeds normalised
constexpr uint32_t REPEAT_COPY_HALFTONE = 0x8;  // the halftone settings
constexpr uint32_t REPEAT_COPY_SUBMODE = 0x10;  // the amplitude raster sub-mode
constexpr uint32_t REPEAT_COPY_PREVIEW = 0x20;  // the preview dropped, the thumbnail rebuilt

// Each repeat pass of the base, in slot order, takes the base's data again and the chosen
// parts; an unknown work time of the base becomes the pass's too.
void CopyLyrToRepeatPasses(TLayer& base, uint32_t what);
// After a layout was loaded: links every repeat pass to the used layer that is not a pass and
// has the same source path (ignoring case); a pass without one is deleted. 1 when every pass
// was linked, 0 when any was deleted.
int LinkRepeatPasses();
// Deletes every repeat pass of a used layer that is not a pass itself (slot -1: the current
// one), each kept in the undo record's removed list first. The number deleted.
int DeleteRepeatPasses(int slot);
