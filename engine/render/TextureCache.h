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
  struct Entry;
  using Order = std::list<Entry>;

 public:
  static constexpr std::size_t DEFAULT_BUDGET_BYTES = std::size_t{256} << 20;

  /// Where a texture is kept, remembered by one drawer so that it can draw the texture
  /// frame after frame without building and looking up its key.
  class Held {
    friend class TextureCache;
    Order::iterator _entry;
    std::uint64_t _generation = 0;
  };

  explicit TextureCache(std::size_t budgetBytes = DEFAULT_BUDGET_BYTES) : _budgetBytes(budgetBytes) {}

  /// The texture under `key`, marked as used in this frame; null when there is none.
  /// The pointer is valid until the end of the frame.
  const Texture* Find(const std::string& key);
  /// The same, remembering where the texture is in `held`.
  const Texture* Find(const std::string& key, Held& held);
  /// Stores (or replaces) the texture under `key`, marked as used in this frame.
  const Texture* Insert(const std::string& key, Texture texture);
  const Texture* Insert(const std::string& key, Texture texture, Held& held);
  /// `held`'s texture, marked as used in this frame; null once the cache has dropped
  /// or replaced any texture since (the texture may be gone: find it by its key).
  /// Inline: every sprite drawn again calls it.
  const Texture* Use(const Held& held) {
    if (held._generation != _generation) return nullptr;
    if (held._entry->lastUsedFrame != _frame) MoveToFront(held._entry);
    return &held._entry->texture;
  }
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

  const Texture* MarkUsed(Order::iterator entry);
  void MoveToFront(Order::iterator entry);
  const Texture* Hold(Order::iterator entry, Held& held);

  std::size_t _budgetBytes;
  // Counts the textures dropped or replaced: held entries of an older generation may
  // be gone.
  std::uint64_t _generation = 1;
  std::size_t _bytes = 0;
  std::uint64_t _frame = 1;
  // Most recently used first.
  Order _order;
  std::unordered_map<std::string, Order::iterator> _entries;
};

}  // namespace engine
