#pragma once
// What preparing a layer for work asks of the saved work state: saving the work-state buffer
// of a job being prepared. The work state is not built yet; until it is, the do-nothing
// version (null_work_state_services.h) saves nothing and fails (docs/stand-ins.md).

struct TWorkState;

class IWorkStateServices {
 public:
  virtual ~IWorkStateServices() = default;
  // Saves the work-state buffer of a job being prepared; 1 success.
  virtual int SaveWorkStateBuf(TWorkState* buffer) = 0;
};

extern IWorkStateServices* gWorkStateServices;

// The installed services, or the do-nothing ones.
IWorkStateServices& WorkStateServices();
