#pragma once
// UIApplicationMain: runs the application.
//
// Reads the platform events to deliver from the command line (EventScript,
// see --help), makes the application object (of `principalClassName`, which
// must be a kind of UIApplication, or UIApplication when none) and an
// instance of `delegateClassName` as its delegate, calls the delegate's two
// launch callbacks, then delivers the events in order on the calling (main)
// thread, running the main run loop until idle after each, ends the
// application and releases it and its delegate before answering the exit
// status: 0 after a complete run or --help, 64 for a command line it cannot
// use, 70 when the application or delegate class cannot be made (both
// reported as one "error: ..." line on standard error before anything is
// made or delivered).
//
// Each step goes to the account:
//   launch: options none | launch: options {Key: value, ...}
//   launch: will-finish answered no          (only when it does)
//   launch: answered yes|no
//   event: become active | resign active | enter background | enter foreground
//          | memory warning | terminate      (before the callback)
//   open-url: URL options {...} -> handled|not handled
//   continue-activity: TYPE [WEBPAGE-URL] -> handled|not handled
//   restoration: handler called with N object(s) | with no list
//   background-session: IDENTIFIER           (before the callback)
//   background-session: IDENTIFIER completion handler called

#include <optional>
#include <string_view>

int UIApplicationMain(int argc, char* argv[], std::optional<std::string_view> principalClassName,
                      std::optional<std::string_view> delegateClassName);
