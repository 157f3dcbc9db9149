/*
 * Registers BaseAppDelegateSubscriber by name as an NSObject subclass.
 */
#include "platform/modules/AppDelegateSubscriber.h"

REGISTER_CLASS(BaseAppDelegateSubscriber, "BaseAppDelegateSubscriber", NSObject);
