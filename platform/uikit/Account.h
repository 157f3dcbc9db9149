#pragma once
// The account: the platform's short, deterministic report of what it saw, one
// line an event ("launch: ...", "window: ...", "host: ..."). Lines go to
// standard output, and to an observer that tests can install. Safe from any
// thread; code that runs off the main thread posts its lines to the main run
// loop so that their order does not depend on timing.
//
// A line is written in its escaped form (LineText.h): whatever text from
// outside a caller puts on it, it stays one line and cannot drive the
// terminal. The observer receives the line as written, escaped, without its
// newline. The error line, the one line that says why a run failed, goes to
// standard error through the same escaping.

#include <functional>
#include <optional>
#include <string_view>

// Writes `line` (without its newline), escaped, to standard output and to the
// observer. A line is "who: what", lower-case who. When a write to standard
// output fails, the account says so once on standard error (an error line)
// and writes nothing more there; accountWriteError then answers why.
void accountLine(std::string_view line);

// The errno of the account's failed write to standard output, or none while
// every line has been written whole.
std::optional<int> accountWriteError();

// Writes "error: " and `message`, escaped, as one line to standard error.
// Never throws; when memory runs out it writes a fixed out-of-memory line
// instead, which needs none.
void errorLine(std::string_view message) noexcept;

namespace platform_seam {
// Receives every account line while installed; pass an empty function to
// remove it (and write to standard output again). With `echo` false the
// lines do not go to standard output. The observer runs under the account's
// lock: it must not write account lines itself.
void setAccountObserver(std::function<void(std::string_view)> observer, bool echo = false);

// Forgets a failed write, so that the account writes to standard output
// again.
void resetAccountWriteError();
}  // namespace platform_seam
