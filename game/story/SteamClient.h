#pragma once

/// The client of the desktop store: updated every frame by the app root and disposed
/// when the root goes.
class SteamClient {
 public:
  virtual ~SteamClient() = default;
  virtual void Update() = 0;
  virtual void Dispose() = 0;
};
