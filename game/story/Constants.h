#pragma once

#include "engine/math/Color.h"

/// Values several parts of the game share.
struct Constants {
  static constexpr const char* SCENE_PRELOAD = "Preload";
  static constexpr const char* SCENE_LOADING = "Loading";
  static constexpr const char* SCENE_GAME = "Game";
  static constexpr const char* SCENE_LOGIN = "Login";
  static constexpr const char* SCENE_INFORMATION_SCREEN = "InformationScreen";

  static constexpr int SETTINGS_DEFAULT_MUSIC_LEVEL = 4;
  static constexpr int SETTINGS_MAXIMUM_MUSIC_LEVEL = 8;
  static constexpr int SETTINGS_DEFAULT_SOUND_LEVEL = 4;
  static constexpr int SETTINGS_MAXIMUM_SOUND_LEVEL = 8;

  static constexpr engine::Color COLOR_ZERO_ALPHA{1.0f, 1.0f, 1.0f, 0.0f};
  static constexpr engine::Color COLOR_HALF_ALPHA{1.0f, 1.0f, 1.0f, 0.5f};
  static constexpr engine::Color COLOR_FULL_ALPHA{1.0f, 1.0f, 1.0f, 1.0f};

  /// Half the visible height of the acts, in world units, and of the mirror's reveal.
  static constexpr float CAMERA_NORMAL_SIZE = 225.0f;
  static constexpr float CAMERA_ZOOMED_OUT_SIZE = 460.0f;

  /// Beasts per stretch of the story.
  static constexpr int MAXIMUM_BEAST_COUNT = 16;
};
