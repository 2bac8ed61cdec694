#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

class Camera;
class Platform;
class Resources;
class SpriteRenderer;
class UiSystem;

/// Draws each frame: the world's sprites through the main camera in sorting order,
/// then the UI canvases; saves screenshots of frames. Sprite renderers and cameras
/// register themselves while they are active and enabled.
///
/// A window shows every frame. Headless, nobody looks, so a frame is drawn only when a
/// screenshot of it is asked for; `DrawFrame` draws regardless.
class Renderer {
 public:
  Renderer(Platform& platform, Resources& resources);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SpriteLibrary& Sprites() { return _sprites; }
  /// {0, 0} when there is nothing to draw on.
  FrameSize OutputSize() const;

  /// The frame phase: draws the frame when someone will see it, and saves the
  /// screenshots asked for.
  void RenderFrame(UiSystem& ui);
  /// Draws the frame into the draw target.
  void DrawFrame(UiSystem& ui);

  enum class ScreenshotState { Pending, Saved, Failed };
  /// Saves the next frame as a PNG file (written whole beside it, then renamed into
  /// place; the folder is made if needed). Returns a ticket for `Screenshot`.
  std::uint64_t RequestScreenshot(std::filesystem::path path);
  /// Where a requested screenshot stands; `error` says why it failed.
  ScreenshotState Screenshot(std::uint64_t ticket, std::string* error = nullptr) const;

  /// The first active and enabled camera, or null.
  Camera* MainCamera() const { return _cameras.empty() ? nullptr : _cameras.front(); }
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void AddSprite(SpriteRenderer& sprite);
  void RemoveSprite(SpriteRenderer& sprite);
  /// A drawn sprite's sorting key changed: it moves to its place before the next frame.
  void Reorder(SpriteRenderer& sprite);
  std::size_t SpriteCount() const { return _spriteRenderers.size(); }

 private:
  struct ScreenshotRequest {
    std::uint64_t ticket;
    std::filesystem::path path;
  };
  struct ScreenshotResult {
    ScreenshotState state = ScreenshotState::Pending;
    std::string error;
  };

  void DrawWorld();
  void SaveScreenshots();

  Platform& _platform;
  SpriteLibrary _sprites;
  Painter _painter;
  std::vector<Camera*> _cameras;
  std::vector<SpriteRenderer*> _spriteRenderers;
  // The sprites in the order last drawn; stale once sprites came or went.
  std::vector<SpriteRenderer*> _drawOrder;
  bool _drawOrderStale = true;
  std::vector<SpriteRenderer*> _reorderQueue;
  std::uint64_t _nextSpriteSerial = 1;
  std::vector<ScreenshotRequest> _screenshotRequests;
  std::map<std::uint64_t, ScreenshotResult> _screenshotResults;
  std::uint64_t _nextTicket = 1;
};

}  // namespace engine
