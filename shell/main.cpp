// The process entry: hands the command line and the application delegate's
// runtime name to the platform's application main function, and ends the
// process with the status it answers.

#include "platform/runtime/Class.h"
#include "platform/uikit/UIApplicationMain.h"
#include "shell/AppDelegate.h"

int main(int argc, char* argv[]) {
  const std::string_view delegateClassName = NSStringFromClass(classOf<quarvel::AppDelegate>());
  return UIApplicationMain(argc, argv, std::nullopt, delegateClassName);
}
