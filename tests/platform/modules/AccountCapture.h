#pragma once
// AccountCapture: collects the account lines written while it lives, and
// keeps them off standard output.

#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/Account.h"

class AccountCapture {
 public:
  AccountCapture() {
    platform_seam::setAccountObserver([this](std::string_view line) { lines.emplace_back(line); });
  }
  AccountCapture(const AccountCapture&) = delete;
  AccountCapture& operator=(const AccountCapture&) = delete;
  ~AccountCapture() { platform_seam::setAccountObserver({}); }

  std::vector<std::string> lines;
};
