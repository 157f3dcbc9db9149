#pragma once
// The restoration handler of a continued user activity: the application calls
// it with the objects (windows, view controllers) that restore the activity's
// state, or with none. It is a Block: it may be called after the callback
// that received it has returned, and goes when the last holder lets go. An
// absent list is not an empty one.

#include <optional>
#include <vector>

#include "platform/runtime/Block.h"

// The kind of objects that can restore a user activity's state.
class UIUserActivityRestoring {
 public:
  virtual ~UIUserActivityRestoring() = default;
  virtual void restoreUserActivityState() = 0;
};

using RestoringObjects = std::vector<Ref<UIUserActivityRestoring>>;

using RestorationHandler = Block<void(std::optional<RestoringObjects>)>;
