// A test of the first call makes it in a new process of its own, where the
// registry is still unbuilt; the others hold whatever ran before them.
#include "registry/ComponentViewRegistry.h"

#include <gtest/gtest.h>

#include <iterator>
#include <latch>
#include <set>
#include <string>
#include <string_view>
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

// How a view class name follows from its component name.
enum class Naming {
  Same,                   // the name itself
  View,                   // + "View"
  ComponentView,          // + "ComponentView"
  PlatformSuffixReplaced  // less its "IOS", + "ComponentView"
};

struct ExpectedComponent {
  std::string_view name;
  Naming naming;
};

// The components, by role in table order, each with the rule its role gives:
// vector elements and the plain navigation views keep their name.
constexpr ExpectedComponent ExpectedComponents[] = {
    {"GestureButton", Naming::ComponentView},     // gesture-handling button
    {"SharedTransitionBoundary", Naming::View},   // shared-transition boundary
    {"SafeAreaProvider", Naming::ComponentView},  // safe-area provider
    {"SafeAreaView", Naming::ComponentView},      // safe-area view
    {"VectorCircle", Naming::Same},               // vector circle
    {"VectorClipPath", Naming::Same},             // vector clip path
    {"VectorDefs", Naming::Same},                 // vector definitions
    {"VectorEllipse", Naming::Same},              // vector ellipse
    {"VectorBlend", Naming::Same},                // blend filter primitive
    {"VectorColorMatrix", Naming::Same},          // colour-matrix filter primitive
    {"VectorComposite", Naming::Same},            // compositing filter primitive
    {"VectorFlood", Naming::Same},                // flood filter primitive
    {"VectorGaussianBlur", Naming::Same},         // Gaussian-blur filter primitive
    {"VectorMerge", Naming::Same},                // merge filter primitive
    {"VectorOffset", Naming::Same},               // offset filter primitive
    {"VectorFilter", Naming::Same},               // vector filter
    {"VectorForeignObject", Naming::Same},        // vector foreign object
    {"VectorGroup", Naming::Same},                // vector group
    {"VectorImage", Naming::Same},                // vector image
    {"VectorLine", Naming::Same},                 // vector line
    {"VectorLinearGradient", Naming::Same},       // vector linear gradient
    {"VectorMarker", Naming::Same},               // vector marker
    {"VectorMask", Naming::Same},                 // vector mask
    {"VectorPath", Naming::Same},                 // vector path
    {"VectorPattern", Naming::Same},              // vector pattern
    {"VectorRadialGradient", Naming::Same},       // vector radial gradient
    {"VectorRect", Naming::Same},                 // vector rectangle
    {"VectorRoot", Naming::Same},                 // vector-drawing root view
    {"VectorSymbol", Naming::Same},               // vector symbol
    {"VectorTextSpan", Naming::Same},             // vector text span
    {"VectorText", Naming::Same},                 // vector text
    {"VectorTextPath", Naming::Same},             // vector text along a path
    {"VectorUse", Naming::Same},                  // reference to another element
    {"FullWindowOverlay", Naming::Same},          // full-window overlay
    {"ModalScreen", Naming::Same},                // modal screen
    {"ScreenContainer", Naming::View},            // screen container
    {"ScreenContentWrapper", Naming::Same},       // screen content wrapper
    {"ScreenFooter", Naming::Same},               // screen footer
    {"NavScreen", Naming::View},                  // navigation screen
    {"NavContainer", Naming::View},               // navigation container of screens
    {"StackHeaderConfig", Naming::Same},          // screen-stack header configuration
    {"StackHeaderSubview", Naming::Same},         // screen-stack header subview
    {"NavStack", Naming::View},                   // navigation screen stack
    {"SearchBar", Naming::Same},                  // search bar
    {"StackHostScreen", Naming::ComponentView},   // screen of a stack host
    {"StackHost", Naming::ComponentView},         // stack host
    {"StackHostHeaderConfigIOS", Naming::PlatformSuffixReplaced},  // stack-host header config
    {"StackHostHeaderItemIOS", Naming::PlatformSuffixReplaced},    // stack-host header item
    {"StackHostHeaderSpacerIOS", Naming::PlatformSuffixReplaced},  // header item spacer
    {"TabScreenIOS", Naming::PlatformSuffixReplaced},              // tab screen
    {"TabsHostIOS", Naming::PlatformSuffixReplaced},               // tabs host
    {"TabsBottomAccessory", Naming::ComponentView},         // bottom accessory of a tabs host
    {"TabsBottomAccessoryContent", Naming::ComponentView},  // content of that accessory
    {"SplitHost", Naming::ComponentView},                   // split host
    {"SplitScreen", Naming::ComponentView},                 // split screen
    {"NavSafeAreaView", Naming::ComponentView},             // navigation safe-area view
    {"ScrollViewMarker", Naming::ComponentView},            // scroll-view marker
    {"FormSheetHost", Naming::ComponentView},               // form-sheet host
    {"FormSheetContentWrapper", Naming::ComponentView},     // form-sheet content wrapper
};
static_assert(std::size(ExpectedComponents) == 59);

std::string expectedViewClassName(const ExpectedComponent& component) {
  const std::string name(component.name);
  switch (component.naming) {
    case Naming::Same:
      return name;
    case Naming::View:
      return name + "View";
    case Naming::ComponentView:
      return name + "ComponentView";
    case Naming::PlatformSuffixReplaced:
      return name.substr(0, name.size() - std::string_view("IOS").size()) + "ComponentView";
  }
  return {};
}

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

TEST(ComponentViewRegistryTest, EachComponentMapsToTheViewClassItsNamingRuleGives) {
  const ComponentViewClassMap& map = ComponentViewRegistry::componentViewClasses();
  EXPECT_EQ(map.size(), std::size(ExpectedComponents));
  for (const ExpectedComponent& expected : ExpectedComponents) {
    const std::string viewClassName = expectedViewClassName(expected);
    const auto entry = map.find(expected.name);
    ASSERT_NE(entry, map.end()) << expected.name;
    ASSERT_NE(entry->second, nullptr) << expected.name;
    EXPECT_EQ(NSStringFromClass(entry->second), viewClassName) << expected.name;
    EXPECT_TRUE(isSubclassOfClass(entry->second, classOf<NativeComponentView>())) << viewClassName;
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
