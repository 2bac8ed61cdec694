/*
 * Hands a picture back to the device that made it, and moves that duty between objects; a null
 * device marks a texture that owns nothing.
 */
#include "engine/render/Texture.h"

#include "engine/render/DrawDevice.h"

namespace engine {

void Texture::Free() {
  if (_device != nullptr) _device->FreeTexture(_handle);
  _device = nullptr;
}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    Free();
    _device = std::exchange(other._device, nullptr);
    _handle = other._handle;
    _width = other._width;
    _height = other._height;
  }
  return *this;
}

}  // namespace engine
