#pragma once
// What the work loop tells the relief while a surface scan runs: the controller reported
// detail 61. Without a relief installed the do-nothing version (null/null_relief_flag_services.h)
// keeps nothing.

class IReliefFlagServices {
 public:
  virtual ~IReliefFlagServices() = default;
  // Sets the relief's flag for detail 61; under the caller's work lock.
  virtual void SetReliefDetail61() = 0;
};

extern IReliefFlagServices* gReliefFlagServices;

// The installed services, or the do-nothing ones.
IReliefFlagServices& ReliefFlagServices();
