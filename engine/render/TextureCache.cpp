#include "engine/render/TextureCache.h"

namespace engine {

const Texture* TextureCache::Find(const std::string& key) {
  const auto found = _entries.find(key);
  if (found == _entries.end()) return nullptr;
  _order.splice(_order.begin(), _order, found->second);
  found->second->lastUsedFrame = _frame;
  return &found->second->texture;
}

const Texture* TextureCache::Insert(const std::string& key, Texture texture) {
  const auto found = _entries.find(key);
  if (found != _entries.end()) {
    _bytes -= found->second->texture.Bytes();
    _order.erase(found->second);
    _entries.erase(found);
  }
  _bytes += texture.Bytes();
  _order.push_front({key, std::move(texture), _frame});
  _entries.emplace(key, _order.begin());
  return &_order.front().texture;
}

void TextureCache::EndFrame() {
  while (_bytes > _budgetBytes && !_order.empty() && _order.back().lastUsedFrame < _frame) {
    _bytes -= _order.back().texture.Bytes();
    _entries.erase(_order.back().key);
    _order.pop_back();
  }
  ++_frame;
}

}  // namespace engine
