#include "engine/render/Texture.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

Texture Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  Texture texture;
  if (renderer == nullptr || surface == nullptr) return texture;
  texture._texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture._texture == nullptr) {
    log::Error(std::string("Cannot upload a picture of ") + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
               ": " + SDL_GetError());
    return texture;
  }
  texture._width = surface->w;
  texture._height = surface->h;
  SDL_SetTextureBlendMode(texture._texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture._texture, SDL_ScaleModeLinear);
  return texture;
}

Texture::~Texture() {
  if (_texture != nullptr) SDL_DestroyTexture(_texture);
}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
    _texture = std::exchange(other._texture, nullptr);
    _width = other._width;
    _height = other._height;
  }
  return *this;
}

}  // namespace engine
