#pragma once
// UIResponder: the base of objects that take part in the application's event
// handling: the application, its delegate, windows.

#include "platform/runtime/NSObject.h"

class UIResponder : public NSObject {
 public:
  static const ClassInfo classInfo;
};
