#pragma once
// hostLog: the JavaScript host's native log. Writes one line to standard
// error, "[level] file:line message", the message being `format` with "%@"
// replaced by `argument`, and passes the entry to an observer that tests can
// install. Safe from any thread.

#include <functional>
#include <string>
#include <string_view>

enum HostLogLevel : int { HostLogLevelInfo = 1, HostLogLevelWarning = 2, HostLogLevelError = 3 };

void hostLog(int level, std::string_view file, int line, std::string_view format,
             std::string_view argument);

struct HostLogEntry {
  int level;
  std::string file;
  int line;
  std::string message;
};

namespace platform_seam {
// Receives every hostLog entry while installed; an empty function removes it.
void setHostLogObserver(std::function<void(const HostLogEntry&)> observer);
}  // namespace platform_seam
