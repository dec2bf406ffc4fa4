#pragma once
// The relief's flag for detail 61 until the relief is built (docs/stand-ins.md): nothing is kept.

#include "document/seams/relief_flag_services.h"

class TNullReliefFlagServices : public IReliefFlagServices {
 public:
  void SetReliefDetail61() override;
};
