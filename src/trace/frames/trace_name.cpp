/*
 * Maps a trace kind to the spelling of its constant; an unlisted value gives "ERROR" rather than a
 * null pointer.
 */
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"

const char* TraceName(int kind) {
  switch (kind) {
    case TR_NULL: return "TR_NULL";
    case TR_BMP: return "TR_BMP";
    case TR_VEC: return "TR_VEC";
    case TR_CONT: return "TR_CONT";
    case TR_SGRID: return "TR_SGRID";
    case TR_MOVE: return "TR_MOVE";
    default: return "ERROR";
  }
}
