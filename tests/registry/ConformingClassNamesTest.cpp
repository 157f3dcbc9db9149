// Each test makes its calls in a new process of its own, so each sees the
// three lists unbuilt until it asks for them.
#include "registry/ConformingClassNames.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "registry/AppDependencyProvider.h"
#include "tests/FreshProcess.h"

namespace {

using quarvel::AppDependencyProvider;
using quarvel::ConformingClassNames;

// Pairs a display name with two routes to the same list: the registry's static accessor and the
// AppDependencyProvider member. Each test can then check that both routes answer one object.
struct GuardedList {
  std::string name;
  const ClassNameList& (*registry)();
  const ClassNameList& (AppDependencyProvider::*provider)() const;
};

// Lets gtest print a parameter by its name rather than as the raw bytes of a struct that holds
// function pointers.
std::ostream& operator<<(std::ostream& out, const GuardedList& list) {
  return out << list.name;
}

// These are the three lists under test. Each instantiation below runs every test once per list.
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

// Checks identity, not only emptiness. The first answer must be the shared empty list itself, and
// later calls through the registry or the provider must return that same address.
TEST_P(ConformingClassNamesTest, AnswersTheSharedEmptyListOnEveryCall) {
  fresh_process::run([list = GetParam()] {
    const AppDependencyProvider provider;
    const ClassNameList& first = list.registry();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(&first, &emptyClassNameList());
    EXPECT_EQ(&list.registry(), &first);
    EXPECT_EQ(&(provider.*list.provider)(), &first);
  });
}

// The provider is asked before the registry in a new process, so the provider route makes the
// first call, and the registry must then answer the same object.
TEST_P(ConformingClassNamesTest, ProviderFirstAnswersTheRegistrysList) {
  fresh_process::run([list = GetParam()] {
    const ClassNameList& throughProvider = (AppDependencyProvider().*list.provider)();
    EXPECT_TRUE(throughProvider.empty());
    EXPECT_EQ(&list.registry(), &throughProvider);
  });
}

// Only the two calls lie between the counts taken on this thread, so even the first call's
// one-time setup must not allocate.
TEST_P(ConformingClassNamesTest, NoCallAllocatesTheFirstIncluded) {
  fresh_process::run([list = GetParam()] {
    const std::size_t before = allocation_counter::allocationsOnThisThread();
    list.registry();
    list.registry();
    EXPECT_EQ(allocation_counter::allocationsOnThisThread(), before);
  });
}

TEST_P(ConformingClassNamesTest, ConcurrentFirstCallsAllGetTheBuiltList) {
  fresh_process::run([list = GetParam()] {
    constexpr int Callers = 8;
    // The latch holds every thread until all eight have arrived, so their first calls start
    // together rather than one after another.
    std::latch start(Callers);
    std::vector<const ClassNameList*> answers(Callers);
    std::vector<std::thread> callers;
    for (int i = 0; i < Callers; ++i) {
      callers.emplace_back([&, i] {
        start.arrive_and_wait();
        // Each thread writes only its own slot, so answers needs no lock. The joins below make
        // those writes visible before they are read.
        answers[i] = &list.registry();
      });
    }
    for (std::thread& caller : callers) {
      caller.join();
    }
    // Every thread, whichever one's call came first, must get the shared empty list, never null or
    // some other object.
    for (const ClassNameList* answer : answers) {
      EXPECT_EQ(answer, &emptyClassNameList());
    }
  });
}

// Names each run after the list, e.g. ending in /imageLoaderClassNames.
INSTANTIATE_TEST_SUITE_P(ConformingLists, ConformingClassNamesTest,
                         testing::Values(ImageLoaders, ImageDecoders, RequestHandlers),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// A list that shared another's guard would find its slot empty when asked
// after that one; each must be built on its own first call, in any order.
class ConformingClassNamesOrderTest
    : public testing::TestWithParam<std::tuple<GuardedList, GuardedList>> {};

// Asks for the two lists in the given order. The later one must still answer the shared empty list
// after the earlier one was built.
TEST_P(ConformingClassNamesOrderTest, ListAskedAfterAnotherIsBuiltOnItsOwnFirstCall) {
  fresh_process::run([lists = GetParam()] {
    const auto& [earlier, later] = lists;
    EXPECT_EQ(&earlier.registry(), &emptyClassNameList());
    EXPECT_EQ(&later.registry(), &emptyClassNameList());
  });
}

// The three pairs form a cycle, so each list is asked once first and once second.
INSTANTIATE_TEST_SUITE_P(ConformingListPairs, ConformingClassNamesOrderTest,
                         testing::Values(std::tuple(ImageLoaders, ImageDecoders),
                                         std::tuple(ImageDecoders, RequestHandlers),
                                         std::tuple(RequestHandlers, ImageLoaders)),
                         [](const auto& paramInfo) {
                           // Gives names such as
                           // imageLoaderClassNames_then_imageDecoderClassNames.
                           return std::get<0>(paramInfo.param).name + "_then_" +
                                  std::get<1>(paramInfo.param).name;
                         });

}  // namespace
