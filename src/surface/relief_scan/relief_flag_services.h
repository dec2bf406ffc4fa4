#pragma once
// The relief behind the work loop's detail-61 report: the flag goes into gRelief.

#include "document/seams/relief_flag_services.h"

class TReliefFlagServices final : public IReliefFlagServices {
 public:
  void SetReliefDetail61() override;
};
