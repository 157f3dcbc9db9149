#include "registry/ConformingClassNames.h"

#include <utility>

#include "platform/runtime/DispatchOnce.h"
#include "platform/runtime/NeverDestroyed.h"

REGISTER_CLASS(quarvel::ConformingClassNames, "Quarvel.ConformingClassNames", NSObject);

namespace quarvel {
namespace {

// One list's process-wide storage, shared with no other list.
struct GuardedList {
  dispatch_once_t once;
  NeverDestroyed<Ref<const ClassNameList>> slot;
};

constinit GuardedList imageLoaders;
constinit GuardedList imageDecoders;
constinit GuardedList requestHandlers;

// Every list of this application is the platform's shared empty list. The slot
// refers to it without sharing ownership, so the build allocates nothing.
void build(GuardedList& list) {
  Ref<const ClassNameList> shared(Ref<const ClassNameList>(), &emptyClassNameList());
  // Store first, then let go of what the slot held: nothing, on the only build.
  Ref<const ClassNameList> previous = std::exchange(*list.slot, std::move(shared));
  previous.reset();
}

const ClassNameList& builtOnce(GuardedList& list) {
  dispatch_once(list.once, [&list] { build(list); });
  return **list.slot;
}

}  // namespace

const ClassNameList& ConformingClassNames::imageLoaderClassNames() {
  return builtOnce(imageLoaders);
}

const ClassNameList& ConformingClassNames::imageDecoderClassNames() {
  return builtOnce(imageDecoders);
}

const ClassNameList& ConformingClassNames::requestHandlerClassNames() {
  return builtOnce(requestHandlers);
}

}  // namespace quarvel
