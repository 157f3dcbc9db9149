/*
 * Registers NSUserActivity with the runtime under the name "NSUserActivity", deriving from
 * NSObject.
 */
#include "platform/foundation/NSUserActivity.h"

REGISTER_CLASS(NSUserActivity, "NSUserActivity", NSObject);
