#include "document/doc/kwelt_doc.h"

namespace {

// The framework's open, as File/Open: the save question first (bit 2 has no effect).
constexpr int OPEN_FROM_FRAMEWORK = 6;

}  // namespace

bool CKweltDoc::OnOpenDocument(const std::string& path) {
  return OpenFile(path, OPEN_FROM_FRAMEWORK) != 0;
}
