#pragma once
// Classes by runtime name.
//
// Every platform and app class that can be found by name carries immutable
// metadata, a ClassInfo: its runtime name, its superclass and, when it can be
// made without arguments, a factory. A class declares
//
//     static const ClassInfo classInfo;
//
// in its body and registers itself in its own .cpp with one line:
//
//     REGISTER_CLASS(quarvel::AppDelegate, "Quarvel.AppDelegate", AppDelegateBase)
//
// Registration is pure data placed in a dedicated linker section: the table is
// complete before any code of the process runs, whatever the link order, and a
// lookup from code that runs at image load already sees every class. Libraries
// that hold classes are linked whole, so the linker keeps every registration.

#include <string_view>
#include <type_traits>

#include "platform/runtime/Ref.h"

class NSObject;

struct ClassInfo {
  using Factory = Ref<NSObject> (*)();

  std::string_view name;
  const ClassInfo* superclass;  // null only for the root class
  Factory factory;              // null when the class cannot be made without arguments
};

// A class of the runtime. Never null where the platform hands one out, except
// for a lookup that found nothing.
using Class = const ClassInfo*;

// The class registered under `name`, or null for an unknown or empty name.
// Takes no lock and makes no copy of the name.
Class NSClassFromString(std::string_view name);

// The runtime name of `cls`, which must not be null.
std::string_view NSStringFromClass(Class cls);

// A new instance made with the class's argument-less creation, or null when the
// class cannot be made that way or its creation gives no instance.
Ref<NSObject> makeInstance(Class cls);

// True when `cls` is `ancestor` or inherits from it.
bool isSubclassOfClass(Class cls, Class ancestor);

// The class object of a registered C++ type.
template <class T>
constexpr Class classOf() {
  return &T::classInfo;
}

// ---------------------------------------------------------------------------
// Implementation details of the registration macros.

namespace runtime_detail {

template <class T>
Ref<NSObject> makeWithCreate() {
  return T::create();
}

template <class T>
Ref<NSObject> makeWithDefaultConstructor() {
  return std::make_shared<T>();
}

// A class that provides `static Ref<...> create()` is made through it (it may
// answer null); otherwise a concrete, publicly default-constructible class is
// made with its default constructor; any other class cannot be made.
template <class T>
constexpr ClassInfo::Factory factoryFor() {
  if constexpr (requires { T::create(); }) {
    return &makeWithCreate<T>;
  } else if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    return &makeWithDefaultConstructor<T>;
  } else {
    return nullptr;
  }
}

}  // namespace runtime_detail

#define PLATFORM_CLASS_CONCAT_INNER(a, b) a##b
#define PLATFORM_CLASS_CONCAT(a, b) PLATFORM_CLASS_CONCAT_INNER(a, b)

// The linker section that holds the class table: pointers to ClassInfo. Code
// that defines many classes from one table may place an array of such
// pointers in it.
#define PLATFORM_CLASS_TABLE_SECTION "platform_class_table"

// Places a pointer to the class's metadata in the class table section.
#define PLATFORM_CLASS_TABLE_ENTRY(Type)                                                 \
  [[gnu::used, gnu::retain,                                                              \
    gnu::section(PLATFORM_CLASS_TABLE_SECTION)]] static constinit const ClassInfo* const \
  PLATFORM_CLASS_CONCAT(classTableEntry, __COUNTER__) = &Type::classInfo

// Defines Type::classInfo and registers it under `runtimeName`. Use at global
// scope in the class's own .cpp.
#define REGISTER_CLASS(Type, runtimeName, Superclass)                            \
  constinit const ClassInfo Type::classInfo{runtimeName, &Superclass::classInfo, \
                                            runtime_detail::factoryFor<Type>()}; \
  PLATFORM_CLASS_TABLE_ENTRY(Type)
