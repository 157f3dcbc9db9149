#include "tests/platform/runtime/ProbeClasses.h"

REGISTER_CLASS(probe::ProbeBase, "ProbeBase", NSObject);
REGISTER_CLASS(probe::ProbeLeaf, "Quarvel.ProbeLeaf", probe::ProbeBase);
REGISTER_CLASS(probe::ProbeRefusing, "ProbeRefusing", NSObject);
