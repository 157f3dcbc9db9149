// Each test runs in a process of its own, so each sees the three lists
// unbuilt until it asks for them.
#include "registry/ConformingClassNames.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "registry/AppDependencyProvider.h"

namespace {

using quarvel::AppDependencyProvider;
using quarvel::ConformingClassNames;

struct GuardedList {
  std::string name;
  const ClassNameList& (*registry)();
  const ClassNameList& (AppDependencyProvider::*provider)() const;
};

std::ostream& operator<<(std::ostream& out, const GuardedList& list) {
  return out << list.name;
}

const GuardedList ImageLoaders{"imageLoaderClassNames",
                               &ConformingClassNames::imageLoaderClassNames,
                               &AppDependencyProvider::imageLoaderClassNames};
const GuardedList ImageDecoders{"imageDecoderClassNames",
                                &ConformingClassNames::imageDecoderClassNames,
                                &AppDependencyProvider::imageDecoderClassNames};
const GuardedList RequestHandlers{"requestHandlerClassNames",
                                  &ConformingClassNames::requestHandlerClassNames,
                                  &AppDependencyProvider::requestHandlerClassNames};

class ConformingClassNamesTest : public testing::TestWithParam<GuardedList> {};

TEST_P(ConformingClassNamesTest, AnswersTheSharedEmptyListOnEveryCall) {
  const AppDependencyProvider provider;
  const ClassNameList& first = GetParam().registry();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(&first, &emptyClassNameList());
  EXPECT_EQ(&GetParam().registry(), &first);
  EXPECT_EQ(&(provider.*GetParam().provider)(), &first);
}

TEST_P(ConformingClassNamesTest, ProviderFirstAnswersTheRegistrysList) {
  const ClassNameList& throughProvider = (AppDependencyProvider().*GetParam().provider)();
  EXPECT_TRUE(throughProvider.empty());
  EXPECT_EQ(&GetParam().registry(), &throughProvider);
}

TEST_P(ConformingClassNamesTest, NoCallAllocatesTheFirstIncluded) {
  const std::size_t before = allocation_counter::allocationsOnThisThread();
  GetParam().registry();
  GetParam().registry();
  EXPECT_EQ(allocation_counter::allocationsOnThisThread(), before);
}

TEST_P(ConformingClassNamesTest, ConcurrentFirstCallsAllGetTheBuiltList) {
  constexpr int Callers = 8;
  std::latch start(Callers);
  std::vector<const ClassNameList*> answers(Callers);
  std::vector<std::thread> callers;
  for (int i = 0; i < Callers; ++i) {
    callers.emplace_back([&, i] {
      start.arrive_and_wait();
      answers[i] = &GetParam().registry();
    });
  }
  for (std::thread& caller : callers) {
    caller.join();
  }
  for (const ClassNameList* answer : answers) {
    EXPECT_EQ(answer, &emptyClassNameList());
  }
}

INSTANTIATE_TEST_SUITE_P(ConformingLists, ConformingClassNamesTest,
                         testing::Values(ImageLoaders, ImageDecoders, RequestHandlers),
                         [](const auto& info) { return info.param.name; });

// A list that shared another's guard would find its slot empty when asked
// after that one; each must be built on its own first call, in any order.
class ConformingClassNamesOrderTest
    : public testing::TestWithParam<std::tuple<GuardedList, GuardedList>> {};

TEST_P(ConformingClassNamesOrderTest, ListAskedAfterAnotherIsBuiltOnItsOwnFirstCall) {
  const auto& [earlier, later] = GetParam();
  EXPECT_EQ(&earlier.registry(), &emptyClassNameList());
  EXPECT_EQ(&later.registry(), &emptyClassNameList());
}

INSTANTIATE_TEST_SUITE_P(ConformingListPairs, ConformingClassNamesOrderTest,
                         testing::Values(std::tuple(ImageLoaders, ImageDecoders),
                                         std::tuple(ImageDecoders, RequestHandlers),
                                         std::tuple(RequestHandlers, ImageLoaders)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_then_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
