#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Finds and reads content by name. Each kind of asset lives in its own folder of a
/// content root, under its name plus one of the kind's extensions: the text asset
/// "Localization/Localize_English" is "text/Localization/Localize_English.json".
class Resources {
 public:
  /// The folders a kind is looked up in, relative to each content root.
  struct Kind {
    std::string folder;
    std::vector<std::string> extensions;
  };

  Resources();

  void SetRoots(std::vector<std::filesystem::path> roots) { _roots = std::move(roots); }
  const std::vector<std::filesystem::path>& Roots() const { return _roots; }
  /// Adds or replaces a kind; modules that own a kind of asset register it.
  void RegisterKind(std::string kind, Kind where);
  const Kind* FindKind(std::string_view kind) const;

  /// The file of an asset, or absent when there is none. Names never leave the content
  /// roots: a name with ".." or a leading '/' is refused.
  std::optional<std::filesystem::path> Find(std::string_view kind, std::string_view name) const;
  bool Exists(std::string_view kind, std::string_view name) const { return Find(kind, name).has_value(); }

  /// A text asset's contents.
  std::optional<std::string> LoadText(std::string_view name) const;
  /// A configuration asset, parsed (comments allowed); absent with a log line when it
  /// is missing or broken.
  std::optional<nlohmann::json> LoadConfig(std::string_view name) const;
  /// Every asset name of a kind, for checks over all content.
  std::vector<std::string> List(std::string_view kind) const;

  /// The folders next to an executable that hold content, in a build and after install.
  static std::vector<std::filesystem::path> DefaultRoots(const std::filesystem::path& executableFolder);

 private:
  std::vector<std::filesystem::path> _roots;
  std::map<std::string, Kind, std::less<>> _kinds;
};

/// Reads a whole file; absent when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
/// JSON with comments allowed, as content files are written.
std::optional<nlohmann::json> ParseContentJson(std::string_view text, std::string& error);

}  // namespace engine
