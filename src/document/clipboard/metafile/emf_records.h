#pragma once
// One metafile record applied to the reader state, and the log line of a record that stops
// the walk.

#include <cstdint>

#include "document/clipboard/metafile/emf_reader.h"

// Labels beyond the record rules of the format: a record too short for the fields or points it
// declares, a record size that does not fit the metafile, and a metafile without its end
// record.
constexpr int EMR_ERR_SHORT_RECORD = 18;
constexpr int EMR_ERR_RECORD_SIZE = 19;
constexpr int EMR_ERR_NO_EOF = 20;

// The record of size bytes at rec (type and size words included; size is at least 8 and lies
// inside the metafile) applied to the reader. 1 to go on; 0 after an error, logged with
// LogEmrError, which stops the walk.
int EnumEmfRecord(TEmfReader& reader, const uint8_t* rec, uint32_t size);

// Logs "EMR error: <name>/<type>, label=<label>" while logging is on; 0.
int LogEmrError(uint32_t type, int label);
