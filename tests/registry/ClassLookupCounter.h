#pragma once
// Watches the class lookups by name (NSClassFromString) that the code linked
// into the test program makes. The test program's link routes every such call
// through a counting wrapper that forwards to the runtime's own lookup, so the
// code under test runs unchanged.

#include <cstddef>

namespace class_lookup_counter {

// Lookups made so far, on any thread.
std::size_t lookups();

// From now on a lookup of `name` finds nothing, as if the class were not part
// of the program. `name` lives for the rest of the process (a literal). For a
// test that runs in a process of its own.
void hideClass(const char* name);

}  // namespace class_lookup_counter
