#include "platform/host/HostStartHooks.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

// Hooks are added by parts of the platform, not by applications, so a few
// slots are plenty; fixed storage keeps the table usable at image load.
constexpr std::size_t HookCapacity = 8;

struct HookTable {
  std::array<HostStartHook, HookCapacity> hooks{};
  std::size_t count = 0;
};

// Written only at image load on the main thread, before any host start reads
// it.
constinit HookTable hookTable;

}  // namespace

void addHostStartHook(HostStartHook hook) {
  if (hook == nullptr) {
    std::fputs("host start hooks: a null hook was added\n", stderr);
    std::abort();
  }
  if (hookTable.count == HookCapacity) {
    std::fprintf(stderr, "host start hooks: more than %zu hooks were added\n", HookCapacity);
    std::abort();
  }
  hookTable.hooks[hookTable.count++] = hook;
}

std::vector<std::string> runHostStartHooks(std::string_view moduleName) {
  std::vector<std::string> lines;
  for (std::size_t index = 0; index < hookTable.count; ++index) {
    std::vector<std::string> hookLines = hookTable.hooks[index](moduleName);
    lines.insert(lines.end(), std::make_move_iterator(hookLines.begin()),
                 std::make_move_iterator(hookLines.end()));
  }
  return lines;
}
