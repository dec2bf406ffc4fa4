#include "common/files/map_array.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/log/log_sink.h"
#include "common/files/regular_file.h"

namespace {

void* SystemMap(size_t length, int prot, int fd, off_t offset) {
  return mmap(nullptr, length, prot, MAP_SHARED, fd, offset);
}

int64_t PageSize() {
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? page : 4096;
}

bool WriteAll(int fd, const uint8_t* data, size_t size, int64_t offset) {
  while (size > 0) {
    const ssize_t n = pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

bool ReadAll(int fd, uint8_t* data, size_t size, int64_t offset) {
  while (size > 0) {
    const ssize_t n = pread(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

}  // namespace

TMapArray::TMapArray(size_t recordSize, int bufferCapacity, TRecordInit recordInit)
    : Size(recordSize),
      BufferCapacity(bufferCapacity),
      RecordInit(std::move(recordInit)),
      MapFn(SystemMap),
      Granularity(PageSize()) {}

TMapArray::~TMapArray() { Close(false); }

void TMapArray::ResetWindow() {
  WinItems = nullptr;
  WinFirst = 0;
  WinEnd = 0;
}

void TMapArray::Unmap() {
  if (View) munmap(View, ViewLen);
  View = nullptr;
  ViewLen = 0;
  WinItems = nullptr;
}

bool TMapArray::KeptHolds(const uint8_t* records, int count) {
  if (!Comparing) return false;
  const int64_t offset = static_cast<int64_t>(NCount) * static_cast<int64_t>(Size);
  if (Kept.Holds(offset, records, static_cast<size_t>(count) * Size)) return true;
  // Records that differ once mostly differ on (a changed program shifts the ones after): the
  // rest is written without reading it first. The buffer takes back the records before them
  // that the file holds, so that it is still written whole at its place.
  Comparing = false;
  Kept.Close();
  const size_t held = static_cast<size_t>(Buffered) * Size;
  if (held > 0 && !ReadAll(Fd, Buffer.get(), held, offset - static_cast<int64_t>(held)))
    WriteFailed = true;
  return false;
}

bool TMapArray::FlushBuffer() {
  const size_t bytes = static_cast<size_t>(Buffered) * Size;
  // The buffer's records are the last ones counted; they go at their place in the file.
  const int64_t offset = static_cast<int64_t>(NCount - Buffered) * static_cast<int64_t>(Size);
  // Records the kept file holds were compared as they came and are not in the buffer.
  const bool ok = Comparing || WriteAll(Fd, Buffer.get(), bytes, offset);
  // Over a kept file a failed write may leave the length right: the failure is kept.
  if (!ok) WriteFailed = true;
  Buffered = 0;
  return ok;
}

int TMapArray::Close(bool deleteFile) {
  int result = 1;
  const bool hadFile = Fd >= 0;
  if (WriteMode) {
    if (Buffered > 0) FlushBuffer();
    const off_t bytes = static_cast<off_t>(NCount) * static_cast<off_t>(Size);
    // A kept file longer than the records written ends with those of the file before.
    if (KeptBytes > bytes && ftruncate(Fd, bytes) != 0) result = 0;
    struct stat st {};
    if (WriteFailed || fstat(Fd, &st) != 0 || st.st_size != bytes) result = 0;
    Buffer.reset();
    Kept.Close();
    KeptBytes = 0;
    Comparing = false;
    WriteMode = false;
  }
  Unmap();
  ReadMode = false;
  Writable = false;
  if (hadFile) close(Fd);
  Fd = -1;
  ResetWindow();
  if (deleteFile && hadFile) unlink(Path.c_str());
  return result;
}

int TMapArray::BeginWrite(const std::string& path) {
  Close(true);
  unlink(path.c_str());
  return BeginWriteMode(CreateRegularFile(path, false), path);
}

int TMapArray::BeginOverwrite(const std::string& path) {
  // An open file other than this one goes; the one at path stays to be written over.
  Close(Path != path);
  const int fd = OpenRegularFileInPlace(path);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Another running copy of the program has the file open: it gets a new one, and the copy's
    // commands stay as they are under it.
    close(fd);
    if (!BeginWrite(path)) return 0;
    WrittenOver = path;
    return 1;
  }
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) != 0) {
    close(fd);
    return 0;
  }
  if (!BeginWriteMode(fd, path)) return 0;
  WrittenOver = path;
  KeptBytes = static_cast<int64_t>(st.st_size);
  Comparing = KeptBytes > 0;
  if (Comparing) Kept.Open(fd, KeptBytes, MapFn);
  return 1;
}

void TMapArray::DeleteWrittenOver() {
  Close(false);
  if (!WrittenOver.empty()) unlink(WrittenOver.c_str());
  WrittenOver.clear();
}

int TMapArray::BeginWriteMode(int fd, const std::string& path) {
  Fd = fd;
  if (Fd < 0) return 0;
  Path = path;
  Buffer = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(BufferCapacity) * Size);
  if (RecordInit) {
    for (int i = 0; i < BufferCapacity; ++i) RecordInit(Buffer.get() + static_cast<size_t>(i) * Size);
  }
  NCount = 0;
  Buffered = 0;
  WriteFailed = false;
  WriteMode = true;
  return 1;
}

void TMapArray::Append(const void* record) {
  if (!WriteMode) return;
  if (Buffered == BufferCapacity) FlushBuffer();
  if (!KeptHolds(static_cast<const uint8_t*>(record), 1))
    std::memcpy(Buffer.get() + static_cast<size_t>(Buffered) * Size, record, Size);
  ++Buffered;
  ++NCount;
}

void TMapArray::AppendMany(const void* records, int count) {
  if (!WriteMode || count <= 0) return;
  // Through the buffer, so that the file grows by whole buffers: the system keeps a file written
  // in even blocks on their bounds in large pages, which a long pass over its mapping (the 3D
  // pane's over a toolpath's commands) reads several times faster than a file written in pieces
  // of any size.
  const auto* from = static_cast<const uint8_t*>(records);
  while (count > 0) {
    if (Buffered == BufferCapacity) FlushBuffer();
    const int n = std::min(count, BufferCapacity - Buffered);
    if (!KeptHolds(from, n))
      std::memcpy(Buffer.get() + static_cast<size_t>(Buffered) * Size, from,
                  static_cast<size_t>(n) * Size);
    Buffered += n;
    NCount += n;
    from += static_cast<size_t>(n) * Size;
    count -= n;
  }
}

int TMapArray::OpenRead(const std::string& path, TMapOpen mode) {
  if (ReadMode || WriteMode || Fd >= 0) return 0;
  Writable = mode == TMapOpen::ReadWrite;
  Fd = OpenRegularFile(path, Writable);
  if (Fd < 0) {
    Writable = false;
    return 0;
  }
  Path = path;
  // Held while the file is open: a copy of the program about to write over a kept file leaves
  // one that is being read alone. Without the lock the file is read all the same.
  flock(Fd, LOCK_SH | LOCK_NB);
  struct stat st {};
  if (fstat(Fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size % static_cast<off_t>(Size) != 0 ||
      st.st_size / static_cast<off_t>(Size) > INT32_MAX) {
    Close(false);
    return 0;
  }
  FileSize = st.st_size;
  NCount = static_cast<int>(st.st_size / static_cast<off_t>(Size));
  // An empty array has nothing to map; it opens without a window.
  if (NCount > 0 && !MapWindow(0, 0)) {
    Close(false);
    return 0;
  }
  ReadMode = true;
  return 1;
}

void TMapArray::LogMapError(int error) const {
  if (TLogSinkProc sink = gLogSink) {
    char line[160];
    std::snprintf(line, sizeof line, "mmap() error, errno = %d, StartItem = %d, MapViewSz=%lld\n",
                  error, WinFirst, static_cast<long long>(WinSize));
    sink(line, false, true);
  }
}

int TMapArray::MapWindow(double fraction, int item) {
  const double f = fraction >= 0 && fraction <= 1 ? fraction : MAP_DEFAULT_FRACTION;
  const bool tail = item == MAP_ITEM_TAIL;
  if (tail) item = NCount - 1;
  if (item < 0) item = 0;
  Unmap();
  ResetWindow();
  if (Fd < 0 || item >= NCount) return 0;
  const int64_t size = static_cast<int64_t>(Size);
  for (;;) {
    int64_t start = item * size - static_cast<int64_t>(std::trunc(static_cast<double>(WinSize) * f));
    start = start < 0 ? 0 : start - start % Granularity;
    int64_t first = start / size;
    const int64_t end = std::min<int64_t>(first + WinSize / size, NCount);
    if (start % size != 0) ++first;
    const int64_t length = tail ? FileSize - start : end * size - start;
    WinFirst = static_cast<int>(first);
    WinEnd = static_cast<int>(end);
    const int prot = Writable ? PROT_READ | PROT_WRITE : PROT_READ;
    void* view = length > 0 ? MapFn(static_cast<size_t>(length), prot, Fd, static_cast<off_t>(start))
                            : MAP_FAILED;
    if (view != MAP_FAILED) {
      View = static_cast<uint8_t*>(view);
      ViewLen = static_cast<size_t>(length);
      WinItems = View + (first * size - start);
      if (tail && WinEnd != NCount) {
        Unmap();
        ResetWindow();
        return 0;
      }
      return 1;
    }
    const int error = length > 0 ? errno : EINVAL;
    LogMapError(error);
    ResetWindow();
    // The window never shrinks below the granularity, however often the space runs out.
    if (error != ENOMEM || WinSize / 2 < Granularity) return 0;
    WinSize /= 2;
    if (WinSize <= Granularity) return 0;
  }
}

uint8_t* TMapArray::GetItem(int i) {
  if (!ReadMode || i < 0 || i >= NCount) return nullptr;
  if (i < WinFirst || i >= WinEnd || !WinItems) {
    if (!MapWindow(MAP_NO_FRACTION, i)) return nullptr;
  }
  return WinItems + static_cast<size_t>(i - WinFirst) * Size;
}
