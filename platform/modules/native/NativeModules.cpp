/*
 * Registers each native module under its C++ name with NativeModule as superclass, and checks at
 * compile time that the modules' JavaScript names are twenty, non-empty and distinct. A new module
 * needs its class in the header, an entry in DeclaredNames and a REGISTER_CLASS line here.
 */
#include "platform/modules/native/NativeModules.h"

#include <algorithm>
#include <array>

namespace {

// Deduced as an array of twenty string views; a module left out of it escapes the checks below.
constexpr std::array DeclaredNames{
    WebContentModule::DeclaredName,
    DeclarativeUIModule::DeclaredName,
    HttpFetchModule::DeclaredName,
    AssetDownloadModule::DeclaredName,
    AudioModule::DeclaredName,
    CameraViewModule::DeclaredName,
    AppConstantsModule::DeclaredName,
    FileSystemModule::DeclaredName,
    LegacyFileSystemModule::DeclaredName,
    FontLoaderModule::DeclaredName,
    FontUtilitiesModule::DeclaredName,
    GlassEffectModule::DeclaredName,
    HapticsModule::DeclaredName,
    ImageModule::DeclaredName,
    KeepAwakeModule::DeclaredName,
    LinksModule::DeclaredName,
    PageActivitiesModule::DeclaredName,
    LinkPreviewModule::DeclaredName,
    NavigationToolbarModule::DeclaredName,
    SymbolImageModule::DeclaredName,
};

// Compares each pair once (j starts past i), so twenty names take 190 comparisons, all at compile
// time.
constexpr bool allDistinctAndNonEmpty() {
  for (std::size_t i = 0; i < DeclaredNames.size(); ++i) {
    if (DeclaredNames[i].empty()) {
      return false;
    }
    for (std::size_t j = i + 1; j < DeclaredNames.size(); ++j) {
      if (DeclaredNames[i] == DeclaredNames[j]) {
        return false;
      }
    }
  }
  return true;
}

// The count is written out so that adding or dropping an entry fails the build until the number is
// changed too.
static_assert(DeclaredNames.size() == 20);
static_assert(allDistinctAndNonEmpty(), "every module declares a JavaScript name of its own");

}  // namespace

// Runtime names repeat the C++ names; a duplicate among them is not caught at compile time but
// stops the process when the first lookup builds the class index.
REGISTER_CLASS(WebContentModule, "WebContentModule", NativeModule);
REGISTER_CLASS(DeclarativeUIModule, "DeclarativeUIModule", NativeModule);
REGISTER_CLASS(HttpFetchModule, "HttpFetchModule", NativeModule);
REGISTER_CLASS(AssetDownloadModule, "AssetDownloadModule", NativeModule);
REGISTER_CLASS(AudioModule, "AudioModule", NativeModule);
REGISTER_CLASS(CameraViewModule, "CameraViewModule", NativeModule);
REGISTER_CLASS(AppConstantsModule, "AppConstantsModule", NativeModule);
REGISTER_CLASS(FileSystemModule, "FileSystemModule", NativeModule);
REGISTER_CLASS(LegacyFileSystemModule, "LegacyFileSystemModule", NativeModule);
REGISTER_CLASS(FontLoaderModule, "FontLoaderModule", NativeModule);
REGISTER_CLASS(FontUtilitiesModule, "FontUtilitiesModule", NativeModule);
REGISTER_CLASS(GlassEffectModule, "GlassEffectModule", NativeModule);
REGISTER_CLASS(HapticsModule, "HapticsModule", NativeModule);
REGISTER_CLASS(ImageModule, "ImageModule", NativeModule);
REGISTER_CLASS(KeepAwakeModule, "KeepAwakeModule", NativeModule);
REGISTER_CLASS(LinksModule, "LinksModule", NativeModule);
REGISTER_CLASS(PageActivitiesModule, "PageActivitiesModule", NativeModule);
REGISTER_CLASS(LinkPreviewModule, "LinkPreviewModule", NativeModule);
REGISTER_CLASS(NavigationToolbarModule, "NavigationToolbarModule", NativeModule);
REGISTER_CLASS(SymbolImageModule, "SymbolImageModule", NativeModule);
