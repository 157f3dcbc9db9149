/*
 * For each listed runtime class name, checks that the class can be found by name, is a subclass of
 * NativeModule, can be instantiated, and declares the expected JavaScript name. In every listed
 * case that name is the runtime name without its "Module" suffix, for example "HttpFetchModule"
 * declares "HttpFetch".
 */
#include "platform/modules/native/NativeModules.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace {

struct ModuleCase {
  std::string_view runtimeName;
  std::string_view declaredName;
};

void PrintTo(const ModuleCase& entry, std::ostream* out) {
  *out << entry.runtimeName;
}

class NativeModulesTest : public testing::TestWithParam<ModuleCase> {};

TEST_P(NativeModulesTest, IsMadeByItsRuntimeNameAndDeclaresItsJavaScriptName) {
  const ModuleCase& entry = GetParam();
  const Class cls = NSClassFromString(entry.runtimeName);
  // ASSERT stops the test here, so a name that is not found never reaches makeInstance.
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(isSubclassOfClass(cls, classOf<NativeModule>()));

  // The cast yields null if the instance is not a NativeModule, which the next assertion catches
  // before declaredName is called.
  const Ref<NativeModule> module = std::dynamic_pointer_cast<NativeModule>(makeInstance(cls));
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->declaredName(), entry.declaredName);
}

const ModuleCase ModuleCases[] = {
    {"WebContentModule", "WebContent"},
    {"DeclarativeUIModule", "DeclarativeUI"},
    {"HttpFetchModule", "HttpFetch"},
    {"AssetDownloadModule", "AssetDownload"},
    {"AudioModule", "Audio"},
    {"CameraViewModule", "CameraView"},
    {"AppConstantsModule", "AppConstants"},
    {"FileSystemModule", "FileSystem"},
    {"LegacyFileSystemModule", "LegacyFileSystem"},
    {"FontLoaderModule", "FontLoader"},
    {"FontUtilitiesModule", "FontUtilities"},
    {"GlassEffectModule", "GlassEffect"},
    {"HapticsModule", "Haptics"},
    {"ImageModule", "Image"},
    {"KeepAwakeModule", "KeepAwake"},
    {"LinksModule", "Links"},
    {"PageActivitiesModule", "PageActivities"},
    {"LinkPreviewModule", "LinkPreview"},
    {"NavigationToolbarModule", "NavigationToolbar"},
    {"SymbolImageModule", "SymbolImage"},
};

// Each test is named by its runtime class name, so a failure names the module directly.
INSTANTIATE_TEST_SUITE_P(Modules, NativeModulesTest, testing::ValuesIn(ModuleCases),
                         [](const auto& paramInfo) {
                           return std::string(paramInfo.param.runtimeName);
                         });

}  // namespace
