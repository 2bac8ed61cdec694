/*
 * Keeps textures in a list ordered by last use, with a map from key to list node, and a running
 * sum of their bytes. Finding or inserting a texture stamps it with the frame number and has it at
 * the front, while the end of a frame drops from the back. The generation rises with each removal,
 * which makes remembered positions expire.
 */
#include "engine/render/TextureCache.h"

namespace engine {

const Texture* TextureCache::MarkUsed(Order::iterator entry) {
  // Many sprites draw one texture: only its first use in a frame moves it.
  if (entry->lastUsedFrame != _frame) MoveToFront(entry);
  return &entry->texture;
}

void TextureCache::MoveToFront(Order::iterator entry) {
  // Splicing relinks the node without moving the texture, so map iterators, held entries and
  // returned pointers stay valid.
  _order.splice(_order.begin(), _order, entry);
  entry->lastUsedFrame = _frame;
}

const Texture* TextureCache::Find(const std::string& key) {
  const auto found = _entries.find(key);
  return found != _entries.end() ? MarkUsed(found->second) : nullptr;
}

const Texture* TextureCache::Hold(Order::iterator entry, Held& held) {
  held._entry = entry;
  held._generation = _generation;
  return MarkUsed(entry);
}

const Texture* TextureCache::Find(const std::string& key, Held& held) {
  const auto found = _entries.find(key);
  return found != _entries.end() ? Hold(found->second, held) : nullptr;
}

const Texture* TextureCache::Insert(const std::string& key, Texture texture) {
  const auto found = _entries.find(key);
  if (found != _entries.end()) {
    _bytes -= found->second->texture.Bytes();
    _order.erase(found->second);
    _entries.erase(found);
    ++_generation;
  }
  _bytes += texture.Bytes();
  _order.push_front({key, std::move(texture), _frame});
  _entries.emplace(key, _order.begin());
  return &_order.front().texture;
}

const Texture* TextureCache::Insert(const std::string& key, Texture texture, Held& held) {
  Insert(key, std::move(texture));
  return Hold(_order.begin(), held);
}

void TextureCache::EndFrame() {
  // The back has the oldest stamp: once it was used in this frame, so were all others, and the
  // loop stops even over budget.
  while (_bytes > _budgetBytes && !_order.empty() && _order.back().lastUsedFrame < _frame) {
    _bytes -= _order.back().texture.Bytes();
    _entries.erase(_order.back().key);
    _order.pop_back();
    ++_generation;
  }
  ++_frame;
}

}  // namespace engine
