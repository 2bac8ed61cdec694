/*
 * Draws a frame as the world's sprites with the UI on top, then saves requested screenshots from
 * that same frame. Sprites and cameras are held as plain pointers, so each must be removed before
 * it is destroyed. The draw order is a second list that DrawWorld rebuilds or patches just before
 * walking it; adding, removing and reordering sprites only mark that work. Screenshot requests
 * wait for the next RenderFrame, and their outcomes stay in a map to be asked for by ticket.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Returns an empty string on success and the reason otherwise, which SaveScreenshots turns into
// the request's state.
std::string SavePng(DrawDevice* device, const std::filesystem::path& path) {
  if (device == nullptr) return "nothing was drawn";
  const FrameSize size = device->Size();
  // The pixel format must match the one the device's ReadPixels writes.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return SDL_GetError();
  if (std::string error = device->ReadPixels(*surface); !error.empty()) return error;
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return "cannot make the folder: " + error.message();
  std::filesystem::path temporary = path;
  // Appends to the file name itself, so "shot.png" is first written as "shot.png.part" in the same
  // folder, and nobody finds a half-written picture under the final name.
  temporary += ".part";
  if (IMG_SavePNG(surface.get(), temporary.string().c_str()) != 0) return IMG_GetError();
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return "cannot move the file into place";
  }
  return {};
}

}  // namespace

Renderer::Renderer(Platform& platform, Resources& resources) : _platform(platform), _sprites(resources) {}

// Textures belong to the draw target, which the platform owns and outlives us.
Renderer::~Renderer() = default;

FrameSize Renderer::OutputSize() const {
  DrawDevice* device = _platform.DrawTarget();
  return device != nullptr ? device->Size() : FrameSize{};
}

void Renderer::RenderFrame(UiSystem& ui) {
  // Several requests share one drawn frame, since drawing happens once and saving follows it.
  if (!_platform.IsHeadless() || !_screenshotRequests.empty()) DrawFrame(ui);
  SaveScreenshots();
}

void Renderer::DrawFrame(UiSystem& ui) {
  _painter.Begin(_platform.DrawTarget());
  DrawWorld();
  ui.Draw(_painter);
  _painter.End();
}

void Renderer::DrawWorld() {
  Camera* camera = MainCamera();
  // Without a camera the frame is still cleared, to opaque black, so the UI is not drawn over the
  // previous frame.
  _painter.Clear(camera != nullptr ? camera->BackgroundColor() : Color{0.0f, 0.0f, 0.0f, 1.0f});
  if (camera == nullptr) return;
  // The serial differs for each sprite, so no two compare equal and std::sort, which is not
  // stable, still gives the same order each time. A sprite in layer 0 with order 5 comes before
  // one in layer 1 with order 0.
  const auto drawnBefore = [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->_sortingLayer != b->_sortingLayer) return a->_sortingLayer < b->_sortingLayer;
    if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
    return a->_serial < b->_serial;
  };
  // Last frame's order is kept while the same sprites are drawn; a sprite whose sorting
  // key changed is moved to its new place, unless so many changed that sorting is less work.
  if (_drawOrderStale || _reorderQueue.size() > _drawOrder.size() / 8) {
    // With 80 sprites, up to 10 queued ones are moved singly and 11 cause a full sort; below 8
    // sprites the division gives 0, so a single one does.
    _drawOrder.assign(_spriteRenderers.begin(), _spriteRenderers.end());
    _drawOrderStale = false;
    std::sort(_drawOrder.begin(), _drawOrder.end(), drawnBefore);
  } else {
    for (SpriteRenderer* moved : _reorderQueue) {
      const auto at = std::find(_drawOrder.begin(), _drawOrder.end(), moved);
      if (at == _drawOrder.end()) continue;
      _drawOrder.erase(at);
      _drawOrder.insert(std::upper_bound(_drawOrder.begin(), _drawOrder.end(), moved, drawnBefore), moved);
    }
  }
  // The flags are cleared together with the queue; one left set would make Reorder ignore that
  // sprite from then on.
  for (SpriteRenderer* moved : _reorderQueue) moved->_reorderQueued = false;
  _reorderQueue.clear();
  // Sprites next to each other in the order mostly share a parent: its map to pixels
  // is made once for all of them.
  const Affine2 worldToPixels = camera->WorldToPixels();
  // Null stands for the world, and the map starts as worldToPixels to match, so leading root
  // sprites need no special case.
  const GameObject* parent = nullptr;
  Affine2 parentToPixels = worldToPixels;
  for (SpriteRenderer* sprite : _drawOrder) {
    const GameObject* spriteParent = sprite->GetGameObject().Parent();
    if (spriteParent != parent) {
      parent = spriteParent;
      parentToPixels = parent != nullptr ? worldToPixels * parent->GetTransform().LocalToWorld() : worldToPixels;
    }
    sprite->Draw(_painter, parentToPixels);
  }
}

std::uint64_t Renderer::RequestScreenshot(std::filesystem::path path) {
  const std::uint64_t ticket = _nextTicket++;
  _screenshotRequests.push_back({ticket, std::move(path)});
  // Creates the entry as Pending, so the ticket can be asked about before the frame is drawn.
  _screenshotResults[ticket] = {};
  return ticket;
}

Renderer::ScreenshotState Renderer::Screenshot(std::uint64_t ticket, std::string* error) const {
  const auto found = _screenshotResults.find(ticket);
  if (found == _screenshotResults.end()) {
    if (error != nullptr) *error = "no such screenshot";
    return ScreenshotState::Failed;
  }
  if (error != nullptr) *error = found->second.error;
  return found->second.state;
}

void Renderer::SaveScreenshots() {
  for (const ScreenshotRequest& request : _screenshotRequests) {
    ScreenshotResult& result = _screenshotResults[request.ticket];
    result.error = SavePng(_platform.DrawTarget(), request.path);
    result.state = result.error.empty() ? ScreenshotState::Saved : ScreenshotState::Failed;
    if (result.state == ScreenshotState::Failed) {
      log::Error("Screenshot '" + request.path.string() + "' not saved: " + result.error);
    } else {
      log::Info("Screenshot saved: " + request.path.string());
    }
  }
  _screenshotRequests.clear();
}

void Renderer::AddCamera(Camera& camera) {
  // Cameras keep the order they were added in, and the front one is the main camera. One that is
  // removed and added again goes to the back.
  if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void Renderer::RemoveCamera(Camera& camera) { std::erase(_cameras, &camera); }

void Renderer::AddSprite(SpriteRenderer& sprite) {
  // Zero means no serial yet. A serial is kept for the sprite's life, so one that is disabled and
  // enabled again returns to its old place among equal keys.
  if (sprite._serial == 0) sprite._serial = _nextSpriteSerial++;
  if (std::find(_spriteRenderers.begin(), _spriteRenderers.end(), &sprite) == _spriteRenderers.end()) {
    _spriteRenderers.push_back(&sprite);
    _drawOrderStale = true;
  }
}

void Renderer::RemoveSprite(SpriteRenderer& sprite) {
  // The draw order still holds the pointer here; the stale mark makes DrawWorld replace the list
  // before following it.
  if (std::erase(_spriteRenderers, &sprite) > 0) _drawOrderStale = true;
  if (sprite._reorderQueued) {
    std::erase(_reorderQueue, &sprite);
    sprite._reorderQueued = false;
  }
}

void Renderer::Reorder(SpriteRenderer& sprite) {
  // The flag keeps a sprite queued once however often its key changes in a frame, without
  // searching the queue.
  if (sprite._reorderQueued) return;
  sprite._reorderQueued = true;
  _reorderQueue.push_back(&sprite);
}

}  // namespace engine
