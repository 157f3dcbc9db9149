/*
 * Registers UIWindow under its own name, with UIResponder as its superclass.
 */
#include "platform/uikit/UIWindow.h"

REGISTER_CLASS(UIWindow, "UIWindow", UIResponder);
