#pragma once
// What the layer table asks of the trace set: the lock that guards the frame counts, the layer
// table's frames-dirty mask and every layer's work time (the trace thread writes a layer's time
// under it); why the last trace check found no usable trace; whether a layer's trace has
// frames; and the document a trace is made for. The trace set's own implementation
// (trace/frame_set_services.h) is installed whenever the program or its tests run
// (InstallCoreServices); the do-nothing version answers for a core used without it: a lock of
// its own and no frames.

#include <mutex>

class CKweltDoc;
class TLayer;

class IFrameSetServices {
 public:
  virtual ~IFrameSetServices() = default;
  // Held for every access to the frames-dirty mask and the layers' work times. Recursive: the
  // trace thread may report a layer's time while it holds it.
  virtual std::recursive_mutex& Lock() = 0;
  // Why the last trace check found no usable trace (0 none).
  virtual int GetReasonCode() = 0;
  // The trace the layer is worked from has frames: for a vector layer the one built from the
  // loaded toolpath, for a raster layer the finished raster trace.
  virtual bool HasLyrFrames(const TLayer& layer) = 0;
  // The layer the Frames panel holds while it shows that layer's trace (null none).
  virtual const TLayer* GetBusyLayer() = 0;
  // A document was opened: the trace set refers to it, and the reason of the last check and the
  // cell count of a build start again from 0.
  virtual void SetTraceDoc(CKweltDoc* doc) = 0;
};

extern IFrameSetServices* gFrameSetServices;

// The installed services, or the do-nothing ones.
IFrameSetServices& FrameSetServices();
