#pragma once
// Start hooks: parts of the platform that take part when the host starts a
// JavaScript application (the native module system loads its modules). A
// hook runs during the host's start, after the bundle has been read, and
// answers the lines the host adds to its report. Hooks are added at image load, on
// the main thread, before the host can start anything.

#include <string>
#include <string_view>
#include <vector>

using HostStartHook = std::vector<std::string> (*)(std::string_view moduleName);

// Adds `hook`; the table holds 8, and a null hook or a ninth stops the
// process with a message.
void addHostStartHook(HostStartHook hook);

// Runs every hook in the order they were added and gathers their lines.
std::vector<std::string> runHostStartHooks(std::string_view moduleName);
