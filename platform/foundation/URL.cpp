#include "platform/foundation/URL.h"

#include <unistd.h>

#include <boost/url/host_type.hpp>
#include <boost/url/rfc/uri_rule.hpp>
#include <boost/url/url_view.hpp>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
char toLowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int hexDigitValue(char c) {
  if (isAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), followed by ":".
bool startsWithScheme(std::string_view text) {
  if (text.empty() || !isAsciiLetter(text.front())) {
    return false;
  }
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') {
      return true;
    }
    if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return false;
}

std::string atPosition(std::string_view what, std::size_t position) {
  return std::string(what) + " at position " + std::to_string(position);
}

std::string describeByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte > 0x20 && byte < 0x7f) {
    return std::string("'") + c + "'";
  }
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return hex;
}

// `text` read as an absolute URI (RFC 3986 "URI") by the URL library, or
// where it stops being one.
struct ParsedUri {
  std::optional<boost::urls::url_view> uri;
  std::size_t errorPosition = 0;
};

ParsedUri parseWithLibrary(std::string_view text) {
  const char* const begin = text.data();
  const char* position = begin;
  const auto parsed = boost::urls::uri_rule.parse(position, begin + text.size());
  if (!parsed || position != begin + text.size()) {
    return {std::nullopt, static_cast<std::size_t>(position - begin)};
  }
  return {*parsed, 0};
}

// As parseWithLibrary, with two departures of the library (Boost.URL 1.81)
// from RFC 3986 set right. Both show as an authority followed by a path that
// does not begin with "/", which the RFC does not allow there:
// - the library reads such a path ("//x.example:80x/" as host "x.example",
//   port "80" and path "x/"): the URI ends where that path begins;
// - the library takes a dotted quad that begins a host for the whole host
//   ("//1.2.3.4.example/" as host "1.2.3.4" and path ".example/"): the host
//   is a registered name, so the text is read again with a letter before the
//   host, which makes it one whatever follows, and an error is placed back in
//   `text`. When that reading holds, the view answered still names the
//   dotted quad as host, which is enough to tell that it is no local host.
ParsedUri parse(std::string_view text) {
  ParsedUri parsed = parseWithLibrary(text);
  if (!parsed.uri || !parsed.uri->has_authority()) {
    return parsed;
  }
  const boost::urls::url_view& uri = *parsed.uri;
  const std::string_view path = uri.encoded_path();
  if (path.empty() || path.front() == '/') {
    return parsed;
  }
  if (uri.host_type() != boost::urls::host_type::ipv4) {
    return {std::nullopt, static_cast<std::size_t>(path.data() - text.data())};
  }
  const auto hostStart = static_cast<std::size_t>(uri.encoded_host().data() - text.data());
  std::string asName(text);
  asName.insert(hostStart, 1, 'x');
  const ParsedUri again = parse(asName);
  if (again.uri) {
    return parsed;
  }
  return {std::nullopt, again.errorPosition - (again.errorPosition > hostStart ? 1 : 0)};
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (toLowerAscii(a[i]) != toLowerAscii(b[i])) {
      return false;
    }
  }
  return true;
}

// The working directory, or "/" when it cannot be had.
std::string currentDirectory() {
  const std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
  return path ? std::string(path.get()) : std::string("/");
}

// What a path may hold as it is: the unreserved characters, the sub-delims,
// ":", "@" and the "/" between segments.
bool isPathCharacter(char c) {
  constexpr std::string_view Punctuation = "-._~!$&'()*+,;=:@/";
  return isAsciiLetter(c) || isAsciiDigit(c) || Punctuation.find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> URL::validationError(std::string_view text) {
  if (text.empty()) {
    return "it is empty";
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == ' ') {
      return atPosition("a space", i);
    }
    if (byte < 0x20 || byte == 0x7f) {
      return atPosition("a control character", i);
    }
    if (byte == '%' && (i + 2 >= text.size() || hexDigitValue(text[i + 1]) < 0 ||
                        hexDigitValue(text[i + 2]) < 0)) {
      return atPosition("bad percent-encoding", i);
    }
  }
  if (!startsWithScheme(text)) {
    return "it has no scheme";
  }
  const ParsedUri uri = parse(text);
  if (!uri.uri) {
    const std::size_t position = uri.errorPosition;
    if (position >= text.size()) {
      return "it ends too early";
    }
    return atPosition("unexpected character " + describeByte(text[position]), position);
  }
  return std::nullopt;
}

std::optional<URL> URL::fromString(std::string_view text) {
  if (validationError(text)) {
    return std::nullopt;
  }
  return URL(std::string(text));
}

URL URL::fileURLWithPath(std::string_view path) {
  std::string absolute(path);
  if (absolute.empty() || absolute.front() != '/') {
    std::string current = currentDirectory();
    if (current.back() != '/') {
      current.push_back('/');
    }
    absolute = current + absolute;
  }
  std::string text = "file://";
  text.reserve(text.size() + absolute.size());
  for (const char c : absolute) {
    if (isPathCharacter(c)) {
      text.push_back(c);
    } else {
      char encoded[4];
      std::snprintf(encoded, sizeof encoded, "%%%02X", static_cast<unsigned char>(c));
      text += encoded;
    }
  }
  return URL(std::move(text));
}

std::string URL::scheme() const {
  std::string scheme = text.substr(0, text.find(':'));
  for (char& c : scheme) {
    c = toLowerAscii(c);
  }
  return scheme;
}

std::optional<std::string> URL::filePath() const {
  if (!isFileURL()) {
    return std::nullopt;
  }
  const ParsedUri parsed = parse(text);
  if (!parsed.uri) {
    return std::nullopt;
  }
  const boost::urls::url_view& uri = *parsed.uri;
  if (uri.has_authority()) {
    const std::string_view host = uri.encoded_host();
    if ((!host.empty() && !equalsIgnoringCase(host, "localhost")) || uri.has_userinfo() ||
        uri.has_port()) {
      return std::nullopt;
    }
  } else if (!uri.is_path_absolute()) {
    return std::nullopt;
  }
  // A NUL byte, which no file-system path can hold, ends it short.
  std::string path = uri.path();
  if (path.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  if (path.empty()) {
    path = "/";
  }
  return path;
}
