#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

/// Textures made for the draw target (rasterized pictures, rendered text), kept by key.
/// When they take more than the budget, the least recently used ones not drawn in the
/// current frame are dropped at the end of the frame; they are remade when needed again.
class TextureCache {
 public:
  static constexpr std::size_t DEFAULT_BUDGET_BYTES = std::size_t{256} << 20;

  explicit TextureCache(std::size_t budgetBytes = DEFAULT_BUDGET_BYTES) : _budgetBytes(budgetBytes) {}

  /// The texture under `key`, marked as used in this frame; null when there is none.
  /// The pointer is valid until the end of the frame.
  const Texture* Find(const std::string& key);
  /// Stores (or replaces) the texture under `key`, marked as used in this frame.
  const Texture* Insert(const std::string& key, Texture texture);
  /// Drops textures over the budget, then starts the next frame.
  void EndFrame();

  std::size_t Count() const { return _entries.size(); }
  std::size_t Bytes() const { return _bytes; }

 private:
  struct Entry {
    std::string key;
    Texture texture;
    std::uint64_t lastUsedFrame = 0;
  };
  using Order = std::list<Entry>;

  std::size_t _budgetBytes;
  std::size_t _bytes = 0;
  std::uint64_t _frame = 1;
  // Most recently used first.
  Order _order;
  std::unordered_map<std::string, Order::iterator> _entries;
};

}  // namespace engine
