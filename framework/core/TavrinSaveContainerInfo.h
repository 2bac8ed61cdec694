#pragma once

#include <cstdint>
#include <string>

/// The configuration of one save container, as the framework configuration lists it.
struct TavrinSaveContainerInfo {
  static constexpr std::size_t MAX_NAME_LENGTH = 24;

  /// The container's category value; unique among the configured containers.
  std::uint8_t ContainerId = 0;
  /// The container's file name, at most `MAX_NAME_LENGTH` characters.
  std::string ContainerName;
  /// One container for the whole installation, rather than one per actor.
  bool IsGlobalContainer = false;
  /// Changes apply at once, rather than waiting for an explicit save.
  bool IsAutomaticallySaved = false;

  bool operator==(const TavrinSaveContainerInfo&) const = default;
};
