#pragma once

#include "game/story/SteamClient.h"

/// The store client of this build: it never connects, sends or receives anything.
class NullSteamClient final : public SteamClient {
 public:
  /// The shared instance, made on first use.
  static NullSteamClient& Create();

  void Update() override {}
  void Dispose() override {}
};
