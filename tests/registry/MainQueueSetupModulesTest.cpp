/*
 * Checks that asking for the main-queue setup module names allocates nothing on this thread and
 * answers the shared empty list, the same object that AppDependencyProvider hands out.
 */
#include "registry/MainQueueSetupModules.h"

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "registry/AppDependencyProvider.h"

namespace {

using quarvel::MainQueueSetupModules;

TEST(MainQueueSetupModulesTest, AnswersTheSharedEmptyListWithoutAllocating) {
  const std::size_t before = allocation_counter::allocationsOnThisThread();
  const ClassNameList& names = MainQueueSetupModules::mainQueueSetupModuleNames();
  EXPECT_EQ(allocation_counter::allocationsOnThisThread(), before);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(&names, &emptyClassNameList());
  EXPECT_EQ(&quarvel::AppDependencyProvider().mainQueueSetupModuleNames(), &names);
}

}  // namespace
