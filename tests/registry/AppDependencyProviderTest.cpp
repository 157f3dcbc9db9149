/*
 * Checks that the provider class can be made from its registered name and used through the host
 * protocol. Each of its list and map operations gives the same object whichever provider is asked.
 * Asking again allocates nothing once every operation has been asked.
 */
#include "registry/AppDependencyProvider.h"

#include <gtest/gtest.h>

#include "AllocationCounter.h"

namespace {

using quarvel::AppDependencyProvider;

// The host holds the provider only as its protocol.
Ref<HostDependencyProvider> madeByName() {
  // Null when the name finds no class or the instance is not a HostDependencyProvider; the first
  // test asserts it is not null.
  return std::dynamic_pointer_cast<HostDependencyProvider>(
      makeInstance(NSClassFromString("Quarvel.AppDependencyProvider")));
}

TEST(AppDependencyProviderTest, IsMadeByNameAndAnswersTheHostProtocol) {
  const Ref<HostDependencyProvider> provider = madeByName();
  ASSERT_NE(provider, nullptr);
  EXPECT_NE(dynamic_cast<AppDependencyProvider*>(provider.get()), nullptr);
}

TEST(AppDependencyProviderTest, ProvidersHoldNothingOfTheirOwn) {
  const Ref<HostDependencyProvider> one = madeByName();
  const AppDependencyProvider other;
  // Equal addresses from two separate providers show the answers are shared objects, not members
  // of each provider.
  EXPECT_EQ(&one->imageLoaderClassNames(), &other.imageLoaderClassNames());
  EXPECT_EQ(&one->imageDecoderClassNames(), &other.imageDecoderClassNames());
  EXPECT_EQ(&one->requestHandlerClassNames(), &other.requestHandlerClassNames());
  EXPECT_EQ(&one->mainQueueSetupModuleNames(), &other.mainQueueSetupModuleNames());
  EXPECT_EQ(&one->componentViewClasses(), &other.componentViewClasses());
  EXPECT_EQ(&one->providersByModuleName(), &other.providersByModuleName());
}

TEST(AppDependencyProviderTest, OperationsAllocateNothingAfterTheirFirstCall) {
  const Ref<HostDependencyProvider> provider = madeByName();
  auto askAll = [&provider] {
    provider->imageLoaderClassNames();
    provider->imageDecoderClassNames();
    provider->requestHandlerClassNames();
    provider->mainQueueSetupModuleNames();
    provider->componentViewClasses();
    provider->providersByModuleName();
  };
  // The first round may build the answers; only the second round is counted against the allocation
  // total.
  askAll();
  const std::size_t before = allocation_counter::allocationsOnThisThread();
  askAll();
  EXPECT_EQ(allocation_counter::allocationsOnThisThread(), before);
}

}  // namespace
