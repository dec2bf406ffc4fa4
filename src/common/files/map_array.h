#pragma once
// A growable array of fixed-size records kept in a temporary file, for data too large to hold in
// memory (toolpath lines and their G-code states, the deep-plunge check). It is filled once by
// appending through a memory buffer, then read, or for some kinds updated, through a window of
// the file mapped into memory, which moves to the requested record on demand.
//
// Idle -> write mode (BeginWrite or BeginOverwrite, Append..., Close) -> idle -> read mode
// (OpenRead, GetItem..., Close) -> idle. No locking inside: one thread at a time uses an instance.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/files/kept_file_view.h"

// The item that asks for the window reaching to the end of the file, around the last record.
constexpr int MAP_ITEM_TAIL = -1024;
// The window mapped at a time until the address space runs short.
constexpr int64_t MAP_WINDOW_BYTES = 134217728;
// Where the requested record lies inside a new window when the caller gives no valid fraction.
constexpr double MAP_DEFAULT_FRACTION = 0.25;
// A fraction outside 0..1: take the default one.
constexpr double MAP_NO_FRACTION = -1.0;

enum class TMapOpen { Read, ReadWrite };

class TMapArray {
 public:
  // The mapping call, as mmap: MAP_FAILED with errno set on failure.
  using TMapFn = std::function<void*(size_t length, int prot, int fd, off_t offset)>;
  // Prepares a record of a new write buffer.
  using TRecordInit = std::function<void(uint8_t* record)>;

  // recordInit, when given, initialises every record of a new write buffer.
  TMapArray(size_t recordSize, int bufferCapacity, TRecordInit recordInit = {});
  ~TMapArray();
  TMapArray(const TMapArray&) = delete;
  TMapArray& operator=(const TMapArray&) = delete;

  // Ends any open mode and deletes its file, deletes a file left at path, creates path and
  // starts write mode with an empty array. 0 when the file cannot be created.
  int BeginWrite(const std::string& path);
  // As BeginWrite, but the file at path is kept and written over in place: a buffer whose
  // records the file already holds at their place is not written again, so that a program read
  // again leaves the file's pages as they were, clean in the page cache, and the disk and the
  // cache have nothing to do; what lies beyond the last record written is cut off at Close. The
  // file is created when there is none. 0 when it cannot be opened or created.
  int BeginOverwrite(const std::string& path);
  // Adds a record of the record size, writing the buffer out first when it is full.
  void Append(const void* record);
  // Adds count records lying one after the other, through the buffer as Append does.
  void AppendMany(const void* records, int count);
  // Write mode: writes the buffered records and closes; the result is 1 when the file then holds
  // exactly count records, else 0. Read mode: unmaps and closes; 1. With deleteFile the file is
  // deleted afterwards.
  int Close(bool deleteFile);
  int CloseDelete() { return Close(true); }
  // Ends any open mode and deletes the file BeginOverwrite last wrote, whether it is still open
  // or was kept by Close: its owner is done with it.
  void DeleteWrittenOver();
  // Opens an existing record file and maps its first window; refused while any mode is active.
  // 0 when the file cannot be opened, is not a whole number of records or cannot be mapped;
  // nothing is left open then.
  int OpenRead(const std::string& path, TMapOpen mode);
  // Maps the window holding item (MAP_ITEM_TAIL: the window reaching to the end of the file,
  // around the last record) with the item at fraction of it (0..1, else the default). 1 on
  // success, 0 on failure (no window then).
  int MapWindow(double fraction, int item);
  // The address of record i, moving the window when i lies outside it; null when i is not a
  // record of the array or no window could be mapped.
  uint8_t* GetItem(int i);

  // Replaces the mapping call; a test stands in for an exhausted address space with it.
  void SetMapFn(TMapFn fn) { MapFn = std::move(fn); }
  // The allocation granularity window starts are aligned to (the page size by default).
  void SetGranularity(int64_t bytes) { Granularity = bytes; }
  // The bytes mapped per window from now on; a test keeps its files small with it.
  void SetWindowSize(int64_t bytes) { WinSize = bytes; }

  int Count() const { return NCount; }
  int WindowFirst() const { return WinFirst; }
  int WindowEnd() const { return WinEnd; }
  // Offset of the first whole record of the window inside the mapped view.
  int64_t WindowItemsOffset() const { return WinItems ? WinItems - View : -1; }
  int64_t WindowSize() const { return WinSize; }
  bool IsReadMode() const { return ReadMode; }
  bool IsWriteMode() const { return WriteMode; }
  size_t RecordSize() const { return Size; }

 private:
  int BeginWriteMode(int fd, const std::string& path);
  bool FlushBuffer();
  // Over a kept file: true when it holds the count records at the next place already, which
  // are then counted as written; false once records differ, and from then on.
  bool KeptHolds(const uint8_t* records, int count);
  void Unmap();
  void ResetWindow();
  void LogMapError(int error) const;

  const size_t Size;
  const int BufferCapacity;
  TRecordInit RecordInit;
  TMapFn MapFn;

  int Fd = -1;
  std::string Path;
  uint8_t* View = nullptr;
  size_t ViewLen = 0;
  uint8_t* WinItems = nullptr;
  bool ReadMode = false;
  bool WriteMode = false;
  bool Writable = false;
  // The write buffer: records are copied in whole before they are written, so it is never
  // cleared; untouched pages of a short write are never even mapped.
  std::unique_ptr<uint8_t[]> Buffer;
  // Write mode over a kept file: its length before, and its bytes to compare the records with.
  int64_t KeptBytes = 0;
  std::string WrittenOver;  // the file BeginOverwrite last opened
  // No record differed from the kept file yet: the buffered records are the file's own, at
  // their place, and were not copied into the buffer.
  bool Comparing = false;
  bool WriteFailed = false;
  TKeptFileView Kept;
  int NCount = 0;
  int Buffered = 0;
  int WinFirst = 0;
  int WinEnd = 0;
  int64_t WinSize = MAP_WINDOW_BYTES;
  int64_t Granularity;
  int64_t FileSize = 0;
};

// A record array of one record type, whose bytes are the file's record layout.
template <class T>
class TMapArrayOf {
  static_assert(std::is_trivially_copyable_v<T>, "records are copied byte by byte");

 public:
  explicit TMapArrayOf(int bufferCapacity, TMapArray::TRecordInit recordInit = {})
      : Array(sizeof(T), bufferCapacity, std::move(recordInit)) {}

  int BeginWrite(const std::string& path) { return Array.BeginWrite(path); }
  int BeginOverwrite(const std::string& path) { return Array.BeginOverwrite(path); }
  void Append(const T& record) { Array.Append(&record); }
  void AppendMany(const T* records, int count) { Array.AppendMany(records, count); }
  int Close(bool deleteFile) { return Array.Close(deleteFile); }
  int CloseDelete() { return Array.CloseDelete(); }
  void DeleteWrittenOver() { Array.DeleteWrittenOver(); }
  int OpenRead(const std::string& path, TMapOpen mode) { return Array.OpenRead(path, mode); }
  // Windows start on page boundaries, so a record whose size is a multiple of its alignment
  // is always aligned in the view.
  T* GetItem(int i) {
    static_assert(sizeof(T) % alignof(T) == 0);
    return reinterpret_cast<T*>(Array.GetItem(i));
  }
  int Count() const { return Array.Count(); }
  TMapArray& Raw() { return Array; }
  const TMapArray& Raw() const { return Array; }

 private:
  TMapArray Array;
};
