#pragma once

#include <filesystem>
#include <string_view>

/// The application's persistent data folder, where every file of the framework and the
/// game lives. The framework root sets it from the engine when it is created.
class TavrinPaths {
 public:
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path folder);

  /// A file name in the persistent data folder; an absolute path stays as it is.
  static std::filesystem::path InPersistentData(const std::filesystem::path& fileName);
};
