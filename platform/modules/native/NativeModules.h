#pragma once
// The native modules the module system offers to JavaScript applications.
// Each is a NativeModule registered by name (its runtime name is its C++
// name) with a JavaScript name of its own; a registration that names none
// offers the module under that declared name. Here they stand for the real
// modules and do nothing beyond being found, made and named.

#include <string_view>

#include "platform/modules/NativeModule.h"

// A web-content view.
class WebContentModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "WebContent";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Declarative native UI components and view modifiers.
class DeclarativeUIModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "DeclarativeUI";
  std::string_view declaredName() const override { return DeclaredName; }
};

// An HTTP fetch client.
class HttpFetchModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "HttpFetch";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Downloading of assets.
class AssetDownloadModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "AssetDownload";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Audio playback, playlists, recording and streaming.
class AudioModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "Audio";
  std::string_view declaredName() const override { return DeclaredName; }
};

// A camera view with barcode scanning.
class CameraViewModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "CameraView";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Application constants.
class AppConstantsModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "AppConstants";
  std::string_view declaredName() const override { return DeclaredName; }
};

// A file system.
class FileSystemModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "FileSystem";
  std::string_view declaredName() const override { return DeclaredName; }
};

// The earlier interface of the file system.
class LegacyFileSystemModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "LegacyFileSystem";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Font loading.
class FontLoaderModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "FontLoader";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Font utilities.
class FontUtilitiesModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "FontUtilities";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Translucent-material views and their container.
class GlassEffectModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "GlassEffect";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Haptic feedback.
class HapticsModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "Haptics";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Image views and image loading.
class ImageModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "Image";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Keeping the screen awake.
class KeepAwakeModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "KeepAwake";
  std::string_view declaredName() const override { return DeclaredName; }
};

// The URL the application was opened with, and URLs received later.
class LinksModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "Links";
  std::string_view declaredName() const override { return DeclaredName; }
};

// User activities that describe the application's pages.
class PageActivitiesModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "PageActivities";
  std::string_view declaredName() const override { return DeclaredName; }
};

// Link previews and zoom transitions.
class LinkPreviewModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "LinkPreview";
  std::string_view declaredName() const override { return DeclaredName; }
};

// A navigation toolbar with its items.
class NavigationToolbarModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "NavigationToolbar";
  std::string_view declaredName() const override { return DeclaredName; }
};

// System symbol images.
class SymbolImageModule final : public NativeModule {
 public:
  static const ClassInfo classInfo;
  static constexpr std::string_view DeclaredName = "SymbolImage";
  std::string_view declaredName() const override { return DeclaredName; }
};
