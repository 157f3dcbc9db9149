#pragma once
// Block<Signature>: a counted function object, the platform's form of a
// callback handed to the application (completion and restoration handlers).
//
// Whoever holds a reference may call it, any number of times and from any
// thread, also after the call that handed it over has returned; it is
// released when the last holder lets go.
//
//   Block<void(bool)> done = makeBlock<void(bool)>([](bool ok) { ... });
//   (*done)(true);

#include <functional>
#include <memory>
#include <utility>

#include "platform/runtime/Ref.h"

template <class Signature>
using Block = Ref<const std::function<Signature>>;

template <class Signature, class Function>
Block<Signature> makeBlock(Function&& body) {
  return std::make_shared<const std::function<Signature>>(std::forward<Function>(body));
}
