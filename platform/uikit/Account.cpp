#include "platform/uikit/Account.h"

#include <cstdio>
#include <mutex>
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

}  // namespace

void accountLine(std::string_view line) {
  AccountState& state = accountState();
  // One lock over both outputs, so standard output and the observer see the
  // lines of all threads in the same order.
  const std::scoped_lock lock(state.mutex);
  if (state.echo) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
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
