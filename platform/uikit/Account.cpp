#include "platform/uikit/Account.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <utility>

#include "platform/runtime/NeverDestroyed.h"

namespace {

struct AccountState {
  std::mutex mutex;
  std::function<void(std::string_view)> observer;
  bool echo = true;
};

AccountState& accountState() {
  static NeverDestroyed<AccountState> state;
  return *state;
}

// The line and its newline in one write(2), not through stdio: each line is
// flushed at once anyway, and the process then needs none of stdio's
// buffering machinery. A pipe or terminal may take a long line in parts.
void writeToStandardOutput(std::string_view line) {
  std::string text;
  text.reserve(line.size() + 1);
  text += line;
  text += '\n';
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      // Nowhere left to report to; the observer still gets the line.
      return;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void accountLine(std::string_view line) {
  AccountState& state = accountState();
  // One lock over both outputs, so standard output and the observer see the
  // lines of all threads in the same order.
  const std::scoped_lock lock(state.mutex);
  if (state.echo) {
    writeToStandardOutput(line);
  }
  if (state.observer) {
    state.observer(line);
  }
}

void platform_seam::setAccountObserver(std::function<void(std::string_view)> observer, bool echo) {
  AccountState& state = accountState();
  const std::scoped_lock lock(state.mutex);
  state.echo = echo || !observer;
  state.observer = std::move(observer);
}
