// libFuzzer harness for URL: the input is read as URL text, and as a file
// path made into a file URL; then every accessor the platform uses on a URL
// is called on what came out.
//
// Besides not crashing: fromString and validationError agree, a URL keeps
// its text, its scheme is that text's lower-cased prefix, and an absolute
// path comes back from its file URL unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/URL.h"

namespace {

void check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

bool isLowerCaseSchemeOf(std::string_view scheme, std::string_view text) {
  if (scheme.empty() || text.size() <= scheme.size() || text[scheme.size()] != ':') {
    return false;
  }
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (scheme[i] != lower) {
      return false;
    }
  }
  return true;
}

void checkAccessors(const URL& url) {
  const std::string& text = url.absoluteString();
  const std::string scheme = url.scheme();
  check(isLowerCaseSchemeOf(scheme, text));
  check(url.isFileURL() == (scheme == "file"));
  if (const std::optional<std::string> path = url.filePath()) {
    check(url.isFileURL());
    check(!path->empty() && path->front() == '/');
    check(path->find('\0') == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::optional<URL> url = URL::fromString(text);
  const std::optional<std::string> why = URL::validationError(text);
  check(url.has_value() != why.has_value());
  if (url) {
    check(url->absoluteString() == text);
    checkAccessors(*url);
  } else {
    check(!why->empty());
  }

  // A path as NSBundle hands it over; a relative one would be taken from the
  // current folder, which says nothing more about the encoding.
  if (!text.empty() && text.front() == '/') {
    const URL file = URL::fileURLWithPath(text);
    check(URL::fromString(file.absoluteString()) == file);
    checkAccessors(file);
    const std::optional<std::string> path = file.filePath();
    if (text.find('\0') == std::string_view::npos) {
      check(path == text);
    } else {
      check(!path);
    }
  }
  return 0;
}
