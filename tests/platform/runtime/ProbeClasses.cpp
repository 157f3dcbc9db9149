/*
 * Registers the probe classes under the names the tests look up: a base, a leaf with a module
 * prefix, and a class whose creation gives nothing. Thirteen metadata-only entries are also built
 * at compile time from the length probe names, and pointers to them are placed straight into the
 * class table section.
 */
#include "tests/platform/runtime/ProbeClasses.h"

#include <utility>

REGISTER_CLASS(probe::ProbeBase, "ProbeBase", NSObject);
REGISTER_CLASS(probe::ProbeLeaf, "Quarvel.ProbeLeaf", probe::ProbeBase);
REGISTER_CLASS(probe::ProbeRefusing, "ProbeRefusing", NSObject);

namespace {

// Metadata only, registered straight from a table, as generated code may do.
template <std::size_t... Index>
constexpr std::array<ClassInfo, sizeof...(Index)> lengthProbes(std::index_sequence<Index...>) {
  // Each entry takes its name from the probe table and NSObject's class info as its second field.
  return {ClassInfo{probe::LengthProbeNames[Index], &NSObject::classInfo, nullptr}...};
}
constinit const std::array lengthProbeClasses =
    lengthProbes(std::make_index_sequence<probe::LengthProbeNames.size()>());

template <std::size_t... Index>
constexpr std::array<const ClassInfo*, sizeof...(Index)> lengthProbeEntries(
    std::index_sequence<Index...>) {
  return {&lengthProbeClasses[Index]...};
}
// used and retain keep this unreferenced array from being dropped by the compiler or linker, so
// the section still holds its pointers.
[[gnu::used, gnu::retain,
  gnu::section(PLATFORM_CLASS_TABLE_SECTION)]] constinit const std::array lengthProbeTableEntries =
    lengthProbeEntries(std::make_index_sequence<probe::LengthProbeNames.size()>());

}  // namespace
