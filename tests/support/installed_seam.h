#pragma once
// Installs an implementation of one of the core's seams (the global pointer the core asks
// through) for the lifetime of the object, and puts back the one installed before, so that a
// fixture's fake may stand over another for a while.

template <class I>
class TInstalledSeam {
 public:
  TInstalledSeam(I*& slot, I* impl) : Slot(slot), Previous(slot) { slot = impl; }
  ~TInstalledSeam() { Slot = Previous; }
  TInstalledSeam(const TInstalledSeam&) = delete;
  TInstalledSeam& operator=(const TInstalledSeam&) = delete;

 private:
  I*& Slot;
  I* Previous;
};
