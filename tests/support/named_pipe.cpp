#include "support/named_pipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

TNamedPipe::TNamedPipe(std::string path) : Path(std::move(path)) {
  IsMade = mkfifo(Path.c_str(), 0644) == 0;
}

TNamedPipe::~TNamedPipe() {
  if (IsMade) unlink(Path.c_str());
}

bool TNamedPipe::ReturnsAtOnce(const std::function<void()>& call,
                               std::chrono::milliseconds limit) const {
  std::mutex m;
  std::condition_variable cv;
  bool done = false, released = false;
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    if (cv.wait_for(lock, limit, [&] { return done; })) return;
    // The writing end opens only while a reader holds the pipe: a reader that waits in its open
    // is let go, and only such a reader counts as released, however slow the call is otherwise.
    // A writer that waits in its open is let go by a reading end, which then reads no end of
    // file: the pipe has a writer. That reading end stays open until the call returns.
    int readEnd = -1;
    while (!done) {
      lock.unlock();
      const int fd = open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) close(fd);
      bool writerHeld = false;
      if (readEnd < 0) {
        readEnd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        char byte = 0;
        writerHeld = readEnd >= 0 && read(readEnd, &byte, 1) != 0;
        if (!writerHeld && readEnd >= 0) {
          close(readEnd);
          readEnd = -1;
        }
      }
      lock.lock();
      if (fd >= 0 || writerHeld) released = true;
      cv.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; });
    }
    if (readEnd >= 0) close(readEnd);
  });
  call();
  {
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_all();
  watchdog.join();
  return !released;
}
