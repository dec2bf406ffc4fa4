#pragma once
// The raster trace's cell map file, kept mapped from one build to the next. The first touch of
// each page of a freshly mapped file costs far more than writing the page again, and a trace is
// built over and over with the same work rectangle: a builder that is lent the kept map writes
// every byte of it anew. A map is lent only while it is still whole and still the file at its
// path; anything else lets it go, so that a kept map is never read for another one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

class TBmpTrace;
class TImgFile;

class TCellMapKeep {
 public:
  TCellMapKeep() = default;
  ~TCellMapKeep();
  TCellMapKeep(const TCellMapKeep&) = delete;
  TCellMapKeep& operator=(const TCellMapKeep&) = delete;

  // Hands the kept map to a builder without one, when it has the size asked for, its file that
  // length and the builder's file name: true, the builder then owns it and must write every
  // byte. Otherwise the kept map goes (unmapped, its file closed and deleted while it is still
  // the file at its name) and the answer is false.
  bool Lend(TBmpTrace& trace, size_t size);
  // Takes the builder's map back to keep it, letting a map kept before go.
  void TakeBack(TBmpTrace& trace);
  // Lets the kept map go.
  void Drop();
  bool IsHeld() const;

 private:
  void DropLocked();
  mutable std::mutex Lock;
  std::unique_ptr<TImgFile> File;
  uint8_t* Map = nullptr;
  size_t MapSize = 0;
};

// The map of the trace thread's builds.
extern TCellMapKeep gCellMapKeep;
