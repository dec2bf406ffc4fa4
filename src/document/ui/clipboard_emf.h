#pragma once
// The enhanced metafile a clipboard offers. Linux desktops know no metafile format of their
// own; programs that copy drawings for office suites offer it under "image/x-emf" or
// "image/emf".

#include <cstdint>
#include <vector>

class QMimeData;

// The bytes of "image/x-emf", else of "image/emf"; empty when neither is offered (or data is
// null), which the paste takes as no metafile at all.
std::vector<uint8_t> ReadClipboardEmf(const QMimeData* data);
