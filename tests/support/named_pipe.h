#pragma once
// A named pipe for the tests of readers and writers that must refuse anything but a regular
// file. A reader that opens the pipe waits for a writer, a writer for a reader; so that such a
// fault fails its test instead of hanging the run, a watchdog opens the other end once the time
// allowed has passed, which lets the call go on (a reader then reads an empty file). Only a call
// that held the pipe open counts as released: one that is merely slow on a loaded machine is no
// fault.

#include <chrono>
#include <functional>
#include <string>

class TNamedPipe {
 public:
  explicit TNamedPipe(std::string path);
  ~TNamedPipe();
  TNamedPipe(const TNamedPipe&) = delete;
  TNamedPipe& operator=(const TNamedPipe&) = delete;

  bool Made() const { return IsMade; }
  // Runs the call; true when it returned by itself, false when the watchdog found it holding
  // the pipe open after the limit and released it.
  bool ReturnsAtOnce(const std::function<void()>& call,
                     std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) const;

  const std::string Path;

 private:
  bool IsMade = false;
};
