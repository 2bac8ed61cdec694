#include "engine/render/TextureCache.h"

namespace engine {

const Texture* TextureCache::MarkUsed(Order::iterator entry) {
  _order.splice(_order.begin(), _order, entry);
  entry->lastUsedFrame = _frame;
  return &entry->texture;
}

const Texture* TextureCache::Find(const std::string& key) {
  const auto found = _entries.find(key);
  return found != _entries.end() ? MarkUsed(found->second) : nullptr;
}

const Texture* TextureCache::Hold(const Texture* texture, Held& held) {
  if (texture == nullptr) return nullptr;
  // What was just found or stored is the most recently used.
  held._entry = _order.begin();
  held._generation = _generation;
  return texture;
}

const Texture* TextureCache::Find(const std::string& key, Held& held) { return Hold(Find(key), held); }

const Texture* TextureCache::Use(const Held& held) {
  return held._generation == _generation ? MarkUsed(held._entry) : nullptr;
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
  return Hold(Insert(key, std::move(texture)), held);
}

void TextureCache::EndFrame() {
  while (_bytes > _budgetBytes && !_order.empty() && _order.back().lastUsedFrame < _frame) {
    _bytes -= _order.back().texture.Bytes();
    _entries.erase(_order.back().key);
    _order.pop_back();
    ++_generation;
  }
  ++_frame;
}

}  // namespace engine
