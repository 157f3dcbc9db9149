#pragma once
// hostLog: the JavaScript host's native log. Writes one line to standard
// error, "[level] file:line message", and passes the entry to an observer
// that tests can install. The level reads "info", "warning" or "error" for
// 1, 2 and 3, and as its number otherwise; the message is `format` with its
// first "%@" replaced by `argument` (a format without one is written as it
// is). The file and the message are written in their escaped form
// (LineText.h), so an argument from outside stays on its line. Safe from any
// thread: lines never interleave.
//
//   hostLog(HostLogLevelError, "store/ProviderTable.cpp", 32,
//           "Module provider %@ cannot be found in the runtime", "CameraProvider");
//   // [error] store/ProviderTable.cpp:32 Module provider CameraProvider ...

#include <functional>
#include <string>
#include <string_view>

enum HostLogLevel : int { HostLogLevelInfo = 1, HostLogLevelWarning = 2, HostLogLevelError = 3 };

void hostLog(int level, std::string_view file, int line, std::string_view format,
             std::string_view argument);

// One log line's parts, as written: `file` and `message` escaped.
struct HostLogEntry {
  int level;
  std::string file;
  int line;
  std::string message;
};

namespace platform_seam {
// Receives every hostLog entry while installed; an empty function removes it.
// It is called under the log's lock, one entry at a time, so it must not log.
void setHostLogObserver(std::function<void(const HostLogEntry&)> observer);
}  // namespace platform_seam
