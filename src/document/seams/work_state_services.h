#pragma once
// What preparing a layer for work and opening a document ask of the saved work state: saving
// the work-state buffer of a job being prepared, and loading the state kept for a file that
// opens. The work execution installs the real ones; without them (a core used headless) the
// do-nothing version (null/null_work_state_services.h) saves nothing and fails, and loads nothing.

#include <string>

struct TWorkState;

class IWorkStateServices {
 public:
  virtual ~IWorkStateServices() = default;
  // Saves the work-state buffer of a job being prepared; 1 success.
  virtual int SaveWorkStateBuf(TWorkState* buffer) = 0;
  // Loads the work state kept for the document's file, so that its interrupted job can be
  // resumed.
  virtual void LoadWorkState(const std::string& path) = 0;
};

extern IWorkStateServices* gWorkStateServices;

// The installed services, or the do-nothing ones.
IWorkStateServices& WorkStateServices();
