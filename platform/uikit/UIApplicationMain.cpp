/*
 * Runs one scripted session of the application from the command line. The arguments are parsed
 * into an EventScript first, then makePrincipals builds the application and its delegate from
 * class names. The Run guard installs the shared application, the delegate and any screen size,
 * and undoes them in its destructor. EventDelivery then receives the launch, each scripted event
 * and the termination, each posted as its own main-run-loop task and drained before the next.
 * Every early exit or exception becomes a sysexits status plus one error line, through fail or the
 * catch clauses.
 */
#include "platform/uikit/UIApplicationMain.h"

#include <unistd.h>

#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/LineText.h"
#include "platform/foundation/WriteAll.h"
#include "platform/uikit/Account.h"
#include "platform/uikit/EventScript.h"
#include "platform/uikit/MainRunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"

namespace {

// Exit statuses, as the BSD sysexits name them.
constexpr int ExitOK = 0;
// 64 is for script parse errors, 70 for classes that cannot be made and for exceptions, 71 for
// bad_alloc, and 74 for failed writes of the help text or the account.
constexpr int ExitUsage = 64;
constexpr int ExitSoftware = 70;
constexpr int ExitOSError = 71;
constexpr int ExitIOError = 74;

// Gives the "-> handled|not handled" suffix of the open-url and continue-activity lines;
// answerText gives the yes/no of the launch line.
std::string handledText(bool handled) {
  return handled ? "handled" : "not handled";
}
std::string answerText(bool answer) {
  return answer ? "yes" : "no";
}

// Answers the part after the last slash, for example "/usr/bin/demo" gives "demo" and "demo" stays
// as is. A path that ends in '/' gives an empty name, and a missing argv[0] gives "app".
std::string_view programNameOf(int argc, char* argv[]) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr) {
    return "app";
  }
  const std::string_view path = argv[0];
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Writes the message, then answers the status so that callers can end with a single return.
int fail(int status, std::string_view message) {
  errorLine(message);
  return status;
}

// "error: the run failed: <what>", or the out-of-memory line when even the
// message cannot be made.
void reportFailure(std::string_view what) noexcept {
  // Only building the message allocates, so the catch has a fixed literal that needs no new memory
  // to fall back on.
  try {
    errorLine("the run failed: " + std::string(what));
  } catch (const std::bad_alloc&) {
    errorLine("out of memory");
  }
}

// Turns an errno value, such as the one writeAll answers, into text through the generic category.
std::string errnoText(int error) {
  return std::generic_category().message(error);
}

// The application and its delegate, made from their classes, or the message
// that says why they cannot be.
struct Principals {
  // Both are set only on the success path of makePrincipals.
  Ref<UIApplication> application;
  Ref<UIApplicationDelegate> delegate;
};

// The checks run in order: first the application class (UIApplication when no name is given), then
// the delegate name, then both instances. Each failure answers its own message, for example an
// unregistered principal "Foo" gives: no application class named "Foo".
std::variant<Principals, std::string> makePrincipals(
    std::optional<std::string_view> principalClassName,
    std::optional<std::string_view> delegateClassName) {
  Class applicationClass = classOf<UIApplication>();
  if (principalClassName) {
    applicationClass = NSClassFromString(*principalClassName);
    if (applicationClass == nullptr) {
      return "no application class named \"" + std::string(*principalClassName) + "\"";
    }
    if (!isSubclassOfClass(applicationClass, classOf<UIApplication>())) {
      return "\"" + std::string(*principalClassName) + "\" is not a kind of UIApplication";
    }
  }
  if (!delegateClassName) {
    return "no application delegate class was given";
  }
  const Class delegateClass = NSClassFromString(*delegateClassName);
  if (delegateClass == nullptr) {
    return "no application delegate class named \"" + std::string(*delegateClassName) + "\"";
  }

  Principals made;
  // The cast answers null both when makeInstance makes nothing and when the instance is not a
  // UIApplication, so one message covers both cases.
  made.application = std::dynamic_pointer_cast<UIApplication>(makeInstance(applicationClass));
  if (!made.application) {
    return "the application class \"" + std::string(NSStringFromClass(applicationClass)) +
           "\" cannot be made";
  }
  const Ref<NSObject> delegateObject = makeInstance(delegateClass);
  if (!delegateObject) {
    return "the application delegate class \"" + std::string(*delegateClassName) +
           "\" cannot be made";
  }
  // The delegate class gets no subclass check up front; its fitness is tested here on the made
  // instance.
  made.delegate = std::dynamic_pointer_cast<UIApplicationDelegate>(delegateObject);
  if (!made.delegate) {
    return "\"" + std::string(*delegateClassName) + "\" is not an application delegate";
  }
  return made;
}

// Only exactly 1 takes the singular: 0 gives "0 objects", 1 gives "1 object" and 2 gives "2
// objects".
std::string countText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " object" : " objects");
}

// Hands the platform's events to the application's delegate, each with the
// account line that tells what happened.
class EventDelivery {
 public:
  // Holds references rather than Refs, because Run owns both objects and is declared before the
  // delivery in the same block, so it outlives it.
  EventDelivery(UIApplication& app, UIApplicationDelegate& appDelegate)
      : application(app), delegate(appDelegate) {}

  // The will-finish answer is only noted when it is no. It never stops did-finish from being
  // called, and only did-finish's answer is written as "launch: answered".
  void launch(const std::optional<LaunchOptions>& launchOptions) {
    accountLine("launch: options " +
                (launchOptions ? describeLaunchOptions(*launchOptions) : std::string("none")));
    const bool willFinish =
        delegate.applicationWillFinishLaunchingWithOptions(application, launchOptions);
    if (!willFinish) {
      accountLine("launch: will-finish answered no");
    }
    const bool didFinish =
        delegate.applicationDidFinishLaunchingWithOptions(application, launchOptions);
    accountLine("launch: answered " + answerText(didFinish));
  }

  // When the app becomes active or enters the background, the state is set before the callback, so
  // the delegate sees the new state. When it resigns active or enters the foreground, the callback
  // sees the old state first. Entering the foreground ends in Inactive, so a later BecomeActive
  // event is needed to reach Active. A memory warning leaves the state alone.
  void operator()(LifecycleEvent event) {
    switch (event) {
      case LifecycleEvent::BecomeActive:
        accountLine("event: become active");
        application.setApplicationState(UIApplicationState::Active);
        delegate.applicationDidBecomeActive(application);
        break;
      case LifecycleEvent::ResignActive:
        accountLine("event: resign active");
        delegate.applicationWillResignActive(application);
        application.setApplicationState(UIApplicationState::Inactive);
        break;
      case LifecycleEvent::EnterBackground:
        accountLine("event: enter background");
        application.setApplicationState(UIApplicationState::Background);
        delegate.applicationDidEnterBackground(application);
        break;
      case LifecycleEvent::EnterForeground:
        accountLine("event: enter foreground");
        delegate.applicationWillEnterForeground(application);
        application.setApplicationState(UIApplicationState::Inactive);
        break;
      case LifecycleEvent::MemoryWarning:
        accountLine("event: memory warning");
        delegate.applicationDidReceiveMemoryWarning(application);
        break;
    }
  }

  // The account line is written after the callback because it carries the delegate's answer.
  void operator()(const OpenURLEvent& event) {
    const bool handled = delegate.applicationOpenURLOptions(application, event.url, event.options);
    accountLine("open-url: " + event.url.absoluteString() + " options " +
                describeOpenURLOptions(event.options) + " -> " + handledText(handled));
  }

  void operator()(const ContinueActivityEvent& event) {
    // A new activity is made for each event and handed over as a Ref, so the delegate may keep it
    // past the callback.
    const auto activity = std::make_shared<NSUserActivity>(event.activityType, event.webpageURL);
    // The handler may be called later, from any thread, or never; it holds
    // nothing of the run.
    RestorationHandler handler = makeBlock<void(std::optional<RestoringObjects>)>(
        [](std::optional<RestoringObjects> objects) {
          // No list and an empty list are told apart: an empty one logs "0 objects" and restores
          // nothing. Null entries are counted but skipped.
          if (!objects) {
            accountLine("restoration: handler called with no list");
            return;
          }
          accountLine("restoration: handler called with " + countText(objects->size()));
          for (const Ref<UIUserActivityRestoring>& object : *objects) {
            if (object) {
              object->restoreUserActivityState();
            }
          }
        });
    // The handler is moved into the delegate. If the delegate drops it without calling it, no
    // restoration line ever appears.
    const bool handled = delegate.applicationContinueUserActivityRestorationHandler(
        application, activity, std::move(handler));
    std::string line = "continue-activity: " + event.activityType;
    if (event.webpageURL) {
      line += " " + event.webpageURL->absoluteString();
    }
    accountLine(line + " -> " + handledText(handled));
  }

  void operator()(const BackgroundSessionEvent& event) {
    accountLine("background-session: " + event.identifier);
    // The identifier is captured by copy, so the handler stays usable after the event is gone. The
    // default delegate calls it at once, so its line comes right after the event line.
    CompletionHandler handler = makeBlock<void()>([identifier = event.identifier] {
      accountLine("background-session: " + identifier + " completion handler called");
    });
    delegate.applicationHandleEventsForBackgroundURLSessionCompletionHandler(
        application, event.identifier, std::move(handler));
  }

  // Termination leaves applicationState as it was.
  void terminate() {
    accountLine("event: terminate");
    delegate.applicationWillTerminate(application);
  }

 private:
  UIApplication& application;
  UIApplicationDelegate& delegate;
};

// Runs `work` as a task of the main run loop and lets the loop settle, so
// whatever the work starts (the host's reports) is accounted for before the
// next event.
template <class Work>
void deliverOnMainRunLoop(Work&& work) {
  // The lambdas posted from UIApplicationMain capture its locals by reference. They rely on the
  // task having run by the time runUntilIdle returns.
  MainRunLoop& loop = MainRunLoop::main();
  loop.post(std::forward<Work>(work));
  loop.runUntilIdle();
}

// The program name is escaped because argv[0] is text from outside. A failed write answers 74 with
// the errno text.
int writeUsage(int argc, char* argv[]) {
  // The program's name comes from whoever started it.
  const std::string usage = EventScript::usage(escapeLineText(programNameOf(argc, argv)));
  // writeAll answers an errno value when the write fails and none when it succeeds.
  if (const std::optional<int> error = writeAll(STDOUT_FILENO, {usage})) {
    return fail(ExitIOError, "cannot write the help text to standard output: " + errnoText(*error));
  }
  return ExitOK;
}

}  // namespace

// The whole run is one try block, so that whatever stops it early still ends
// with one error line and a status.
int UIApplicationMain(int argc, char* argv[], std::optional<std::string_view> principalClassName,
                      std::optional<std::string_view> delegateClassName) try {
  // argv[0] is skipped, and the loop stops at the first null entry even if argc counts more. The
  // views point into argv, which lives for the whole call.
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
    arguments.emplace_back(argv[i]);
  }
  // The command line is parsed before anything is made, so a bad one exits with 64 having made
  // nothing. Help is checked next, so --help works even when the class names are unusable.
  std::variant<EventScript, EventScriptError> parsed = EventScript::parse(arguments);
  if (const auto* error = std::get_if<EventScriptError>(&parsed)) {
    return fail(ExitUsage, error->message);
  }
  const EventScript& script = std::get<EventScript>(parsed);
  if (script.helpRequested) {
    return writeUsage(argc, argv);
  }

  std::variant<Principals, std::string> principals =
      makePrincipals(principalClassName, delegateClassName);
  if (const auto* error = std::get_if<std::string>(&principals)) {
    return fail(ExitSoftware, *error);
  }

  // What the run changes of the process (the shared application, the screen)
  // is put back when it ends, however it ends; the application and its
  // delegate are released before UIApplicationMain returns.
  struct Run {
    // These are released explicitly in the destructor, the delegate before the application.
    Ref<UIApplication> application;
    Ref<UIApplicationDelegate> delegate;
    std::optional<CGRect> earlierBounds;

    // The earlier bounds are saved only when a size was given. Reading them through mainScreen()
    // makes the screen object if none exists yet.
    Run(Principals made, const std::optional<CGSize>& screenSize)
        : application(std::move(made.application)), delegate(std::move(made.delegate)) {
      // The screen size holds for this run only.
      if (screenSize) {
        earlierBounds = UIScreen::mainScreen()->bounds();
        platform_seam::setMainScreenBounds(CGRect{{0, 0}, *screenSize});
      }
      // The shared application is published before its delegate is attached.
      UIApplication::setSharedApplication(application.get());
      application->setDelegate(delegate);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    // The delegate is detached and the shared pointer cleared before the objects are released. The
    // old bounds are put back last, after the application is already gone.
    ~Run() {
      application->setDelegate(nullptr);
      UIApplication::setSharedApplication(nullptr);
      delegate.reset();
      application.reset();
      if (earlierBounds) {
        platform_seam::setMainScreenBounds(*earlierBounds);
      }
    }
  };
  {
    // Closing this block destroys the run before the status is chosen, so the release and the
    // restored bounds happen on the success path too.
    const Run run(std::move(std::get<Principals>(principals)), script.screenSize);
    EventDelivery delivery(*run.application, *run.delegate);
    // The launch is its own task, delivered before any scripted event.
    deliverOnMainRunLoop([&] { delivery.launch(script.launchOptions); });
    for (const PlatformEvent& event : script.events) {
      // std::visit picks the operator() overload of EventDelivery that matches the event's
      // alternative.
      deliverOnMainRunLoop([&] { std::visit(delivery, event); });
    }
    // Termination is delivered even when the script has no events.
    deliverOnMainRunLoop([&] { delivery.terminate(); });
  }
  // The account has already said on standard error what it could not write.
  return accountWriteError() ? ExitIOError : ExitOK;
} catch (const std::bad_alloc&) {
  // A fixed message: reporting must not need the memory that ran out.
  errorLine("out of memory");
  // A status of 71 rather than 70 separates running out of memory from other failures.
  return ExitOSError;
} catch (const std::exception& failure) {
  // reportFailure handles running out of memory while it builds its own message.
  reportFailure(failure.what());
  return ExitSoftware;
} catch (...) {
  // Exceptions not derived from std::exception carry no text to report.
  errorLine("the run failed");
  return ExitSoftware;
}
