#pragma once
// What the layer table asks of the work thread: whether a machine command runs and on which
// layer, handing it the layer and the trace to work, and its log. The work thread's own
// implementation (link/services/work_thread_services.h) is installed whenever the program or its
// tests run (InstallCoreServices); the do-nothing version answers for a core used without it:
// no command ever runs and nothing is logged.

#include <cstdint>

class TLayer;

// Bits of IWorkThreadServices::GetResumeFlags.
constexpr uint32_t RESUME_SAVE_EXIT = 0x1;
constexpr uint32_t RESUME_CONTINUE = 0x2;
constexpr uint32_t RESUME_EXIT = 0x4;

class IWorkThreadServices {
 public:
  virtual ~IWorkThreadServices() = default;
  // A work thread runs or a start is pending; with the argument set, also while the "Resume
  // Job" dialog is open.
  virtual bool IsWorkRunning(bool withResumeDialog) = 0;
  // The slot of the layer the command works on while one runs, starts or waits to be resumed;
  // -2 when it works on no layer, -1 when no command is under way.
  virtual int GetWorkLyrSlot() = 0;
  // The layer the next command works on (null: none); the worker copies what it needs of it.
  virtual void SetWorkLyr(const TLayer* layer) = 0;
  // The task works the trace of the layer's kind (vector or raster) from its first frame.
  virtual void SetTaskTrace(const TLayer& layer) = 0;
  // User-interface thread only: appends the text to its log buffer while logging is on.
  virtual void LogUi(const char* text) = 0;
  // The task's resume flags: RESUME_SAVE_EXIT (it resumes work saved at an exit),
  // RESUME_CONTINUE (it continues paused work) and RESUME_EXIT (the program closes to resume
  // the job saved at an exit at its next start).
  virtual uint32_t GetResumeFlags() = 0;
};

extern IWorkThreadServices* gWorkThreadServices;

// The installed services, or the do-nothing ones.
IWorkThreadServices& WorkThreadServices();
