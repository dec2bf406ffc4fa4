#pragma once
// The walk over the bytes of an enhanced metafile: its header checked, every record handed to
// the reader in turn, and the drawing made of it scaled to micrometres.

#include <cstdint>
#include <vector>

#include "document/clipboard/metafile/emf_reader.h"

constexpr int MSG_EMF_HEADER = 1322;  // "Error reading metafile header in clipboard"
constexpr int MSG_EMF_READ = 1323;        // "Error reading metafile"

// Reads the metafile into the reader (reset first; its screen resolution stays) and the layer
// table's colour map (emptied first). 0 when every record was read; MSG_EMF_HEADER when the
// header is not a metafile header of 108 bytes or more; MSG_EMF_READ when a record was
// malformed or cut off, the metafile's stated length exceeds the bytes or its end record is
// missing. Only what lies inside the bytes is ever read.
int ReadEnhMetafile(const std::vector<uint8_t>& bytes, TEmfReader& reader);

// Puts each record's colour in place of its colour index (0 for an index outside the map),
// scales every point to micrometres with the reader's scales, rounded half away from zero,
// and turns y to grow upwards.
void ScaleEmfEntities(TEmfReader& reader);
