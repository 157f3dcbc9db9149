/*
 * Tests FileSystemBackgroundTransferSubscriber in two ways. First, it can be created from its
 * runtime class name. Second, for background URL session events it calls the handler exactly once
 * for every identifier, but adds a line to the account only for identifiers that begin with
 * "filesystem.". The cases show that a bare "filesystem" or the prefix in the middle of an
 * identifier does not count.
 */
#include "platform/modules/native/FileSystemBackgroundTransferSubscriber.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "tests/platform/modules/AccountCapture.h"

namespace {

TEST(FileSystemBackgroundTransferSubscriberTest, IsMadeByNameAsAnAppDelegateSubscriber) {
  const Ref<NSObject> made =
      makeInstance(NSClassFromString("FileSystemBackgroundTransferSubscriber"));
  // The cast is null unless the instance made by name really is this subscriber type.
  EXPECT_NE(std::dynamic_pointer_cast<FileSystemBackgroundTransferSubscriber>(made), nullptr);
}

struct SessionCase {
  const char* name;
  std::string identifier;
  std::vector<std::string> lines;
};

void PrintTo(const SessionCase& entry, std::ostream* out) {
  *out << entry.name;
}

class FileSystemBackgroundTransferSessionTest : public testing::TestWithParam<SessionCase> {};

TEST_P(FileSystemBackgroundTransferSessionTest, CallsTheHandlerOnceAndReportsOnlyItsOwnSessions) {
  const SessionCase& entry = GetParam();
  AccountCapture account;
  UIApplication application;
  FileSystemBackgroundTransferSubscriber subscriber;
  int calls = 0;

  subscriber.applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      application, entry.identifier, makeBlock<void()>([&calls] { ++calls; }));

  // The count is checked right after the call returns, so the handler must be called
  // synchronously.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(account.lines, entry.lines);
}

const SessionCase SessionCases[] = {
    {"OwnSession",
     "filesystem.downloads",
     {"file-system: finished background transfer events of filesystem.downloads"}},
    {"OtherSession", "org.example.sync", {}},
    {"PrefixWithoutItsPoint", "filesystem", {}},
    {"PrefixNotAtTheStart", "org.filesystem.downloads", {}},
};

INSTANTIATE_TEST_SUITE_P(Sessions, FileSystemBackgroundTransferSessionTest,
                         testing::ValuesIn(SessionCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
