#pragma once
// ComponentViewRegistry: which native view class draws each component that
// the JavaScript application may use, by the component's JavaScript name.
//
// The host asks for the map through the app dependency provider. It is built
// on the first call, under a run-once guard of its own, from the row table
// below (each view class found by its name), and kept unchanged for the rest
// of the process. Safe from any thread; after the first call the operation
// reads only its guard and its slot.

#include <array>
#include <string_view>

#include "platform/host/HostDependencyProvider.h"
#include "platform/runtime/DispatchOnce.h"
#include "platform/runtime/NSObject.h"
#include "platform/runtime/NeverDestroyed.h"

namespace quarvel {

// How a row's view class name follows from its component name.
enum class ViewClassNaming {
  SameName,               // the component name itself
  NameView,               // the component name + "View"
  NameComponentView,      // the component name + "ComponentView"
  PlatformSuffixReplaced  // the component name less its "IOS" + "ComponentView"
};

struct ComponentViewRow {
  std::string_view componentName;
  std::string_view viewClassName;
  ViewClassNaming naming;
};

class ComponentViewRegistry : public NSObject {
 public:
  static const ClassInfo classInfo;

  ComponentViewRegistry() = delete;

  // The map from component name to view class, one entry per row: always the
  // same object, built on the first call.
  static const ComponentViewClassMap& componentViewClasses() {
    // A captureless block costs the fast path nothing to set up.
    dispatch_once(builtOnce, [] { build(); });
    return **slot;
  }

  static constexpr std::size_t RowCount = 59;
  static constexpr std::array<ComponentViewRow, RowCount> rows{{
      {"GestureButton", "GestureButtonComponentView", ViewClassNaming::NameComponentView},
      {"SharedTransitionBoundary", "SharedTransitionBoundaryView", ViewClassNaming::NameView},
      {"SafeAreaProvider", "SafeAreaProviderComponentView", ViewClassNaming::NameComponentView},
      {"SafeAreaView", "SafeAreaViewComponentView", ViewClassNaming::NameComponentView},
      {"VectorCircle", "VectorCircle", ViewClassNaming::SameName},
      {"VectorClipPath", "VectorClipPath", ViewClassNaming::SameName},
      {"VectorDefs", "VectorDefs", ViewClassNaming::SameName},
      {"VectorEllipse", "VectorEllipse", ViewClassNaming::SameName},
      {"VectorBlend", "VectorBlend", ViewClassNaming::SameName},
      {"VectorColorMatrix", "VectorColorMatrix", ViewClassNaming::SameName},
      {"VectorComposite", "VectorComposite", ViewClassNaming::SameName},
      {"VectorFlood", "VectorFlood", ViewClassNaming::SameName},
      {"VectorGaussianBlur", "VectorGaussianBlur", ViewClassNaming::SameName},
      {"VectorMerge", "VectorMerge", ViewClassNaming::SameName},
      {"VectorOffset", "VectorOffset", ViewClassNaming::SameName},
      {"VectorFilter", "VectorFilter", ViewClassNaming::SameName},
      {"VectorForeignObject", "VectorForeignObject", ViewClassNaming::SameName},
      {"VectorGroup", "VectorGroup", ViewClassNaming::SameName},
      {"VectorImage", "VectorImage", ViewClassNaming::SameName},
      {"VectorLine", "VectorLine", ViewClassNaming::SameName},
      {"VectorLinearGradient", "VectorLinearGradient", ViewClassNaming::SameName},
      {"VectorMarker", "VectorMarker", ViewClassNaming::SameName},
      {"VectorMask", "VectorMask", ViewClassNaming::SameName},
      {"VectorPath", "VectorPath", ViewClassNaming::SameName},
      {"VectorPattern", "VectorPattern", ViewClassNaming::SameName},
      {"VectorRadialGradient", "VectorRadialGradient", ViewClassNaming::SameName},
      {"VectorRect", "VectorRect", ViewClassNaming::SameName},
      {"VectorRoot", "VectorRoot", ViewClassNaming::SameName},
      {"VectorSymbol", "VectorSymbol", ViewClassNaming::SameName},
      {"VectorTextSpan", "VectorTextSpan", ViewClassNaming::SameName},
      {"VectorText", "VectorText", ViewClassNaming::SameName},
      {"VectorTextPath", "VectorTextPath", ViewClassNaming::SameName},
      {"VectorUse", "VectorUse", ViewClassNaming::SameName},
      {"FullWindowOverlay", "FullWindowOverlay", ViewClassNaming::SameName},
      {"ModalScreen", "ModalScreen", ViewClassNaming::SameName},
      {"ScreenContainer", "ScreenContainerView", ViewClassNaming::NameView},
      {"ScreenContentWrapper", "ScreenContentWrapper", ViewClassNaming::SameName},
      {"ScreenFooter", "ScreenFooter", ViewClassNaming::SameName},
      {"NavScreen", "NavScreenView", ViewClassNaming::NameView},
      {"NavContainer", "NavContainerView", ViewClassNaming::NameView},
      {"StackHeaderConfig", "StackHeaderConfig", ViewClassNaming::SameName},
      {"StackHeaderSubview", "StackHeaderSubview", ViewClassNaming::SameName},
      {"NavStack", "NavStackView", ViewClassNaming::NameView},
      {"SearchBar", "SearchBar", ViewClassNaming::SameName},
      {"StackHostScreen", "StackHostScreenComponentView", ViewClassNaming::NameComponentView},
      {"StackHost", "StackHostComponentView", ViewClassNaming::NameComponentView},
      {"StackHostHeaderConfigIOS", "StackHostHeaderConfigComponentView",
       ViewClassNaming::PlatformSuffixReplaced},
      {"StackHostHeaderItemIOS", "StackHostHeaderItemComponentView",
       ViewClassNaming::PlatformSuffixReplaced},
      {"StackHostHeaderSpacerIOS", "StackHostHeaderSpacerComponentView",
       ViewClassNaming::PlatformSuffixReplaced},
      {"TabScreenIOS", "TabScreenComponentView", ViewClassNaming::PlatformSuffixReplaced},
      {"TabsHostIOS", "TabsHostComponentView", ViewClassNaming::PlatformSuffixReplaced},
      {"TabsBottomAccessory", "TabsBottomAccessoryComponentView",
       ViewClassNaming::NameComponentView},
      {"TabsBottomAccessoryContent", "TabsBottomAccessoryContentComponentView",
       ViewClassNaming::NameComponentView},
      {"SplitHost", "SplitHostComponentView", ViewClassNaming::NameComponentView},
      {"SplitScreen", "SplitScreenComponentView", ViewClassNaming::NameComponentView},
      {"NavSafeAreaView", "NavSafeAreaViewComponentView", ViewClassNaming::NameComponentView},
      {"ScrollViewMarker", "ScrollViewMarkerComponentView", ViewClassNaming::NameComponentView},
      {"FormSheetHost", "FormSheetHostComponentView", ViewClassNaming::NameComponentView},
      {"FormSheetContentWrapper", "FormSheetContentWrapperComponentView",
       ViewClassNaming::NameComponentView},
  }};

 private:
  // Defined here so that callers inline the fast path: one acquire load of
  // the guard, then the slot.
  static void build();
  static dispatch_once_t builtOnce;
  static NeverDestroyed<Ref<const ComponentViewClassMap>> slot;
};

}  // namespace quarvel
