/*
 * Tests class lookup by name, the reverse name lookup, superclass checks and argument-less
 * creation. It uses probe classes registered in a library that no test refers to. One check reads
 * the registry from a constructor that runs at image load, so registration must already be in
 * place by then. The others check that names match byte for byte, with or without a module prefix,
 * for names of every length the lookup reads differently.
 */
#include "platform/runtime/Class.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/runtime/NSObject.h"
#include "tests/platform/runtime/ProbeClasses.h"

namespace {

// Looked up by code that runs at image load, before any dynamic initialiser
// of the probe library could have run.
Class leafSeenAtImageLoad = nullptr;

// Priority 101 is the lowest GCC leaves to programs, so this runs first among prioritised
// constructors and before plain dynamic initialisers of this image.
[[gnu::constructor(101)]] void lookUpAtImageLoad() {
  leafSeenAtImageLoad = NSClassFromString("Quarvel.ProbeLeaf");
}

TEST(ClassTest, LookupAtImageLoadFindsClassOfUnreferencedLibrary) {
  ASSERT_NE(leafSeenAtImageLoad, nullptr);
  EXPECT_EQ(NSStringFromClass(leafSeenAtImageLoad), "Quarvel.ProbeLeaf");
}

TEST(ClassTest, UnknownAndEmptyNamesAnswerNull) {
  // Near misses of registered names: a missing prefix, a wrong case, one byte short and a trailing
  // space. Each is printed in quotes so the empty name shows.
  for (const char* name :
       {"", "Quarvel.Missing", "ProbeLeaf", "quarvel.ProbeLeaf", "NSObjec", "NSObject "}) {
    EXPECT_EQ(NSClassFromString(name), nullptr) << '"' << name << '"';
  }
}

TEST(ClassTest, NamesRoundTripWithAndWithoutModulePrefix) {
  // Names come back exactly as registered: the module prefix is kept where there is one, and none
  // is added where there is not.
  for (const char* name : {"Quarvel.ProbeLeaf", "ProbeBase", "NSObject"}) {
    const Class cls = NSClassFromString(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(NSStringFromClass(cls), name);
  }
}

TEST(ClassTest, LookupNeedsNoNulTerminatedName) {
  const std::string padded = "xxNSObjectyy";
  // The view covers bytes 2 to 9 of the padded text, that is "NSObject", with no NUL after it, so
  // the lookup must go by the view's length.
  EXPECT_EQ(NSClassFromString(std::string_view(padded).substr(2, 8)), classOf<NSObject>());
}

TEST(ClassTest, EveryByteOfTheNameCounts) {
  for (const std::string_view name : probe::LengthProbeNames) {
    const Class cls = NSClassFromString(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(NSStringFromClass(cls), name);
    for (std::size_t i = 0; i < name.size(); ++i) {
      std::string changed(name);
      // XOR with 0x20 toggles bit 5, the ASCII case bit for letters ('P' becomes 'p'), so each
      // position is changed once and must break the match.
      changed[i] = static_cast<char>(changed[i] ^ 0x20);
      EXPECT_EQ(NSClassFromString(changed), nullptr) << changed;
    }
    // Dropping the last byte can hit another probe name ("Pq" minus "q" is "P"), so this asks only
    // for a different class, not null.
    EXPECT_NE(NSClassFromString(name.substr(0, name.size() - 1)), cls) << name;
    EXPECT_EQ(NSClassFromString(std::string(name) + "~"), nullptr) << name;
  }
}

TEST(ClassTest, SuperclassChainIsFollowed) {
  const Class leaf = NSClassFromString("Quarvel.ProbeLeaf");
  const Class base = NSClassFromString("ProbeBase");
  EXPECT_TRUE(isSubclassOfClass(leaf, leaf));
  EXPECT_TRUE(isSubclassOfClass(leaf, base));
  EXPECT_TRUE(isSubclassOfClass(leaf, classOf<NSObject>()));
  EXPECT_FALSE(isSubclassOfClass(base, leaf));
  EXPECT_FALSE(isSubclassOfClass(classOf<NSObject>(), base));
  // NSObject is the root: its chain ends with a null superclass.
  EXPECT_EQ(classOf<NSObject>()->superclass, nullptr);
}

TEST(ClassTest, MakeInstanceUsesArgumentLessCreation) {
  const Ref<NSObject> leaf = makeInstance(NSClassFromString("Quarvel.ProbeLeaf"));
  ASSERT_NE(leaf, nullptr);
  EXPECT_NE(dynamic_cast<const NSObject*>(leaf.get()), nullptr);
  EXPECT_NE(makeInstance(classOf<NSObject>()), nullptr);
}

TEST(ClassTest, MakeInstanceAnswersNullWhenClassCannotBeMade) {
  EXPECT_EQ(makeInstance(NSClassFromString("ProbeBase")), nullptr);      // abstract
  // ProbeRefusing's create() returns nullptr, so the failed creation must come back as null rather
  // than as an empty object.
  EXPECT_EQ(makeInstance(NSClassFromString("ProbeRefusing")), nullptr);  // creation gives none
  EXPECT_EQ(makeInstance(nullptr), nullptr);
}

TEST(ClassDeathTest, NameOfNoClassStopsWithMessage) {
  // EXPECT_DEATH runs the call in a child process and matches the text as a regular expression
  // against its standard error.
  EXPECT_DEATH(NSStringFromClass(nullptr), "NSStringFromClass: called with no class");
}

}  // namespace
