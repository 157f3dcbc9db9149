// A test of the first call makes it in a new process of its own, where the
// registry is still unbuilt; the others hold whatever ran before them.
#include "registry/ComponentViewRegistry.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "ClassLookupCounter.h"
#include "platform/host/NativeComponentView.h"
#include "registry/AppDependencyProvider.h"
#include "tests/FreshProcess.h"

namespace {

using quarvel::AppDependencyProvider;
using quarvel::ComponentViewRegistry;

TEST(ComponentViewRegistryTest, FirstCallLooksUpEachViewClassOnceAndLaterCallsNone) {
  fresh_process::run([] {
    const std::size_t before = class_lookup_counter::lookups();
    const ComponentViewClassMap& first = ComponentViewRegistry::componentViewClasses();
    EXPECT_EQ(class_lookup_counter::lookups() - before, 59u);
    EXPECT_EQ(first.size(), 59u);

    const ComponentViewClassMap& again = ComponentViewRegistry::componentViewClasses();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(class_lookup_counter::lookups() - before, 59u);
  });
}

TEST(ComponentViewRegistryTest, ProviderFirstAnswersTheRegistrysObject) {
  fresh_process::run([] {
    const AppDependencyProvider provider;
    const ComponentViewClassMap& throughProvider = provider.componentViewClasses();
    EXPECT_EQ(&ComponentViewRegistry::componentViewClasses(), &throughProvider);
    EXPECT_EQ(&provider.componentViewClasses(), &throughProvider);
  });
}

TEST(ComponentViewRegistryTest, RegistryFirstAnswersTheProvidersObject) {
  fresh_process::run([] {
    const ComponentViewClassMap& direct = ComponentViewRegistry::componentViewClasses();
    EXPECT_EQ(&AppDependencyProvider().componentViewClasses(), &direct);
  });
}

TEST(ComponentViewRegistryTest, EachValueIsItsRowsViewClassAndAComponentView) {
  const ComponentViewClassMap& map = ComponentViewRegistry::componentViewClasses();
  for (const quarvel::ComponentViewRow& row : ComponentViewRegistry::rows) {
    const auto entry = map.find(row.componentName);
    ASSERT_NE(entry, map.end()) << row.componentName;
    ASSERT_NE(entry->second, nullptr) << row.componentName;
    EXPECT_EQ(NSStringFromClass(entry->second), row.viewClassName);
    EXPECT_TRUE(isSubclassOfClass(entry->second, classOf<NativeComponentView>()))
        << row.viewClassName;
  }
}

TEST(ComponentViewRegistryTest, NoViewClassServesTwoComponents) {
  const ComponentViewClassMap& map = ComponentViewRegistry::componentViewClasses();
  std::set<Class> classes;
  for (const auto& [component, viewClass] : map) {
    classes.insert(viewClass);
  }
  EXPECT_EQ(classes.size(), 59u);
  EXPECT_NE(map.at("SafeAreaView"), map.at("NavSafeAreaView"));
}

TEST(ComponentViewRegistryTest, PlatformSuffixIsDroppedOnlyFromItsFiveComponents) {
  const ComponentViewClassMap& map = ComponentViewRegistry::componentViewClasses();
  std::vector<std::string> suffixed;
  for (const auto& [component, viewClass] : map) {
    const std::string_view view = NSStringFromClass(viewClass);
    if (component.ends_with("IOS")) {
      suffixed.emplace_back(component);
      const std::string_view stem = component.substr(0, component.size() - 3);
      EXPECT_EQ(view, std::string(stem) + "ComponentView");
    } else {
      EXPECT_TRUE(view.starts_with(component)) << component << " -> " << view;
    }
    EXPECT_EQ(view.find("IOS"), std::string_view::npos) << view;
  }
  EXPECT_EQ(suffixed.size(), 5u);
}

TEST(ComponentViewRegistryTest, NameNoRowHoldsHasNoEntry) {
  const ComponentViewClassMap& map = ComponentViewRegistry::componentViewClasses();
  for (const std::string_view name :
       {"", "Missing", "safeAreaView", "SafeAreaViewComponentView", "TabsHost", "VectorCircle "}) {
    EXPECT_EQ(map.find(name), map.end()) << '"' << name << '"';
  }
  EXPECT_EQ(ComponentViewRegistry::componentViewClasses().size(), 59u);
}

TEST(ComponentViewRegistryTest, ConcurrentFirstCallsShareOneBuild) {
  fresh_process::run([] {
    constexpr int Callers = 8;
    const std::size_t before = class_lookup_counter::lookups();
    std::latch start(Callers);
    std::vector<const ComponentViewClassMap*> answers(Callers);
    std::vector<std::thread> callers;
    for (int i = 0; i < Callers; ++i) {
      callers.emplace_back([&, i] {
        start.arrive_and_wait();
        answers[i] = &ComponentViewRegistry::componentViewClasses();
      });
    }
    for (std::thread& caller : callers) {
      caller.join();
    }
    EXPECT_EQ(class_lookup_counter::lookups() - before, 59u);
    for (const ComponentViewClassMap* answer : answers) {
      EXPECT_EQ(answer, answers.front());
    }
    EXPECT_EQ(answers.front()->size(), 59u);
  });
}

TEST(ComponentViewRegistryTest, LaterCallsAllocateNothing) {
  const AppDependencyProvider provider;
  provider.componentViewClasses();
  const std::size_t before = allocation_counter::allocationsOnThisThread();
  ComponentViewRegistry::componentViewClasses();
  provider.componentViewClasses();
  EXPECT_EQ(allocation_counter::allocationsOnThisThread(), before);
}

// The registry must be unbuilt where the class goes missing: the death test
// starts the test program again instead of copying this process.
TEST(ComponentViewRegistryDeathTest, MissingViewClassStopsTheBuildNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        class_lookup_counter::hideClass("TabsHostComponentView");
        ComponentViewRegistry::componentViewClasses();
      },
      "view class \"TabsHostComponentView\" of component \"TabsHostIOS\" is not registered");
}

}  // namespace
