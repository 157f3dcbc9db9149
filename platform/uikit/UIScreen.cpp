#include "platform/uikit/UIScreen.h"

#include <mutex>

#include "platform/runtime/NeverDestroyed.h"

REGISTER_CLASS(UIScreen, "UIScreen", NSObject);

namespace {

// A phone-sized screen, in points, until someone says otherwise.
constexpr CGRect DefaultBounds{{0, 0}, {390, 844}};

// Asked from any thread; a change of bounds makes a new screen object, so a
// screen already handed out never changes under its holder.
struct MainScreenState {
  std::mutex mutex;
  Ref<UIScreen> screen;
  CGRect bounds = DefaultBounds;
};

constinit NeverDestroyed<MainScreenState> mainScreenState;

}  // namespace

Ref<UIScreen> UIScreen::mainScreen() {
  MainScreenState& state = *mainScreenState;
  const std::scoped_lock lock(state.mutex);
  if (!state.screen) {
    state.screen = std::make_shared<UIScreen>(state.bounds);
  }
  return state.screen;
}

void platform_seam::setMainScreenBounds(CGRect bounds) {
  MainScreenState& state = *mainScreenState;
  const std::scoped_lock lock(state.mutex);
  state.bounds = bounds;
  state.screen.reset();
}
