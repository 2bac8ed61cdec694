/*
 * Holds one program-wide folder and joins file names to it at each call; until it is set, relative
 * names come back unchanged.
 */
#include "framework/core/TavrinPaths.h"

#include <utility>

namespace {

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

const std::filesystem::path& TavrinPaths::PersistentDataPath() { return Folder(); }

void TavrinPaths::SetPersistentDataPath(std::filesystem::path folder) { Folder() = std::move(folder); }

std::filesystem::path TavrinPaths::InPersistentData(const std::filesystem::path& fileName) {
  return Folder() / fileName;
}
