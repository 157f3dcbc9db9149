#pragma once
// UIApplicationMain: runs the application.
//
// Reads the platform events to deliver from the command line (see --help),
// makes the application object (of `principalClassName`, or UIApplication
// when none) and an instance of `delegateClassName` as its delegate, calls the
// delegate's launch callbacks, runs the main run loop delivering the events in
// order on the calling (main) thread, ends the application and answers the
// exit status: 0 after a complete run or --help, 64 for a command line it
// cannot use (reported on standard error before anything is delivered), 70
// when the application or delegate class cannot be made.

#include <optional>
#include <string_view>

int UIApplicationMain(int argc, char* argv[], std::optional<std::string_view> principalClassName,
                      std::optional<std::string_view> delegateClassName);
