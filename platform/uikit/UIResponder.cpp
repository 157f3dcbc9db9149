/*
 * Registers UIResponder under its own name, with NSObject as its superclass.
 */
#include "platform/uikit/UIResponder.h"

REGISTER_CLASS(UIResponder, "UIResponder", NSObject);
