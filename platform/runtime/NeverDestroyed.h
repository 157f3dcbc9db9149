#pragma once
// NeverDestroyed<T>: storage for an object that lives until the process ends.
//
// The destructor of T never runs, so code that runs while the process exits
// (another thread, an exit handler) never reads a destroyed object. When T has
// a constexpr constructor the holder can be `constinit`, which makes it ready
// before any code runs at image load. Thread safety is T's own.

#include <utility>

template <class T>
class NeverDestroyed {
 public:
  template <class... Args>
  constexpr explicit NeverDestroyed(Args&&... args) : value(std::forward<Args>(args)...) {}
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;
  ~NeverDestroyed() {}

  T& get() { return value; }
  const T& get() const { return value; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
  T& operator*() { return value; }
  const T& operator*() const { return value; }

 private:
  union {
    T value;
  };
};
