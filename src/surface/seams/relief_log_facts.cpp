/*
 * Fetches the relief's figures through an installable function pointer.
 */
#include "surface/seams/relief_log_facts.h"

#include <atomic>

namespace {

std::atomic<TReliefLogSource> gReliefLogSource{nullptr};

}  // namespace

void SetReliefLogSource(TReliefLogSource source) { gReliefLogSource = source; }

TReliefLogFacts GetReliefLogFacts() {
  // Loaded once, so the pointer tested is the one called.
  const TReliefLogSource source = gReliefLogSource;
  return source ? source() : TReliefLogFacts{};
}
