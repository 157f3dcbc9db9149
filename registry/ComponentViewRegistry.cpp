#include "registry/ComponentViewRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/runtime/DispatchOnce.h"
#include "platform/runtime/NeverDestroyed.h"

REGISTER_CLASS(quarvel::ComponentViewRegistry, "Quarvel.ComponentViewRegistry", NSObject);

namespace quarvel {
namespace {

using Rows = decltype(ComponentViewRegistry::rows);
constexpr const Rows& rows = ComponentViewRegistry::rows;

// ---------------------------------------------------------------------------
// The rules the row table keeps, checked when the table is compiled.

constexpr std::string_view PlatformSuffix = "IOS";

constexpr bool isAsciiLetters(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  for (const char c : text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
      return false;
    }
  }
  return true;
}

constexpr bool namesAreLetters(const Rows& table) {
  for (const ComponentViewRow& row : table) {
    if (!isAsciiLetters(row.componentName) || !isAsciiLetters(row.viewClassName) ||
        row.componentName.front() < 'A' || row.componentName.front() > 'Z') {
      return false;
    }
  }
  return true;
}

template <std::string_view ComponentViewRow::*Name>
constexpr bool namesAreDistinct(const Rows& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (std::size_t j = i + 1; j < table.size(); ++j) {
      if (table[i].*Name == table[j].*Name) {
        return false;
      }
    }
  }
  return true;
}

// True when `text` is `head` directly followed by `tail`.
constexpr bool isJoined(std::string_view text, std::string_view head, std::string_view tail) {
  return text.size() == head.size() + tail.size() && text.starts_with(head) && text.ends_with(tail);
}

constexpr bool follows(const ComponentViewRow& row, ViewClassNaming naming) {
  const std::string_view name = row.componentName;
  const std::string_view view = row.viewClassName;
  switch (naming) {
    case ViewClassNaming::SameName:
      return view == name;
    case ViewClassNaming::NameView:
      return isJoined(view, name, "View");
    case ViewClassNaming::NameComponentView:
      return isJoined(view, name, "ComponentView");
    case ViewClassNaming::PlatformSuffixReplaced:
      return name.ends_with(PlatformSuffix) &&
             isJoined(view, name.substr(0, name.size() - PlatformSuffix.size()), "ComponentView");
  }
  return false;
}

constexpr std::array AllNamings{ViewClassNaming::SameName, ViewClassNaming::NameView,
                                ViewClassNaming::NameComponentView,
                                ViewClassNaming::PlatformSuffixReplaced};

// Each row follows the rule its naming column gives, and no other rule.
constexpr bool everyRowFollowsExactlyItsRule(const Rows& table) {
  for (const ComponentViewRow& row : table) {
    for (const ViewClassNaming naming : AllNamings) {
      if (follows(row, naming) != (naming == row.naming)) {
        return false;
      }
    }
  }
  return true;
}

constexpr std::size_t rowsNamed(const Rows& table, ViewClassNaming naming) {
  std::size_t count = 0;
  for (const ComponentViewRow& row : table) {
    count += row.naming == naming ? 1 : 0;
  }
  return count;
}

// The platform suffix marks exactly the rows whose view drops it.
constexpr bool platformSuffixOnlyWhereReplaced(const Rows& table) {
  for (const ComponentViewRow& row : table) {
    if (row.componentName.ends_with(PlatformSuffix) !=
            (row.naming == ViewClassNaming::PlatformSuffixReplaced) ||
        row.viewClassName.find(PlatformSuffix) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

static_assert(rows.size() == 59);
static_assert(namesAreLetters(rows),
              "every row is filled in; every name is ASCII letters only, and a component name "
              "begins with a capital");
static_assert(namesAreDistinct<&ComponentViewRow::componentName>(rows),
              "no component has two rows");
static_assert(namesAreDistinct<&ComponentViewRow::viewClassName>(rows),
              "no view class serves two components");
static_assert(everyRowFollowsExactlyItsRule(rows));
static_assert(rowsNamed(rows, ViewClassNaming::SameName) == 36);
static_assert(rowsNamed(rows, ViewClassNaming::NameView) == 5);
static_assert(rowsNamed(rows, ViewClassNaming::NameComponentView) == 13);
static_assert(rowsNamed(rows, ViewClassNaming::PlatformSuffixReplaced) == 5);
static_assert(platformSuffixOnlyWhereReplaced(rows));

// ---------------------------------------------------------------------------
// The registry's process-wide storage and its build.

// Every view class ships with the application, so a missing one is a packaging
// fault: stop at once and name it rather than hand the host a broken map.
[[noreturn]] void stopWithMissingViewClass(const ComponentViewRow& row) {
  std::fprintf(stderr,
               "component registry: view class \"%.*s\" of component \"%.*s\" is not "
               "registered in the process\n",
               static_cast<int>(row.viewClassName.size()), row.viewClassName.data(),
               static_cast<int>(row.componentName.size()), row.componentName.data());
  std::abort();
}

}  // namespace

constinit dispatch_once_t ComponentViewRegistry::builtOnce;
constinit NeverDestroyed<Ref<const ComponentViewClassMap>> ComponentViewRegistry::slot;

void ComponentViewRegistry::build() {
  std::array<std::pair<std::string_view, Class>, ComponentViewRegistry::RowCount> entries;
  // Every lookup is made before the map is created in one step.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    entries[i] = {rows[i].componentName, NSClassFromString(rows[i].viewClassName)};
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (entries[i].second == nullptr) {
      stopWithMissingViewClass(rows[i]);
    }
  }
  auto built =
      std::make_shared<const ComponentViewClassMap>(entries.begin(), entries.end(), entries.size());
  // Assignment stores the new map before it releases what the slot held:
  // nothing, on the only build.
  *slot = std::move(built);
}

}  // namespace quarvel
