#pragma once
// The account: the platform's short, deterministic report of what it saw, one
// line an event ("launch: ...", "window: ...", "host: ..."). Lines go to
// standard output, and to an observer that tests can install. Safe from any
// thread; code that runs off the main thread posts its lines to the main run
// loop so that their order does not depend on timing.

#include <functional>
#include <string_view>

// Writes `line` (without its newline) to standard output, flushed, and to the
// observer. A line is "who: what", lower-case who.
void accountLine(std::string_view line);

namespace platform_seam {
// Receives every account line while installed; pass an empty function to
// remove it (and write to standard output again). With `echo` false the
// lines do not go to standard output. The observer runs under the account's
// lock: it must not write account lines itself.
void setAccountObserver(std::function<void(std::string_view)> observer, bool echo = false);
}  // namespace platform_seam
