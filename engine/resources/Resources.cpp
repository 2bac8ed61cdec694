/*
 * Turns a kind and a name into a file by trying each content root with the kind's folder and
 * extensions, then reads or parses what it finds. Loading goes through the same lookup as a plain
 * search, so name checks and root order hold for both. Listing walks the folders the other way,
 * from files back to names. Missing content comes back as an absent value or an empty list.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Absolute names are refused because joining an absolute path to a root would replace the root
// instead of extending it.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    // Compares whole path pieces: "a/.." splits into "a" and ".." and is refused, while "a..b" is
    // one piece and passes.
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return name.find(':') == std::string_view::npos;
}

}  // namespace

Resources::Resources() {
  RegisterKind("text", {"text", {".json", ".txt"}});
  RegisterKind("config", {"config", {".json"}});
  RegisterKind("scene", {"scenes", {".json"}});
  RegisterKind("template", {"templates", {".json"}});
}

void Resources::RegisterKind(std::string kind, Kind where) { _kinds[std::move(kind)] = std::move(where); }

const Resources::Kind* Resources::FindKind(std::string_view kind) const {
  const auto found = _kinds.find(kind);
  return found == _kinds.end() ? nullptr : &found->second;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view kind, std::string_view name) const {
  const Kind* where = FindKind(kind);
  if (where == nullptr || !IsSafeName(name)) return std::nullopt;
  // Roots are the outer loop, so an earlier root wins over an earlier extension: "a.txt" in the
  // first root is chosen before "a.json" in the second.
  for (const auto& root : _roots) {
    for (const auto& extension : where->extensions) {
      // The extension is appended as text, so a dot in the name survives: "v1.2" becomes
      // "v1.2.json".
      std::filesystem::path candidate = root / where->folder / (std::string(name) + extension);
      std::error_code error;
      // With an error code, a failed check counts as no file here instead of throwing.
      if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  const auto path = Find("text", name);
  return path ? ReadFile(*path) : std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadConfig(std::string_view name) const {
  const auto path = Find("config", name);
  if (!path) {
    log::Error("Resources: no configuration asset '" + std::string(name) + "'");
    return std::nullopt;
  }
  const auto text = ReadFile(*path);
  std::string error;
  auto json = text ? ParseContentJson(*text, error) : std::nullopt;
  if (!json) log::Error("Resources: configuration asset '" + path->string() + "' is broken: " + error);
  return json;
}

std::vector<std::string> Resources::List(std::string_view kind) const {
  std::vector<std::string> names;
  const Kind* where = FindKind(kind);
  if (where == nullptr) return names;
  for (const auto& root : _roots) {
    const auto folder = root / where->folder;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, std::filesystem::directory_options::follow_directory_symlink, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (error) break;
      if (!it->is_regular_file()) continue;
      const auto extension = it->path().extension().string();
      if (std::find(where->extensions.begin(), where->extensions.end(), extension) == where->extensions.end()) continue;
      auto relative = std::filesystem::relative(it->path(), folder).replace_extension().generic_string();
      // The same name can turn up in several roots or with several extensions; it is listed once.
      if (std::find(names.begin(), names.end(), relative) == names.end()) names.push_back(std::move(relative));
    }
  }
  // Directory iteration has no fixed order, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::filesystem::path> Resources::DefaultRoots(const std::filesystem::path& executableFolder) {
  std::vector<std::filesystem::path> roots;
  for (const auto& base : {executableFolder, executableFolder / ".." / "share" / "lumenhold"}) {
    for (const char* folder : {"content", "generated"}) {
      std::error_code error;
      // For "/opt/bin" the second base folds to a folder under "/opt/share". The order of the
      // result matters, since lookups prefer earlier roots.
      const auto candidate = (base / folder).lexically_normal();
      if (std::filesystem::is_directory(candidate, error)) roots.push_back(candidate);
    }
  }
  return roots;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream contents;
  // An empty file sets the fail bit on `contents` only, so the result is an empty string, not an
  // absent one.
  contents << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return std::move(contents).str();
}

std::optional<nlohmann::json> ParseContentJson(std::string_view text, std::string& error) {
  try {
    // The arguments mean no parser callback, throw on errors and skip comments. The exception
    // supplies the text for `error`, which is left untouched on success.
    return nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& parseError) {
    error = parseError.what();
    return std::nullopt;
  }
}

}  // namespace engine
