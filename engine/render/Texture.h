#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class DrawDevice;

/// A picture uploaded to one draw device, which made it. Move-only; frees the picture
/// when destroyed, so it must not outlive its device.
class Texture {
 public:
  Texture() = default;
  ~Texture() { Free(); }
  Texture(Texture&& other) noexcept
      : _device(std::exchange(other._device, nullptr)), _handle(other._handle), _width(other._width), _height(other._height) {}
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// What the device knows the picture by.
  std::uintptr_t Handle() const { return _handle; }
  explicit operator bool() const { return _device != nullptr; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  std::size_t Bytes() const { return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4; }

 private:
  friend class DrawDevice;
  Texture(DrawDevice& device, std::uintptr_t handle, int width, int height)
      : _device(&device), _handle(handle), _width(width), _height(height) {}
  void Free();

  DrawDevice* _device = nullptr;
  std::uintptr_t _handle = 0;
  int _width = 0;
  int _height = 0;
};

}  // namespace engine
