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
// status, as the BSD sysexits name them:
//   0   a complete run, or --help
//   64  a command line it cannot use (nothing is made or delivered)
//   70  the application or delegate class cannot be made (nothing is made or
//       delivered), or the run failed with an exception
//   71  memory ran out
//   74  the account or the help text could not be written to standard output
//       (the run itself still goes to its end)
// Every status but 0 comes with one "error: ..." line on standard error. A
// reader of standard output that goes away ends the process by SIGPIPE, as
// it would any other, unless the signal is ignored (then it reads as 74).
//
// Each step goes to the account (text from outside in its escaped form, see
// Account.h):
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
