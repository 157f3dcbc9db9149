#include "platform/uikit/Account.h"

#include <unistd.h>

#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "platform/foundation/LineText.h"
#include "platform/foundation/WriteAll.h"
#include "platform/runtime/NeverDestroyed.h"

namespace {

struct AccountState {
  std::mutex mutex;
  std::function<void(std::string_view)> observer;
  bool echo = true;
  std::optional<int> writeError;
};

AccountState& accountState() {
  static NeverDestroyed<AccountState> state;
  return *state;
}

constexpr std::string_view OutOfMemoryLine = "error: out of memory\n";

// Printable ASCII but the backslash: what the escaped form keeps as it is.
// Nearly every line is all of it, and is then written without a copy. No
// early exit, so that the compiler can test many bytes at once.
bool needsNoEscaping(std::string_view line) {
  bool plain = true;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    plain &= byte >= 0x20 && byte < 0x7F && byte != '\\';
  }
  return plain;
}

}  // namespace

void accountLine(std::string_view line) {
  // Escaped before the lock: the lock covers only the writes.
  std::string escapedCopy;
  std::string_view escaped = line;
  if (!needsNoEscaping(line)) {
    escapedCopy = escapeLineText(line);
    escaped = escapedCopy;
  }
  AccountState& state = accountState();
  // One lock over both outputs, so standard output and the observer see the
  // lines of all threads in the same order.
  const std::scoped_lock lock(state.mutex);
  if (state.echo && !state.writeError) {
    // The line and its newline in one write, not through stdio: each line is
    // flushed at once anyway, and the process then needs none of stdio's
    // buffering machinery.
    state.writeError = writeAll(STDOUT_FILENO, {escaped, "\n"});
    if (state.writeError) {
      // Later lines would fail the same way, or worse, reach a file that has
      // since been opened on the same descriptor.
      errorLine("cannot write the account to standard output: " +
                std::generic_category().message(*state.writeError));
    }
  }
  if (state.observer) {
    state.observer(escaped);
  }
}

std::optional<int> accountWriteError() {
  AccountState& state = accountState();
  const std::scoped_lock lock(state.mutex);
  return state.writeError;
}

void errorLine(std::string_view message) noexcept {
  try {
    const std::string escaped = escapeLineText(message);
    // Nowhere is left to report a failure to write standard error itself.
    (void)writeAll(STDERR_FILENO, {"error: ", escaped, "\n"});
  } catch (const std::bad_alloc&) {
    (void)writeAll(STDERR_FILENO, {OutOfMemoryLine});
  }
}

void platform_seam::setAccountObserver(std::function<void(std::string_view)> observer, bool echo) {
  AccountState& state = accountState();
  const std::scoped_lock lock(state.mutex);
  state.echo = echo || !observer;
  state.observer = std::move(observer);
}

void platform_seam::resetAccountWriteError() {
  AccountState& state = accountState();
  const std::scoped_lock lock(state.mutex);
  state.writeError.reset();
}
