/*
 * Registers NSError with the runtime under the name "NSError", deriving from NSObject.
 */
#include "platform/foundation/NSError.h"

REGISTER_CLASS(NSError, "NSError", NSObject);
