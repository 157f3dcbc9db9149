#pragma once
// ConformingClassNames: the class names of the native modules that serve the
// host as image URL loaders, image data decoders and URL request handlers.
// Each list is built on its first use, under a run-once guard of its own, and
// kept for the rest of the process; asking for one builds neither of the
// others. In this application all three are the platform's shared empty list.
// Safe from any thread; after the first call an operation reads only its
// guard and its slot.

#include "platform/host/HostDependencyProvider.h"
#include "platform/runtime/NSObject.h"

namespace quarvel {

class ConformingClassNames : public NSObject {
 public:
  static const ClassInfo classInfo;

  ConformingClassNames() = delete;

  static const ClassNameList& imageLoaderClassNames();
  static const ClassNameList& imageDecoderClassNames();
  static const ClassNameList& requestHandlerClassNames();
};

}  // namespace quarvel
