#include "registry/ConformingClassNames.h"

#include <utility>

REGISTER_CLASS(quarvel::ConformingClassNames, "Quarvel.ConformingClassNames", NSObject);

namespace quarvel {

constinit ConformingClassNames::GuardedList ConformingClassNames::imageLoaders;
constinit ConformingClassNames::GuardedList ConformingClassNames::imageDecoders;
constinit ConformingClassNames::GuardedList ConformingClassNames::requestHandlers;

// Every list of this application is the platform's shared empty list. The slot
// refers to it without sharing ownership, so the build allocates nothing.
void ConformingClassNames::build(GuardedList& list) {
  Ref<const ClassNameList> shared(Ref<const ClassNameList>(), &emptyClassNameList());
  // Assignment stores the new list before it releases what the slot held:
  // nothing, on the only build.
  *list.slot = std::move(shared);
}

}  // namespace quarvel
