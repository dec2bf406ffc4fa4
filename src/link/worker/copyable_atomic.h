#pragma once
// An atomic that a record holding it may copy: copying loads the source and stores the value.
// It lets a record of flags that several threads poll be reset by assigning a fresh record,
// so a flag added later cannot be left out of the reset. Each element's load and store are
// atomic; a copy of a whole record is not one snapshot, so records are copied only where the
// fields need not agree with each other (a reset under the owner's lock).

#include <atomic>

template <class T>
class TCopyableAtomic : public std::atomic<T> {
 public:
  using std::atomic<T>::atomic;
  using std::atomic<T>::operator=;

  TCopyableAtomic() noexcept = default;
  TCopyableAtomic(const TCopyableAtomic& other) noexcept : std::atomic<T>(other.load()) {}
  TCopyableAtomic& operator=(const TCopyableAtomic& other) noexcept {
    this->store(other.load());
    return *this;
  }
};
