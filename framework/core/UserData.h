#pragma once

#include <optional>
#include <string>

/// The user data kept in "userdata.json" in the persistent data folder.
class UserData {
 public:
  /// The member "Version" of "userdata.json" once the framework root has read it; none
  /// before.
  static const std::optional<std::string>& Version();
  static void SetVersion(std::optional<std::string> version);
};
