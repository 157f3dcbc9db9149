#include "platform/host/HostLog.h"

#include <unistd.h>

#include <mutex>
#include <string>

#include "platform/foundation/LineText.h"
#include "platform/foundation/WriteAll.h"
#include "platform/runtime/NeverDestroyed.h"
#include "platform/runtime/Ref.h"

namespace {

using Observer = std::function<void(const HostLogEntry&)>;

struct LogState {
  std::mutex mutex;
  Ref<const Observer> observer;
};

// Ready before any code runs, so a log call made at image load is safe.
constinit NeverDestroyed<LogState> logState;

constexpr std::string_view Placeholder = "%@";

std::string levelName(int level) {
  switch (level) {
    case HostLogLevelInfo:
      return "info";
    case HostLogLevelWarning:
      return "warning";
    case HostLogLevelError:
      return "error";
    default:
      return std::to_string(level);
  }
}

std::string formatMessage(std::string_view format, std::string_view argument) {
  const std::size_t at = format.find(Placeholder);
  if (at == std::string_view::npos) {
    return std::string(format);
  }
  std::string message;
  message.reserve(format.size() - Placeholder.size() + argument.size());
  message.append(format.substr(0, at));
  message.append(argument);
  message.append(format.substr(at + Placeholder.size()));
  return message;
}

}  // namespace

void hostLog(int level, std::string_view file, int line, std::string_view format,
             std::string_view argument) {
  // The argument, and the file in a log call of another's code, may be text
  // from outside: the entry holds both as they are written, escaped.
  HostLogEntry entry{level, escapeLineText(file), line,
                     escapeLineText(formatMessage(format, argument))};
  const std::string text = "[" + levelName(level) + "] " + entry.file + ":" + std::to_string(line) +
                           " " + entry.message + "\n";

  // One lock around the write and the observer, so lines from several threads
  // never interleave and the observer sees them in the order they were written.
  const std::lock_guard lock(logState->mutex);
  // Nowhere is left to report a failure to write standard error itself.
  (void)writeAll(STDERR_FILENO, {text});
  if (logState->observer) {
    (*logState->observer)(entry);
  }
}

namespace platform_seam {

void setHostLogObserver(std::function<void(const HostLogEntry&)> observer) {
  Ref<const Observer> installed;
  if (observer) {
    installed = std::make_shared<const Observer>(std::move(observer));
  }
  const std::lock_guard lock(logState->mutex);
  logState->observer.swap(installed);
}

}  // namespace platform_seam
