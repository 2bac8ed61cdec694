/*
 * Hands out a function-local static, so callers must not delete it.
 */
#include "game/story/NullSteamClient.h"

NullSteamClient& NullSteamClient::Create() {
  static NullSteamClient instance;
  return instance;
}
