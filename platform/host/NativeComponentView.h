#pragma once
// NativeComponentView: the base class of the native views that draw the
// JavaScript application's components. The host brings one view class per
// kind of component (VectorCircle, NavStackView, ...), each registered by
// name as a subclass of this one; an instance knows the class it was made as.
// The base itself is not made without a class.

#include <span>

#include "platform/uikit/UIResponder.h"

class NativeComponentView : public UIResponder {
 public:
  static const ClassInfo classInfo;

  explicit NativeComponentView(Class viewClass) : cls(viewClass) {}

  Class viewClass() const { return cls; }

  // Every view class the host brings, each registered under its own name.
  static std::span<const ClassInfo> allViewClasses();

 private:
  const Class cls;
};
