#pragma once
// UTF-8 as the Unicode standard defines it well-formed (its table 3-7): no
// overlong forms, no surrogates, nothing above U+10FFFF. Text from outside
// may hold anything; these answer where its characters begin and end, so
// that it can be escaped byte for byte or cut without splitting a character.

#include <cstddef>
#include <string_view>

// The length in bytes (1 to 4) of the well-formed character that `text`
// starts with; 0 when `text` is empty or does not start with one (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, ...).
std::size_t utf8CharacterLength(std::string_view text);

// The longest start of `text` of at most `maxBytes` bytes that ends between
// two characters. A byte that is not part of a well-formed character counts
// as a character of its own, so ill-formed text is cut by the byte.
std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes);
