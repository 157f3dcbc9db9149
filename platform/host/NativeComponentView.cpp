#include "platform/host/NativeComponentView.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

REGISTER_CLASS(NativeComponentView, "NativeComponentView", UIResponder);

// The native view classes the host brings, one per kind of component it can
// draw. Each is a subclass of NativeComponentView registered under its own
// name; its instances are NativeComponentViews that know the class they were
// made as, so the classes are made from this table instead of one C++ type
// apiece.
namespace {

constexpr std::array<std::string_view, 59> ViewClassNames{
    // Gestures, shared transitions and safe areas.
    "GestureButtonComponentView",
    "SharedTransitionBoundaryView",
    "SafeAreaProviderComponentView",
    "SafeAreaViewComponentView",
    // Vector drawing.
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
    // Navigation.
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

constexpr bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A runtime name of ASCII letters that starts with a capital, as the
// application's registries expect of a view class.
constexpr bool isWellFormedViewClassName(std::string_view name) {
  if (name.empty() || name.front() < 'A' || name.front() > 'Z') {
    return false;
  }
  for (const char c : name) {
    if (!isAsciiLetter(c)) {
      return false;
    }
  }
  return true;
}

constexpr bool allNamesWellFormed() {
  for (const std::string_view name : ViewClassNames) {
    if (!isWellFormedViewClassName(name)) {
      return false;
    }
  }
  return true;
}

constexpr bool allNamesDistinct() {
  for (std::size_t i = 0; i < ViewClassNames.size(); ++i) {
    for (std::size_t j = i + 1; j < ViewClassNames.size(); ++j) {
      if (ViewClassNames[i] == ViewClassNames[j]) {
        return false;
      }
    }
  }
  return true;
}

static_assert(allNamesWellFormed(), "a view class name is not a capitalised ASCII word");
static_assert(allNamesDistinct(), "two view classes share a name");

constexpr std::size_t ViewClassCount = ViewClassNames.size();

template <std::size_t Index>
Ref<NSObject> makeView();

template <std::size_t... Index>
constexpr std::array<ClassInfo, ViewClassCount> makeViewClasses(std::index_sequence<Index...>) {
  return {ClassInfo{ViewClassNames[Index], &NativeComponentView::classInfo, &makeView<Index>}...};
}

constinit const std::array<ClassInfo, ViewClassCount> viewClasses =
    makeViewClasses(std::make_index_sequence<ViewClassCount>());

template <std::size_t Index>
Ref<NSObject> makeView() {
  return std::make_shared<NativeComponentView>(&viewClasses[Index]);
}

template <std::size_t... Index>
constexpr std::array<Class, ViewClassCount> classTableEntries(std::index_sequence<Index...>) {
  return {&viewClasses[Index]...};
}

// The class table entries of all view classes at once: the same entries that
// PLATFORM_CLASS_TABLE_ENTRY places one at a time, in the same section.
[[gnu::used, gnu::retain,
  gnu::section(PLATFORM_CLASS_TABLE_SECTION)]] constinit const std::array<Class, ViewClassCount>
    viewClassTableEntries = classTableEntries(std::make_index_sequence<ViewClassCount>());

}  // namespace

std::span<const ClassInfo> NativeComponentView::allViewClasses() {
  return viewClasses;
}
