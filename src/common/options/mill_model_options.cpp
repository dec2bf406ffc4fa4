/*
 * Expands the milling model list into a compile-time row table, handed out as a span and used to
 * set defaults.
 */
#include "common/options/mill_model_options.h"

namespace {

#define VORBLEN_MILL_MODEL_ROW(...) VORBLEN_OPTION_ROW_OF(TMillMdlOpt, __VA_ARGS__)
constexpr TOptionRow<TMillMdlOpt> kMillModelRows[] = {
    VORBLEN_MILL_MODEL_OPTIONS(VORBLEN_MILL_MODEL_ROW)};
#undef VORBLEN_MILL_MODEL_ROW

static_assert(OptionRowsSound(kMillModelRows), "a form does not take its field, or a key repeats");

}  // namespace

std::span<const TOptionRow<TMillMdlOpt>> MillModelOptionTable() { return kMillModelRows; }

void SetMillMdlDefaults(TMillMdlOpt& m) {
  // Every row has a single default, so board 0 stands for either board.
  for (const auto& d : kMillModelRows) SetOptionDefault(d, m, 0);
}
