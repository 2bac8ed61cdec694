#pragma once

#include <cstddef>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// A picture uploaded to one renderer. Move-only; frees the texture when destroyed,
/// so it must not outlive the renderer it was made for.
class Texture {
 public:
  Texture() = default;
  /// Null texture, with a log line, when the upload fails. Linear filtering, blended.
  static Texture FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
  ~Texture();
  Texture(Texture&& other) noexcept
      : _texture(std::exchange(other._texture, nullptr)), _width(other._width), _height(other._height) {}
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* Get() const { return _texture; }
  explicit operator bool() const { return _texture != nullptr; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  std::size_t Bytes() const { return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4; }

 private:
  SDL_Texture* _texture = nullptr;
  int _width = 0;
  int _height = 0;
};

}  // namespace engine
