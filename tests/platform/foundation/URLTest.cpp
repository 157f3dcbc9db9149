/*
 * Tests URL. fromString accepts absolute URIs and keeps their text exactly, and validationError
 * says why a text is refused and at which byte. The scheme accessor is lower-cased.
 * fileURLWithPath percent-encodes a path into a file URL that fromString accepts again, and
 * filePath gives a local path only for file URLs that name this machine.
 */
#include "platform/foundation/URL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Builds a URL of exactly 64 KiB: the 18-byte prefix plus 65,518 'a' characters, to show that text
// this long is still accepted.
std::string longURL() {
  std::string text = "https://x.example/";
  text.append(64 * 1024 - text.size(), 'a');
  return text;
}

// Upper-case schemes and hosts, bracketed IPv6 hosts, percent-encoded bytes and bare "a:" all
// pass, and absoluteString returns each one unchanged.
TEST(URLTest, FromStringKeepsAbsoluteURIsAsGiven) {
  const std::string valid[] = {
      "https://x.example/a?b=c#d",
      "quarvel://start",
      "mailto:someone@example.org",
      "urn:isbn:0451450523",
      "file:///tmp/a%20b",
      "HTTPS://X.EXAMPLE/",
      "http://[::1]:8080/p",
      "https://x.example/%E2%82%AC",
      "a:",
      "s:?",
      "http://1.2.3.4.example:8080/a",
      "http://1.2.3.4x",
      longURL(),
  };
  for (const std::string& text : valid) {
    const std::optional<URL> url = URL::fromString(text);
    // Only the first 60 bytes are printed, so the 64 KiB case does not swamp the failure message.
    ASSERT_TRUE(url.has_value()) << text.substr(0, 60) << ": "
                                 << URL::validationError(text).value_or("");
    EXPECT_EQ(url->absoluteString(), text);
    EXPECT_EQ(URL::validationError(text), std::nullopt);
  }
}

TEST(URLTest, FromStringRefusesWhatIsNotAnAbsoluteURIAndSaysWhy) {
  struct Case {
    std::string text;
    std::string reason;
  };
  const Case invalid[] = {
      {"", "it is empty"},
      {"example.org/a", "it has no scheme"},
      {"/a/b", "it has no scheme"},
      {"//host/a", "it has no scheme"},
      {"1http://x.example", "it has no scheme"},
      {"https://x.example/a b", "a space at position 19"},
      {" https://x.example", "a space at position 0"},
      {"https://x.example/\n", "a control character at position 18"},
      {"\tquarvel://start", "a control character at position 0"},
      {"https://x.example/\x7f", "a control character at position 18"},
      {"https://x.example/%zz", "bad percent-encoding at position 18"},
      {"https://x.example/%4", "bad percent-encoding at position 18"},
      {"https://x.example/a%", "bad percent-encoding at position 19"},
      {"https://x.example/\xC3\xA9", "unexpected character 0xC3 at position 18"},
      {"https://x.example/a#b#c", "unexpected character '#' at position 21"},
      {"http://[::1/", "at position"},
      {"https://x.example:80x/", "unexpected character 'x' at position 20"},
      {"https://1.2.3.4.example:80x/", "unexpected character 'x' at position 26"},
      {"https://1.2.3.4:80x/", "unexpected character 'x' at position 18"},
  };
  // Each reason is matched as a substring, so the "[::1" case needs only the words "at position"
  // and does not fix where the error is found.
  for (const Case& c : invalid) {
    EXPECT_EQ(URL::fromString(c.text), std::nullopt) << c.text;
    const std::optional<std::string> reason = URL::validationError(c.text);
    ASSERT_TRUE(reason.has_value()) << c.text;
    EXPECT_NE(reason->find(c.reason), std::string::npos) << c.text << ": " << *reason;
  }
}

// Only scheme() is lower-cased; absoluteString keeps the case as given, as the previous test
// shows.
TEST(URLTest, SchemeIsLowerCased) {
  EXPECT_EQ(URL::fromString("HTTPS://X.example/A")->scheme(), "https");
  EXPECT_EQ(URL::fromString("Quarvel+Dev://start")->scheme(), "quarvel+dev");
  EXPECT_TRUE(URL::fromString("FILE:///a")->isFileURL());
  EXPECT_FALSE(URL::fromString("https://x.example/file")->isFileURL());
}

// Space, %, # and ? in a path are percent-encoded, as are the bytes of é. The characters ; = @ : +
// stay literal, and filePath decodes all of them back.
TEST(URLTest, FileURLsRoundTripPaths) {
  struct Case {
    std::string path;
    std::string text;
  };
  const Case cases[] = {
      {"/", "file:///"},
      {"/tmp/main.jsbundle", "file:///tmp/main.jsbundle"},
      {"/a b/c%d/e#f?g", "file:///a%20b/c%25d/e%23f%3Fg"},
      {"/caf\xC3\xA9/", "file:///caf%C3%A9/"},
      {"/x;y=z/@:+", "file:///x;y=z/@:+"},
  };
  for (const Case& c : cases) {
    const URL url = URL::fileURLWithPath(c.path);
    EXPECT_EQ(url.absoluteString(), c.text);
    // A URL made from a path must also be a URI that fromString accepts and compares equal to.
    EXPECT_EQ(URL::fromString(url.absoluteString()), url) << "not a valid URI: " << c.text;
    EXPECT_EQ(url.filePath(), c.path);
  }
}

// A relative path is joined to the working directory before it becomes a URL.
TEST(URLTest, RelativeFilePathIsTakenFromWorkingDirectory) {
  const std::string expected = (std::filesystem::current_path() / "a/b").string();
  EXPECT_EQ(URL::fileURLWithPath("a/b").filePath(), expected);

  // At the root the working directory already ends in "/".
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path("/");
  const URL atRoot = URL::fileURLWithPath("a");
  std::filesystem::current_path(before);
  EXPECT_EQ(atRoot.absoluteString(), "file:///a");
}

// filePath answers only for a file URL with no host or "localhost" (in any case), no user or port,
// and an absolute path whose decoded form has no NUL byte.
TEST(URLTest, FilePathIsNoneForURLsThatNameNoLocalFile) {
  for (const char* text :
       {"https://x.example/a", "file://elsewhere/a", "file:relative/a", "file:///a%00b",
        "file://user@localhost/a", "file://localhost:8080/a", "file://1.2.3.4.local/a"}) {
    const std::optional<URL> url = URL::fromString(text);
    ASSERT_TRUE(url.has_value()) << text;
    EXPECT_EQ(url->filePath(), std::nullopt) << text;
  }
  EXPECT_EQ(URL::fromString("file://LocalHost/a%20b")->filePath(), "/a b");
  EXPECT_EQ(URL::fromString("file:/a/b")->filePath(), "/a/b");
  // A file URL with the host and no path names the root folder.
  EXPECT_EQ(URL::fromString("file://localhost")->filePath(), "/");
}

}  // namespace
