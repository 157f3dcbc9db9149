/*
 * Finishes background transfer session events for the file system: sessions it owns are written to
 * the account, and the handler is called before returning.
 */
#include "platform/modules/native/FileSystemBackgroundTransferSubscriber.h"

#include "platform/uikit/Account.h"

REGISTER_CLASS(FileSystemBackgroundTransferSubscriber, "FileSystemBackgroundTransferSubscriber",
               BaseAppDelegateSubscriber);

void FileSystemBackgroundTransferSubscriber::
    applicationHandleEventsForBackgroundURLSessionCompletionHandler(
        UIApplication& /*application*/, const std::string& identifier,
        CompletionHandler completionHandler) {
  if (identifier.starts_with(OwnedSessionPrefix)) {
    accountLine("file-system: finished background transfer events of " + identifier);
  }
  // Called for every identifier, owned or not, so the manager's countdown always gets this
  // subscriber's arrival.
  if (completionHandler) {
    (*completionHandler)();
  }
}
