#include "platform/host/NativeComponentView.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The view classes the application's component registry names.
constexpr std::string_view ViewClassNames[] = {
    "GestureButtonComponentView",
    "SharedTransitionBoundaryView",
    "SafeAreaProviderComponentView",
    "SafeAreaViewComponentView",
    "VectorCircle",
    "VectorClipPath",
    "VectorDefs",
    "VectorEllipse",
    "VectorBlend",
    "VectorColorMatrix",
    "VectorComposite",
    "VectorFlood",
    "VectorGaussianBlur",
    "VectorMerge",
    "VectorOffset",
    "VectorFilter",
    "VectorForeignObject",
    "VectorGroup",
    "VectorImage",
    "VectorLine",
    "VectorLinearGradient",
    "VectorMarker",
    "VectorMask",
    "VectorPath",
    "VectorPattern",
    "VectorRadialGradient",
    "VectorRect",
    "VectorRoot",
    "VectorSymbol",
    "VectorTextSpan",
    "VectorText",
    "VectorTextPath",
    "VectorUse",
    "FullWindowOverlay",
    "ModalScreen",
    "ScreenContainerView",
    "ScreenContentWrapper",
    "ScreenFooter",
    "NavScreenView",
    "NavContainerView",
    "StackHeaderConfig",
    "StackHeaderSubview",
    "NavStackView",
    "SearchBar",
    "StackHostScreenComponentView",
    "StackHostComponentView",
    "StackHostHeaderConfigComponentView",
    "StackHostHeaderItemComponentView",
    "StackHostHeaderSpacerComponentView",
    "TabScreenComponentView",
    "TabsHostComponentView",
    "TabsBottomAccessoryComponentView",
    "TabsBottomAccessoryContentComponentView",
    "SplitHostComponentView",
    "SplitScreenComponentView",
    "NavSafeAreaViewComponentView",
    "ScrollViewMarkerComponentView",
    "FormSheetHostComponentView",
    "FormSheetContentWrapperComponentView",
};
static_assert(std::size(ViewClassNames) == 59);

// Looked up at image load, before any dynamic initialiser has run.
Class circleSeenAtImageLoad = nullptr;
[[gnu::constructor(101)]] void lookUpAtImageLoad() {
  circleSeenAtImageLoad = NSClassFromString("VectorCircle");
}

TEST(NativeComponentViewTest, EveryViewClassIsAComponentViewFoundByName) {
  const Class base = classOf<NativeComponentView>();
  for (const std::string_view name : ViewClassNames) {
    SCOPED_TRACE(name);
    const Class cls = NSClassFromString(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(NSStringFromClass(cls), name);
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
