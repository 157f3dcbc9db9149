/*
 * Checks the registry of native view classes. Each listed class must be found by its own name,
 * derive directly from the base and make an instance that reports that same class. The lookup must
 * already work from an image-load constructor. The base class itself is registered but cannot be
 * made.
 */
#include "platform/host/NativeComponentView.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Looked up at image load, before any dynamic initialiser has run.
Class circleSeenAtImageLoad = nullptr;
// Priority 101 is the earliest one user code may take, so this lookup runs ahead of constructors
// that have no priority.
[[gnu::constructor(101)]] void lookUpAtImageLoad() {
  circleSeenAtImageLoad = NSClassFromString("VectorCircle");
}

TEST(NativeComponentViewTest, EveryViewClassIsAComponentViewFoundByName) {
  const Class base = classOf<NativeComponentView>();
  EXPECT_EQ(NativeComponentView::allViewClasses().size(), 59u);
  for (const ClassInfo& viewClass : NativeComponentView::allViewClasses()) {
    const std::string_view name = viewClass.name;
    SCOPED_TRACE(name);
    const Class cls = NSClassFromString(name);
    ASSERT_EQ(cls, &viewClass);
    EXPECT_EQ(cls->superclass, base);

    const auto view = std::dynamic_pointer_cast<NativeComponentView>(makeInstance(cls));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->viewClass(), cls);
  }
}

TEST(NativeComponentViewTest, ViewClassesAreThereAtImageLoad) {
  EXPECT_EQ(circleSeenAtImageLoad, NSClassFromString("VectorCircle"));
  EXPECT_NE(circleSeenAtImageLoad, nullptr);
}

TEST(NativeComponentViewTest, BaseIsAResponderThatIsNotMadeWithoutAClass) {
  const Class base = NSClassFromString("NativeComponentView");
  EXPECT_EQ(base, classOf<NativeComponentView>());
  EXPECT_TRUE(isSubclassOfClass(base, classOf<UIResponder>()));
  EXPECT_EQ(makeInstance(base), nullptr);
}

}  // namespace
