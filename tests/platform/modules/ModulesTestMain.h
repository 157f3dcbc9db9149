#pragma once
// What the module system had done when the module system's test program
// reached main. main (ModulesTestMain.cpp) notes it before anything else
// runs, and nothing in the program asks the module system for anything before
// main, so these show what its load-time hook did on its own: a hook that ran
// late, on first use, would leave them at zero.

#include <cstddef>

// Probe providers made before main.
int probeProvidersMadeBeforeMain();

// Subscribers registered with SubscriberManager before main.
std::size_t subscribersRegisteredBeforeMain();
