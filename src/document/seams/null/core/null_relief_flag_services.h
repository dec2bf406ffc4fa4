#pragma once
// The relief's flag for detail 61 without the core's services (docs/stand-ins.md, "Without a
// window"): nothing is kept.

#include "document/seams/relief_flag_services.h"

class TNullReliefFlagServices : public IReliefFlagServices {
 public:
  void SetReliefDetail61() override;
};
