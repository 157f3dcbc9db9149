#pragma once
// NativeComponentView: the base class of the native views that draw the
// JavaScript application's components. Each component view class is
// registered by name, and an instance knows the class it was made as.

#include "platform/uikit/UIResponder.h"

class NativeComponentView : public UIResponder {
 public:
  static const ClassInfo classInfo;

  explicit NativeComponentView(Class viewClass) : cls(viewClass) {}

  Class viewClass() const { return cls; }

 private:
  const Class cls;
};
