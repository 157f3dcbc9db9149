#pragma once
// writeAll: writes text to a file descriptor whole, or says why it could not.
// The platform's own output (the account, the error line, the host's log, the
// help text) goes through it, so that a full disk, a closed descriptor or a
// reader that went away is seen, not taken for success.

#include <initializer_list>
#include <optional>
#include <string_view>

// Writes `parts` to `fd` one after another: in one writev(2) when the
// descriptor takes it all at once (so a line reaches a pipe or terminal
// whole), else in as many as it needs, again after an interruption. Answers
// the errno of the write that failed, or none once every byte is written.
// Allocates nothing, so it can report even when memory has run out.
std::optional<int> writeAll(int fd, std::initializer_list<std::string_view> parts);
