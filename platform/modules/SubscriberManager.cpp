/*
 * Keeps one process-wide list of app-delegate subscribers and turns each application callback into
 * a walk over it, combining the answers by the rule that callback needs. Plain notifications go
 * through forEachSubscriber, yes/no questions through allYes or firstYes, and callbacks with a
 * completion handler through fanOutWithCountdown, which gives each subscriber a handler of its own
 * tied to one shared Countdown. Fetch and shortcut results travel through the Countdown as bits
 * that are or-ed together and turned back into one answer for the caller's handler.
 * ScopedSubscribers swaps the whole list out and puts the earlier one back when it ends.
 */
#include "platform/modules/SubscriberManager.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "platform/runtime/NeverDestroyed.h"

namespace {

using SubscriberList = std::vector<Ref<AppDelegateSubscriber>>;

// Filled at image load by the module system's hook, so it must be ready
// before any code runs; never destroyed, so a callback that comes while the
// process exits still finds its subscribers.
constinit NeverDestroyed<SubscriberList> registered;

// Calls `call` with each subscriber registered when the fan-out began. A
// subscriber registered meanwhile may move the list, but not the subscribers,
// so the list is indexed afresh each time.
template <class Call>
void forEachSubscriber(Call&& call) {
  // The count is taken once, so subscribers added during the walk are not called; the second bound
  // stops the walk if the list has become shorter meanwhile.
  const std::size_t count = registered->size();
  for (std::size_t index = 0; index < count && index < registered->size(); ++index) {
    call(*(*registered)[index]);
  }
}

// Asks subscribers in order until one answers yes.
template <class Ask>
bool firstYes(Ask&& ask) {
  bool answer = false;
  // Once answer is yes the || skips ask, so later subscribers are not asked although the loop runs
  // to its end: answers no, yes, then one not asked, give yes.
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) { answer = answer || ask(subscriber); });
  return answer;
}

// Asks every subscriber; yes unless one answers no.
template <class Ask>
bool allYes(Ask&& ask) {
  bool answer = true;
  // ask comes first so every subscriber is asked even after a no: answers yes, no, yes give no,
  // and all three subscribers are called.
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) { answer = ask(subscriber) && answer; });
  return answer;
}

// Waits for every subscriber's own completion handler and then calls the
// caller's handler once. Each subscriber's handler counts only its first
// call, so a subscriber that calls twice cannot end the wait for another.
// Handlers may be called from any thread; whoever arrives last finishes.
class Countdown {
 public:
  // `onFinish` gets the results the subscribers reported, or-ed together.
  Countdown(std::size_t subscribers, std::function<void(unsigned)> onFinish)
      : arrived(std::make_unique<std::atomic<bool>[]>(subscribers)),
        remaining(subscribers),
        finish(std::move(onFinish)) {}

  // Precondition: subscriber is below the count the Countdown was made with, since it indexes
  // arrived directly.
  void arrive(std::size_t subscriber, unsigned result) {
    // exchange answers the earlier flag, so only the first call for each index goes on; a second
    // call for the same subscriber returns here and leaves remaining untouched.
    if (arrived[subscriber].exchange(true, std::memory_order_relaxed)) {
      return;
    }
    // The bits are or-ed in before the count drops, and the acq_rel decrement orders every earlier
    // arrival's bits before the last arrival's load below.
    results.fetch_or(result, std::memory_order_relaxed);
    // fetch_sub answers the value before the decrement, so 1 means this was the last subscriber
    // outstanding; with three subscribers the third distinct arrival sees 1.
    if (remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      // Only the last arrival gets here; release the caller's handler as soon
      // as it has been called rather than with the last subscriber's handler.
      std::function<void(unsigned)> done = std::move(finish);
      // Runs on the last arrival's thread, possibly inside the last subscriber's call when every
      // handler is called at once; a subscriber that never calls its handler keeps this from ever
      // running.
      done(results.load(std::memory_order_relaxed));
    }
  }

 private:
  // One first-call flag per subscriber index, all starting false because make_unique
  // value-initialises the array.
  std::unique_ptr<std::atomic<bool>[]> arrived;
  // Subscribers yet to arrive; it reaches zero exactly once, at the last distinct arrival.
  std::atomic<std::size_t> remaining;
  // The or of every counted result; starting at zero means no bits stand for no data or not
  // handled.
  std::atomic<unsigned> results{0};
  // Left empty once the last arrival has moved it out to call it.
  std::function<void(unsigned)> finish;
};

// Fans a callback with a completion handler out: `callSubscriber` gets each
// subscriber with the countdown and that subscriber's index, and makes the
// subscriber's handler from them; `finish` calls the caller's handler.
template <class CallSubscriber>
void fanOutWithCountdown(std::function<void(unsigned)> finish, CallSubscriber&& callSubscriber) {
  // The size at the start sets both how many handlers the Countdown waits for and how many
  // subscribers are called.
  const std::size_t count = registered->size();
  // With no subscribers nobody would ever arrive, so the caller's handler is finished at once with
  // no bits: no data for fetch, not handled for a shortcut.
  if (count == 0) {
    finish(0);
    return;
  }
  // Shared ownership: each subscriber's handler holds the Countdown, so it lives until the last
  // handler is released, also after this function has returned.
  const auto countdown = std::make_shared<Countdown>(count, std::move(finish));
  for (std::size_t index = 0; index < count; ++index) {
    callSubscriber(*(*registered)[index], countdown, index);
  }
}

// Fetch results, as bits, so that or-ing them keeps the strongest one.
constexpr unsigned FetchFailedBit = 1u << 0;
// New data outranks failed in combinedFetchResult, so the or of both bits, 3, reads as new data.
constexpr unsigned FetchNewDataBit = 1u << 1;

// No data maps to no bits, so it never changes what the others combine to.
unsigned fetchResultBits(UIBackgroundFetchResult result) {
  switch (result) {
    case UIBackgroundFetchResult::NewData:
      return FetchNewDataBit;
    case UIBackgroundFetchResult::Failed:
      return FetchFailedBit;
    case UIBackgroundFetchResult::NoData:
      break;
  }
  // Reached for NoData and for any value outside the listed cases.
  return 0;
}

// Bits 0 give no data, 1 failed, 2 or 3 new data: new data wins over failed, failed over no data.
UIBackgroundFetchResult combinedFetchResult(unsigned bits) {
  if ((bits & FetchNewDataBit) != 0) {
    return UIBackgroundFetchResult::NewData;
  }
  if ((bits & FetchFailedBit) != 0) {
    return UIBackgroundFetchResult::Failed;
  }
  return UIBackgroundFetchResult::NoData;
}

// Shortcut results use bit 0 alone, set when any subscriber reports it handled.
constexpr unsigned ShortcutHandledBit = 1u << 0;

// The fetch fan-out shared by remote notifications and background fetch.
template <class CallSubscriber>
void fanOutFetch(const FetchCompletionHandler& completionHandler, CallSubscriber&& callSubscriber) {
  // The caller's handler is copied into the finish lambda because it is called later, possibly
  // after the callback has returned.
  fanOutWithCountdown(
      [completionHandler](unsigned bits) {
        // A null caller handler still waits for every subscriber, but nothing is called at the
        // end.
        if (completionHandler) {
          (*completionHandler)(combinedFetchResult(bits));
        }
      },
      [&callSubscriber](AppDelegateSubscriber& subscriber, const Ref<Countdown>& countdown,
                        std::size_t index) {
        // callSubscriber is captured by reference and used only while fanOutWithCountdown loops,
        // before fanOutFetch returns; each block keeps its own index so repeated calls of one
        // subscriber's handler count once.
        callSubscriber(subscriber, makeBlock<void(UIBackgroundFetchResult)>(
                                       [countdown, index](UIBackgroundFetchResult result) {
                                         countdown->arrive(index, fetchResultBits(result));
                                       }));
      });
}

}  // namespace

void SubscriberManager::registerSubscriber(Ref<AppDelegateSubscriber> subscriber) {
  // Null is refused before storing, so every fan-out can dereference each entry without checking.
  if (!subscriber) {
    std::fputs("SubscriberManager: refused to register a null subscriber\n", stderr);
    return;
  }
  // Appended at the end, so registration order is call order.
  registered->push_back(std::move(subscriber));
}

std::span<const Ref<AppDelegateSubscriber>> SubscriberManager::subscribers() {
  // The span views the live vector; keep it only until the next registration, which may reallocate
  // the storage.
  return *registered;
}

bool SubscriberManager::willFinishLaunching(UIApplication& application,
                                            const std::optional<LaunchOptions>& launchOptions) {
  // Every subscriber's will-finish answer is asked, and one no makes the launch answer no.
  return allYes([&](AppDelegateSubscriber& subscriber) {
    return subscriber.applicationWillFinishLaunchingWithOptions(application, launchOptions);
  });
}

bool SubscriberManager::didFinishLaunching(UIApplication& application,
                                           const std::optional<LaunchOptions>& launchOptions) {
  // ModuleSystemSubscriber and LinksSubscriber answer yes, so neither can turn this answer into
  // no.
  return allYes([&](AppDelegateSubscriber& subscriber) {
    return subscriber.applicationDidFinishLaunchingWithOptions(application, launchOptions);
  });
}

bool SubscriberManager::openURL(UIApplication& application, const URL& url,
                                const OpenURLOptions& options) {
  // Stops asking at the first yes; LinksSubscriber answers no, so it notes the URL without ending
  // the search.
  return firstYes([&](AppDelegateSubscriber& subscriber) {
    return subscriber.applicationOpenURLOptions(application, url, options);
  });
}

bool SubscriberManager::continueUserActivity(UIApplication& application,
                                             const Ref<NSUserActivity>& userActivity,
                                             RestorationHandler restorationHandler) {
  // The one restoration handler is offered to each subscriber asked, until one answers yes.
  return firstYes([&](AppDelegateSubscriber& subscriber) {
    return subscriber.applicationContinueUserActivityRestorationHandler(application, userActivity,
                                                                        restorationHandler);
  });
}

void SubscriberManager::applicationDidBecomeActive(UIApplication& application) {
  // Callbacks with no answer simply call each registered subscriber in order.
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    subscriber.applicationDidBecomeActive(application);
  });
}

void SubscriberManager::applicationWillResignActive(UIApplication& application) {
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    subscriber.applicationWillResignActive(application);
  });
}

void SubscriberManager::applicationDidEnterBackground(UIApplication& application) {
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    subscriber.applicationDidEnterBackground(application);
  });
}

void SubscriberManager::applicationWillEnterForeground(UIApplication& application) {
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    subscriber.applicationWillEnterForeground(application);
  });
}

void SubscriberManager::applicationWillTerminate(UIApplication& application) {
  forEachSubscriber(
      [&](AppDelegateSubscriber& subscriber) { subscriber.applicationWillTerminate(application); });
}

void SubscriberManager::applicationDidReceiveMemoryWarning(UIApplication& application) {
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    subscriber.applicationDidReceiveMemoryWarning(application);
  });
}

void SubscriberManager::applicationHandleEventsForBackgroundURLSessionCompletionHandler(
    UIApplication& application, const std::string& identifier,
    CompletionHandler completionHandler) {
  // Finishes once every subscriber has called its handler; the bits are ignored because the
  // caller's handler takes no result.
  fanOutWithCountdown(
      [completionHandler](unsigned) {
        if (completionHandler) {
          (*completionHandler)();
        }
      },
      [&](AppDelegateSubscriber& subscriber, const Ref<Countdown>& countdown, std::size_t index) {
        subscriber.applicationHandleEventsForBackgroundURLSessionCompletionHandler(
            application, identifier,
            makeBlock<void()>([countdown, index] { countdown->arrive(index, 0); }));
      });
}

void SubscriberManager::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    UIApplication& application, const NSData& deviceToken) {
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    subscriber.applicationDidRegisterForRemoteNotificationsWithDeviceToken(application,
                                                                           deviceToken);
  });
}

void SubscriberManager::applicationDidFailToRegisterForRemoteNotificationsWithError(
    UIApplication& application, const NSError& error) {
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    subscriber.applicationDidFailToRegisterForRemoteNotificationsWithError(application, error);
  });
}

void SubscriberManager::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    UIApplication& application, const NotificationPayload& userInfo,
    FetchCompletionHandler completionHandler) {
  // Remote-notification fetch results combine by the fetch rule of fanOutFetch.
  fanOutFetch(completionHandler,
              [&](AppDelegateSubscriber& subscriber, FetchCompletionHandler handler) {
                subscriber.applicationDidReceiveRemoteNotificationFetchCompletionHandler(
                    application, userInfo, std::move(handler));
              });
}

bool SubscriberManager::applicationWillContinueUserActivityWithType(
    UIApplication& application, std::string_view userActivityType) {
  // First yes wins, as for opening a URL.
  return firstYes([&](AppDelegateSubscriber& subscriber) {
    return subscriber.applicationWillContinueUserActivityWithType(application, userActivityType);
  });
}

void SubscriberManager::applicationDidUpdateUserActivity(UIApplication& application,
                                                         const Ref<NSUserActivity>& userActivity) {
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    subscriber.applicationDidUpdateUserActivity(application, userActivity);
  });
}

void SubscriberManager::applicationDidFailToContinueUserActivityWithTypeError(
    UIApplication& application, std::string_view userActivityType, const NSError& error) {
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    subscriber.applicationDidFailToContinueUserActivityWithTypeError(application, userActivityType,
                                                                     error);
  });
}

void SubscriberManager::applicationPerformActionForShortcutItemCompletionHandler(
    UIApplication& application, const UIApplicationShortcutItem& shortcutItem,
    ShortcutCompletionHandler completionHandler) {
  fanOutWithCountdown(
      [completionHandler](unsigned bits) {
        // Handled when any subscriber's block reported true: two subscribers reporting false and
        // true give true.
        if (completionHandler) {
          (*completionHandler)((bits & ShortcutHandledBit) != 0);
        }
      },
      [&](AppDelegateSubscriber& subscriber, const Ref<Countdown>& countdown, std::size_t index) {
        subscriber.applicationPerformActionForShortcutItemCompletionHandler(
            application, shortcutItem, makeBlock<void(bool)>([countdown, index](bool handled) {
              countdown->arrive(index, handled ? ShortcutHandledBit : 0);
            }));
      });
}

void SubscriberManager::applicationPerformFetchWithCompletionHandler(
    UIApplication& application, FetchCompletionHandler completionHandler) {
  // Background fetch shares fanOutFetch with remote notifications, so it combines the same way.
  fanOutFetch(
      completionHandler, [&](AppDelegateSubscriber& subscriber, FetchCompletionHandler handler) {
        subscriber.applicationPerformFetchWithCompletionHandler(application, std::move(handler));
      });
}

UIInterfaceOrientationMask SubscriberManager::applicationSupportedInterfaceOrientationsForWindow(
    UIApplication& application, UIWindow* window) {
  // With no subscribers the answer falls back to all but upside-down instead of the full mask the
  // intersection would start from.
  if (registered->empty()) {
    return UIInterfaceOrientationMaskAllButUpsideDown;
  }
  // Starts from every orientation and each subscriber's mask can only take bits away; subscribers
  // with no orientation in common give an empty mask.
  UIInterfaceOrientationMask allowed = UIInterfaceOrientationMaskAll;
  forEachSubscriber([&](AppDelegateSubscriber& subscriber) {
    allowed &= subscriber.applicationSupportedInterfaceOrientationsForWindow(application, window);
  });
  return allowed;
}

namespace platform_seam {

ScopedSubscribers::ScopedSubscribers(std::vector<Ref<AppDelegateSubscriber>> replacement)
    : saved(std::exchange(*registered, std::move(replacement))) {}

ScopedSubscribers::~ScopedSubscribers() {
  *registered = std::move(saved);
}

}  // namespace platform_seam
