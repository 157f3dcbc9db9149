#pragma once
// FileSystemBackgroundTransferSubscriber: the file system module's part in
// the application's callbacks. When the platform wakes the application for a
// background transfer session, the file system finishes the events of the
// sessions it owns (identifiers that start with "filesystem."): it reports
// them and calls the completion handler. A session of anyone else gets its
// handler called at once, without a word, so the platform is never kept
// waiting on this subscriber.

#include <string>
#include <string_view>

#include "platform/modules/AppDelegateSubscriber.h"

class FileSystemBackgroundTransferSubscriber : public BaseAppDelegateSubscriber {
 public:
  static const ClassInfo classInfo;

  // The prefix of the background transfer sessions the file system owns.
  static constexpr std::string_view OwnedSessionPrefix = "filesystem.";

  void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      UIApplication& application, const std::string& identifier,
      CompletionHandler completionHandler) override;
};
