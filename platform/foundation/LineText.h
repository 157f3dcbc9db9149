#pragma once
// LineText: the one form in which text is written on a line of the account,
// on the error line and in the host's log. Text from outside (arguments,
// activity types, session identifiers, file paths) may hold anything; in this
// form it can never start a line of its own or drive the terminal, and it
// can still be read back exactly.
//
// The escaped form of a text is the text itself, byte for byte, except:
//   - a backslash becomes two backslashes;
//   - each byte of a C0 control character (0x00-0x1F, newline and carriage
//     return among them), of DEL (0x7F), of a C1 control character (U+0080 to
//     U+009F, the bytes C2 80 to C2 9F) and each byte that is not part of a
//     well-formed UTF-8 character becomes a backslash, "x" and the byte's
//     two upper-case hex digits ("\x0A", "\xC2\x9B", "\xFF").
// So the escaped form is well-formed UTF-8 without any control character,
// and printable UTF-8 without a backslash passes unchanged. The form is
// exact: every text has one escaped form, and every escaped form one text.
//
//   escapeLineText("id\nevent: terminate")      // id\x0Aevent: terminate
//   unescapeLineText(R"(id\x0Aevent: x\\y)")    // "id\nevent: x\y"

#include <optional>
#include <string>
#include <string_view>

// The escaped form of `text`.
std::string escapeLineText(std::string_view text);

// The text whose escaped form is `escaped`, or none when `escaped` is not the
// escaped form of any text (a raw control character or ill-formed UTF-8, a
// backslash not followed by a backslash or by "x" and two upper-case hex
// digits, or a byte written as "\xHH" that the escaped form keeps as it is).
std::optional<std::string> unescapeLineText(std::string_view escaped);
