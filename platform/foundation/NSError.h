#pragma once
// NSError: a failure the platform reports to the application: a domain, a
// code and a human-readable description.

#include <cstdint>
#include <string>

#include "platform/runtime/NSObject.h"

class NSError : public NSObject {
 public:
  static const ClassInfo classInfo;

  NSError(std::string domain, std::int64_t code, std::string localizedDescription)
      : errorDomain(std::move(domain)),
        errorCode(code),
        description(std::move(localizedDescription)) {}

  const std::string& domain() const { return errorDomain; }
  std::int64_t code() const { return errorCode; }
  const std::string& localizedDescription() const { return description; }

 private:
  const std::string errorDomain;
  const std::int64_t errorCode;
  const std::string description;
};
