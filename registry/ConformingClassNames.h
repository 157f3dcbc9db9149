#pragma once
// ConformingClassNames: the class names of the native modules that serve the
// host as image URL loaders, image data decoders and URL request handlers.
// Each list is built on its first use, under a run-once guard of its own, and
// kept for the rest of the process; asking for one builds neither of the
// others. In this application all three are the platform's shared empty list.
// Safe from any thread; after the first call an operation reads only its
// guard and its slot.

#include "platform/host/HostDependencyProvider.h"
#include "platform/runtime/DispatchOnce.h"
#include "platform/runtime/NSObject.h"
#include "platform/runtime/NeverDestroyed.h"

namespace quarvel {

class ConformingClassNames : public NSObject {
 public:
  static const ClassInfo classInfo;

  ConformingClassNames() = delete;

  static const ClassNameList& imageLoaderClassNames() { return builtOnce<imageLoaders>(); }
  static const ClassNameList& imageDecoderClassNames() { return builtOnce<imageDecoders>(); }
  static const ClassNameList& requestHandlerClassNames() { return builtOnce<requestHandlers>(); }

 private:
  // One list's process-wide storage, shared with no other list. Defined here
  // so that callers inline the fast path: one acquire load of the guard, then
  // the slot.
  struct GuardedList {
    dispatch_once_t once;
    NeverDestroyed<Ref<const ClassNameList>> slot;
  };
  static GuardedList imageLoaders;
  static GuardedList imageDecoders;
  static GuardedList requestHandlers;

  static void build(GuardedList& list);
  // The list is a template argument so that the block captures nothing and
  // costs the fast path nothing to set up.
  template <GuardedList& list>
  static const ClassNameList& builtOnce() {
    dispatch_once(list.once, [] { build(list); });
    return **list.slot;
  }
};

}  // namespace quarvel
