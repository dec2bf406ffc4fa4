#pragma once
// What the operator is told after a drawing was read besides its result: the entity types left
// out, each with its count, and header units other than the "Measure units" setting (which
// rules the read).

#include <string>

#include "toolpath/dxf/dxf_reader.h"

// The notice's text, empty when there is nothing to tell.
std::string DxfReadNotice(const TDxfReadReport& report, bool inches);
