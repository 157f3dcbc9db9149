#pragma once
// UIWindow: a window of the application. It shows one piece of root content
// (here, a description of what fills it) and is hidden until made key and
// visible. Used on the main thread only.

#include <string>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIResponder.h"

class UIWindow : public UIResponder {
 public:
  static const ClassInfo classInfo;

  explicit UIWindow(CGRect frame) : windowFrame(frame) {}

  CGRect frame() const { return windowFrame; }

  // What fills the window; empty until someone gives it content.
  const std::string& rootContent() const { return content; }
  void setRootContent(std::string description) { content = std::move(description); }

  bool isHidden() const { return hidden; }
  bool isKeyWindow() const { return key; }
  // Shows the window and makes it the one that takes input.
  void makeKeyAndVisible() {
    hidden = false;
    key = true;
  }

 private:
  const CGRect windowFrame;
  std::string content;
  bool hidden = true;
  bool key = false;
};
