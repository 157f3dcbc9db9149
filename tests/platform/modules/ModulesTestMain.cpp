// The module system's test program starts here instead of in the test
// framework's main, so that it can note what happened before main.
#include "tests/platform/modules/ModulesTestMain.h"

#include <gtest/gtest.h>

#include "platform/modules/SubscriberManager.h"
#include "tests/platform/modules/ProbeModulesProvider.h"

namespace {

// Written once, first thing in main, before any test runs.
int providersMadeBeforeMain = 0;
std::size_t subscribersBeforeMain = 0;

}  // namespace

int probeProvidersMadeBeforeMain() {
  return providersMadeBeforeMain;
}

std::size_t subscribersRegisteredBeforeMain() {
  return subscribersBeforeMain;
}

int main(int argc, char** argv) {
  providersMadeBeforeMain = probeProvidersMade();
  subscribersBeforeMain = SubscriberManager::subscribers().size();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
