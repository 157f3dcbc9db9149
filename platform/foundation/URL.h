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

  // A "file://" URL for an absolute file-system path; characters outside the
  // URI's path alphabet are percent-encoded.
  static URL fileURLWithPath(std::string_view absolutePath);

  const std::string& absoluteString() const { return text; }

  // The scheme, lower-cased as RFC 3986 asks of comparisons ("https").
  std::string scheme() const;

  bool isFileURL() const { return scheme() == "file"; }

  // For a file URL, its path with percent-encoding decoded; none otherwise.
  std::optional<std::string> filePath() const;

  friend bool operator==(const URL&, const URL&) = default;
  friend auto operator<=>(const URL&, const URL&) = default;

 private:
  explicit URL(std::string text) : text(std::move(text)) {}

  std::string text;
};
