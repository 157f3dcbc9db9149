/*
 * Tests how ModuleProviderRegistry turns a table of module names and provider class names into a
 * map of provider instances, and what it logs when an entry fails or repeats. Four test classes,
 * registered under runtime names at the end of the file, give the tables something to name: one
 * that conforms, one that is not a provider, one that counts its instances and one whose creation
 * gives nothing. The fixture hooks the host log so every entry the registry writes lands in a
 * vector the test reads, and it unhooks in TearDown. The application-wide map is checked in new
 * processes so that its first build is what the test sees.
 */
#include "registry/ModuleProviderRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/host/HostLog.h"
#include "platform/host/NativeModuleProvider.h"
#include "registry/AppDependencyProvider.h"
#include "tests/FreshProcess.h"

namespace {

using quarvel::ModuleProviderEntry;
using quarvel::ModuleProviderRegistry;

// A provider as the host expects one.
class ConformingProvider : public NSObject, public NativeModuleProvider {
 public:
  static const ClassInfo classInfo;
  // Each call makes a new object.
  Ref<NSObject> provideModule() override { return std::make_shared<NSObject>(); }
};

// A class that exists but does not answer provideModule; remembers the last
// instance made so a test can see it released.
class PlainObject : public NSObject {
 public:
  static const ClassInfo classInfo;
  // This is weak, so it never keeps the instance alive, and a test can see whether the registry
  // let go of the object it made.
  static inline WeakRef<PlainObject> lastMade;
  static Ref<PlainObject> create() {
    auto made = std::make_shared<PlainObject>();
    lastMade = made;
    return made;
  }
};

// A provider that counts the instances made of it.
class CountedProvider : public NSObject, public NativeModuleProvider {
 public:
  static const ClassInfo classInfo;
  // Counts constructor runs for the whole process. Tests reset it to zero before a build.
  static inline int made = 0;
  CountedProvider() { ++made; }
  Ref<NSObject> provideModule() override { return nullptr; }
};

// A provider class whose creation gives no instance.
class RefusingProvider : public NSObject, public NativeModuleProvider {
 public:
  static const ClassInfo classInfo;
  // A null from create means the class exists but yields no instance. The registry reports this
  // the same way as a class that is not a provider.
  static Ref<RefusingProvider> create() { return nullptr; }
  Ref<NSObject> provideModule() override { return nullptr; }
};

// Every log entry the registry writes must carry this file name.
constexpr std::string_view SourceFile = "registry/ModuleProviderRegistry.cpp";

// Collects the host log's entries while the test runs.
class ModuleProviderRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The observer captures this, so it must be removed in TearDown before the fixture and its log
    // vector go away.
    platform_seam::setHostLogObserver([this](const HostLogEntry& entry) { log.push_back(entry); });
  }
  void TearDown() override { platform_seam::setHostLogObserver({}); }

  std::vector<HostLogEntry> log;
};

// One failing table entry, with the source line and message the registry is expected to log for
// it.
struct FailingEntryCase {
  std::string name;
  std::string_view providerClassName;
  int line;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const FailingEntryCase& c) {
  return out << c.name;
}

class ModuleProviderFailureTest : public ModuleProviderRegistryTest,
                                  public testing::WithParamInterface<FailingEntryCase> {};

// The failing entry sits between two good ones. This shows that a failure neither stops the build
// nor drops the entries after it.
TEST_P(ModuleProviderFailureTest, FailingEntryIsLoggedOnceAndLeftOut) {
  const std::vector<ModuleProviderEntry> table{
      {"Before", "RegistryTest.ConformingProvider"},
      {"Failing", GetParam().providerClassName},
      {"After", "RegistryTest.ConformingProvider"},
  };
  const ModuleProviderMap providers = ModuleProviderRegistry::makeProviderMap(table);

  EXPECT_EQ(providers.size(), 2u);
  EXPECT_TRUE(providers.contains("Before"));
  EXPECT_TRUE(providers.contains("After"));
  EXPECT_FALSE(providers.contains("Failing"));
  // Exactly one entry is expected: good entries log nothing and the failing one is reported once.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, 3);
  EXPECT_EQ(log[0].file, SourceFile);
  EXPECT_EQ(log[0].line, GetParam().line);
  EXPECT_EQ(log[0].message, GetParam().message);
}

// A class that cannot be found is logged from a different source line than one that gives no
// provider. A class whose creation gives null shares the not-a-provider report.
INSTANTIATE_TEST_SUITE_P(
    ModuleProviderFailures, ModuleProviderFailureTest,
    testing::Values(
        FailingEntryCase{"ClassNotFound", "RegistryTest.Missing", 32,
                         "Module provider RegistryTest.Missing cannot be found in the runtime"},
        FailingEntryCase{"InstanceNotAProvider", "RegistryTest.PlainObject", 38,
                         "Module provider RegistryTest.PlainObject does not conform to "
                         "NativeModuleProvider"},
        FailingEntryCase{"CreationGivesNoInstance", "RegistryTest.RefusingProvider", 38,
                         "Module provider RegistryTest.RefusingProvider does not conform to "
                         "NativeModuleProvider"}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(ModuleProviderRegistryTest, InstanceThatIsNotAProviderIsReleased) {
  const std::vector<ModuleProviderEntry> table{{"Plain", "RegistryTest.PlainObject"}};
  // Cleared before the build, so the expiry check below reflects only the instance this table
  // made.
  PlainObject::lastMade.reset();
  const ModuleProviderMap providers = ModuleProviderRegistry::makeProviderMap(table);
  EXPECT_TRUE(providers.empty());
  // Expired means nothing kept a reference to the rejected instance once the map was built.
  EXPECT_TRUE(PlainObject::lastMade.expired());
  EXPECT_EQ(log.size(), 1u);
}

// Two modules naming the same provider class must each get their own instance, told apart by
// pointer.
TEST_F(ModuleProviderRegistryTest, EachModuleGetsAnInstanceOfItsOwn) {
  const std::vector<ModuleProviderEntry> table{
      {"First", "RegistryTest.ConformingProvider"},
      {"Second", "RegistryTest.ConformingProvider"},
  };
  const ModuleProviderMap providers = ModuleProviderRegistry::makeProviderMap(table);
  ASSERT_EQ(providers.size(), 2u);
  const Ref<NSObject>& first = providers.at("First");
  const Ref<NSObject>& second = providers.at("Second");
  EXPECT_NE(first, second);
  EXPECT_NE(dynamic_cast<ConformingProvider*>(first.get()), nullptr);
  EXPECT_NE(dynamic_cast<ConformingProvider*>(second.get()), nullptr);
  EXPECT_TRUE(log.empty());
}

// Failures of different kinds still come out one per entry, in the table's order.
TEST_F(ModuleProviderRegistryTest, FailuresAreLoggedInTableOrder) {
  const std::vector<ModuleProviderEntry> table{
      {"A", "RegistryTest.MissingA"},
      {"B", "RegistryTest.PlainObject"},
      {"C", "RegistryTest.MissingC"},
  };
  EXPECT_TRUE(ModuleProviderRegistry::makeProviderMap(table).empty());
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].message, "Module provider RegistryTest.MissingA cannot be found in the runtime");
  EXPECT_EQ(log[1].line, 38);
  EXPECT_EQ(log[2].message, "Module provider RegistryTest.MissingC cannot be found in the runtime");
}

// A repeated module name keeps the first entry's provider. The second class is never even made, as
// made staying zero shows, and a warning names the ignored class.
TEST_F(ModuleProviderRegistryTest, RepeatedModuleIsWarnedAboutAndMakesNoSecondInstance) {
  const std::vector<ModuleProviderEntry> table{
      {"Camera", "RegistryTest.ConformingProvider"},
      {"Camera", "RegistryTest.CountedProvider"},
      {"Other", "RegistryTest.ConformingProvider"},
  };
  // The counter is static and process-wide, so it is reset before the build.
  CountedProvider::made = 0;
  const ModuleProviderMap providers = ModuleProviderRegistry::makeProviderMap(table);

  ASSERT_EQ(providers.size(), 2u);
  EXPECT_NE(dynamic_cast<ConformingProvider*>(providers.at("Camera").get()), nullptr);
  EXPECT_EQ(CountedProvider::made, 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, HostLogLevelWarning);
  EXPECT_EQ(log[0].file, SourceFile);
  EXPECT_EQ(log[0].line, 47);
  EXPECT_EQ(log[0].message,
            "Module provider RegistryTest.CountedProvider is ignored: an earlier entry lists the "
            "same module");
}

// The first entry decides even when it fails: the table, not the outcome,
// says which provider a module has.
TEST_F(ModuleProviderRegistryTest, RepeatedModuleIsIgnoredAlsoAfterAFailedFirstEntry) {
  const std::vector<ModuleProviderEntry> table{
      {"Camera", "RegistryTest.Missing"},
      {"Camera", "RegistryTest.CountedProvider"},
  };
  CountedProvider::made = 0;
  EXPECT_TRUE(ModuleProviderRegistry::makeProviderMap(table).empty());
  EXPECT_EQ(CountedProvider::made, 0);
  ASSERT_EQ(log.size(), 2u);
  // The first entry's not-found error comes before the repeat's warning, following table order.
  EXPECT_EQ(log[0].line, 32);
  EXPECT_EQ(log[1].line, 47);
}

// Nothing to build and nothing to report.
TEST_F(ModuleProviderRegistryTest, EmptyTableGivesEmptyMapAndNoLog) {
  EXPECT_TRUE(ModuleProviderRegistry::makeProviderMap({}).empty());
  EXPECT_TRUE(log.empty());
}

// This application's table is empty. The first call is made in a new process
// of its own.
TEST_F(ModuleProviderRegistryTest, ApplicationMapIsEmptyBuiltOnceAndShared) {
  fresh_process::run([this] {
    const ModuleProviderMap& first = ModuleProviderRegistry::providersByModuleName();
    EXPECT_TRUE(first.empty());
    // Getting the same address on a second call and through the provider shows the map is built
    // once and shared.
    EXPECT_EQ(&ModuleProviderRegistry::providersByModuleName(), &first);
    EXPECT_EQ(&quarvel::AppDependencyProvider().providersByModuleName(), &first);
    EXPECT_TRUE(log.empty());
  });
}

TEST_F(ModuleProviderRegistryTest, ProviderFirstAnswersTheRegistrysMap) {
  // The provider makes the process's first call here, and the registry must then answer the very
  // map the provider got.
  fresh_process::run([] {
    const ModuleProviderMap& throughProvider =
        quarvel::AppDependencyProvider().providersByModuleName();
    EXPECT_EQ(&ModuleProviderRegistry::providersByModuleName(), &throughProvider);
  });
}

TEST_F(ModuleProviderRegistryTest, LaterCallsAllocateNothing) {
  // The first call may build the map, because this test does not run in a new process. Only the
  // second call is measured.
  ModuleProviderRegistry::providersByModuleName();
  const std::size_t before = allocation_counter::allocationsOnThisThread();
  ModuleProviderRegistry::providersByModuleName();
  EXPECT_EQ(allocation_counter::allocationsOnThisThread(), before);
}

}  // namespace

REGISTER_CLASS(ConformingProvider, "RegistryTest.ConformingProvider", NSObject);
REGISTER_CLASS(PlainObject, "RegistryTest.PlainObject", NSObject);
REGISTER_CLASS(CountedProvider, "RegistryTest.CountedProvider", NSObject);
REGISTER_CLASS(RefusingProvider, "RegistryTest.RefusingProvider", NSObject);
