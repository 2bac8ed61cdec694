/*
 * Holds one version text for the whole process; `SetVersion` replaces it, and passing none clears
 * it.
 */
#include "framework/core/UserData.h"

#include <utility>

namespace {

std::optional<std::string>& Stored() {
  static std::optional<std::string> version;
  return version;
}

}  // namespace

const std::optional<std::string>& UserData::Version() { return Stored(); }

void UserData::SetVersion(std::optional<std::string> version) { Stored() = std::move(version); }
