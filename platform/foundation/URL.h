#pragma once
// URL: an absolute URL (RFC 3986 "URI": a scheme, then the rest), held as the
// text it was made from. A URL value is immutable and cheap to pass around;
// two URLs are equal when their texts are.
//
//   std::optional<URL> url = URL::fromString("https://example.org/a?b=c");
//   if (!url) { /* not an absolute RFC 3986 URI */ }

#include <compare>
#include <optional>
#include <string>
#include <string_view>

class URL {
 public:
  // The URL for `text`, or none when `text` is not an absolute RFC 3986 URI
  // (empty, no scheme, a control character or blank, bad percent-encoding, ...).
  static std::optional<URL> fromString(std::string_view text);

  // Why fromString refuses `text`, in a few words ("it has no scheme"), or
  // none when `text` is a URL.
  static std::optional<std::string> validationError(std::string_view text);

  // A "file://" URL for a file-system path; characters outside the URI's path
  // alphabet are percent-encoded. A relative path is taken from the current
  // working directory.
  static URL fileURLWithPath(std::string_view path);

  const std::string& absoluteString() const { return text; }

  // The scheme, lower-cased as RFC 3986 asks of comparisons ("https").
  std::string scheme() const;

  bool isFileURL() const { return scheme() == "file"; }

  // For a file URL of this machine (no host, or "localhost"), its path with
  // percent-encoding decoded; none otherwise.
  std::optional<std::string> filePath() const;

  friend bool operator==(const URL&, const URL&) = default;
  friend auto operator<=>(const URL&, const URL&) = default;

 private:
  explicit URL(std::string absolute) : text(std::move(absolute)) {}

  std::string text;
};
