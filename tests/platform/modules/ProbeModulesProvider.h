#pragma once
// The modules provider of the module system's tests, found by the module
// system under ModulesProviderClassName like an application's provider. Its
// lists mix usable entries with every kind of unusable one.

#include <string>
#include <vector>

#include "platform/modules/AppDelegateSubscriber.h"

class FirstProbeSubscriber : public BaseAppDelegateSubscriber {
 public:
  static const ClassInfo classInfo;
};

class SecondProbeSubscriber : public BaseAppDelegateSubscriber {
 public:
  static const ClassInfo classInfo;
};

// How many providers were made, and how many are alive now.
int probeProvidersMade();
int probeProvidersAlive();
