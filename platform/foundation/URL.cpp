#include "platform/foundation/URL.h"

#include <uriparser/Uri.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <new>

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

// uriparser's parse result, freed when it goes out of scope. Throws
// std::bad_alloc when the parser runs out of memory.
class ParsedUri {
 public:
  explicit ParsedUri(std::string_view text) {
    const char* errorPosition = nullptr;
    const int result =
        uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &errorPosition);
    // Out of memory is not a fault of the text: it must not read as one.
    if (result == URI_ERROR_MALLOC) {
      throw std::bad_alloc();
    }
    parsed = result == URI_SUCCESS;
    if (!parsed) {
      failedAt =
          errorPosition == nullptr ? 0 : static_cast<std::size_t>(errorPosition - text.data());
    }
  }
  ParsedUri(const ParsedUri&) = delete;
  ParsedUri& operator=(const ParsedUri&) = delete;
  ~ParsedUri() {
    if (parsed) {
      uriFreeUriMembersA(&uri);
    }
  }

  bool ok() const { return parsed; }
  std::size_t errorPosition() const { return failedAt; }
  const UriUriA& get() const { return uri; }

 private:
  UriUriA uri{};
  bool parsed = false;
  std::size_t failedAt = 0;
};

std::string_view rangeText(const UriTextRangeA& range) {
  if (range.first == nullptr) {
    return {};
  }
  return std::string_view(range.first, static_cast<std::size_t>(range.afterLast - range.first));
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

// Appends `segment` with its percent-encoding decoded (the text was
// validated, so every '%' has its two hex digits); false when it decodes
// to a NUL byte, which no file-system path can hold.
bool appendDecoded(std::string& out, std::string_view segment) {
  for (std::size_t i = 0; i < segment.size(); ++i) {
    char c = segment[i];
    if (c == '%' && i + 2 < segment.size()) {
      c = static_cast<char>(hexDigitValue(segment[i + 1]) * 16 + hexDigitValue(segment[i + 2]));
      i += 2;
    }
    if (c == '\0') {
      return false;
    }
    out.push_back(c);
  }
  return true;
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
  const ParsedUri uri(text);
  if (!uri.ok()) {
    const std::size_t position = uri.errorPosition();
    if (position >= text.size()) {
      return "it ends too early";
    }
    return atPosition("unexpected character " + describeByte(text[position]), position);
  }
  if (uri.get().scheme.first == nullptr) {
    return "it has no scheme";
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
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    absolute = (error ? std::filesystem::path("/") : current) / std::filesystem::path(absolute);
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
  const ParsedUri parsed(text);
  if (!parsed.ok()) {
    return std::nullopt;
  }
  const UriUriA& uri = parsed.get();
  const bool hasAuthority = uri.hostText.first != nullptr;
  if (hasAuthority) {
    const std::string_view host = rangeText(uri.hostText);
    if ((!host.empty() && !equalsIgnoringCase(host, "localhost")) ||
        uri.userInfo.first != nullptr || uri.portText.first != nullptr) {
      return std::nullopt;
    }
  } else if (!uri.absolutePath) {
    return std::nullopt;
  }
  std::string path;
  for (const UriPathSegmentA* segment = uri.pathHead; segment != nullptr; segment = segment->next) {
    path.push_back('/');
    if (!appendDecoded(path, rangeText(segment->text))) {
      return std::nullopt;
    }
  }
  if (path.empty()) {
    path = "/";
  }
  return path;
}
