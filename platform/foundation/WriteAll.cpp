#include "platform/foundation/WriteAll.h"

#include <sys/uio.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <span>

namespace {

// Parts gathered into one writev(2); more than any caller has. A fixed array
// keeps the write free of allocation.
constexpr std::size_t BatchSize = 8;

// Writes the buffers of `batch` whole, moving past what each writev took.
std::optional<int> writeBatch(int fd, std::span<iovec> batch) {
  while (!batch.empty()) {
    const ssize_t written = ::writev(fd, batch.data(), static_cast<int>(batch.size()));
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (written == 0) {
      return EIO;  // no progress on a write that asked for some: give up, do not spin
    }
    auto left = static_cast<std::size_t>(written);
    while (!batch.empty() && left >= batch.front().iov_len) {
      left -= batch.front().iov_len;
      batch = batch.subspan(1);
    }
    if (!batch.empty()) {
      batch.front().iov_base = static_cast<char*>(batch.front().iov_base) + left;
      batch.front().iov_len -= left;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> writeAll(int fd, std::initializer_list<std::string_view> parts) {
  std::array<iovec, BatchSize> batch{};
  std::size_t count = 0;
  for (const std::string_view part : parts) {
    if (part.empty()) {
      continue;
    }
    batch[count++] = iovec{const_cast<char*>(part.data()), part.size()};
    if (count == batch.size()) {
      if (const std::optional<int> error = writeBatch(fd, std::span(batch.data(), count))) {
        return error;
      }
      count = 0;
    }
  }
  return writeBatch(fd, std::span(batch.data(), count));
}
