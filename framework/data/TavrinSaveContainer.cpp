/*
 * Keeps committed keys and items apart from pending edits and overlays the two on lookup.
 * Automatic containers edit the committed collections directly, while manual ones gather additions
 * and removals that lookups consult first and SaveChanges folds in. A key never stands in both the
 * pending additions and the pending removals, which lookups and commits rely on. Serialize writes
 * both layers but Deserialize takes back the committed one, so pending edits outlive a file only
 * if SaveChanges ran before it was written.
 */
#include "framework/data/TavrinSaveContainer.h"

#include <stdexcept>

namespace {

using ordered_json = nlohmann::ordered_json;

// Heterogeneous erase of a set arrives only in C++23.
bool Erase(TavrinSaveContainer::KeySet& keys, std::string_view key) {
  // The collections compare with std::less<>, so the view is looked up without making a string.
  const auto found = keys.find(key);
  if (found == keys.end()) return false;
  keys.erase(found);
  return true;
}

void Erase(TavrinSaveContainer::ItemMap& items, std::string_view key) {
  const auto found = items.find(key);
  if (found != items.end()) items.erase(found);
}

ordered_json KeysJson(const TavrinSaveContainer::KeySet& keys) {
  // Started as an array, so an empty set is written as [] and not as null.
  ordered_json array = ordered_json::array();
  for (const auto& key : keys) array.push_back(key);
  return array;
}

ordered_json ItemsJson(const TavrinSaveContainer::ItemMap& items) {
  ordered_json object = ordered_json::object();
  for (const auto& [key, value] : items) object[key] = ordered_json(value);
  return object;
}

struct TooDeep : std::runtime_error {
  TooDeep()
      : std::runtime_error("it nests deeper than " + std::to_string(TavrinSaveContainer::MAXIMUM_FILE_DEPTH) +
                           " levels") {}
};

std::optional<nlohmann::json> Parse(std::string_view text, std::string& error) {
  // Returning false would merely drop the value and parse on, so the depth limit throws to stop at
  // once.
  const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > TavrinSaveContainer::MAXIMUM_FILE_DEPTH) throw TooDeep();
    return true;
  };
  try {
    return nlohmann::json::parse(text, limitDepth);
  } catch (const nlohmann::json::exception& exception) {
    error = exception.what();
  } catch (const TooDeep& exception) {
    error = exception.what();
  }
  return std::nullopt;
}

}  // namespace

void TavrinSaveContainer::AddKey(std::string_view key) {
  if (_info.IsAutomaticallySaved) {
    _savedKeys.emplace(key);
    return;
  }
  // Cancelling the pending removal of a committed key restores the committed state.
  if (Erase(_keysToRemove, key) && _savedKeys.contains(key)) return;
  // Removing an unknown key and then adding it ends here: the removal is gone and the addition is
  // pending. A key already committed may be recorded too, which SaveChanges tolerates.
  _unsavedKeys.emplace(key);
}

void TavrinSaveContainer::RemoveKey(std::string_view key) {
  if (_info.IsAutomaticallySaved) {
    Erase(_savedKeys, key);
    return;
  }
  // Cancelling the pending addition of a key that was never committed restores the
  // committed state.
  if (Erase(_unsavedKeys, key) && !_savedKeys.contains(key)) return;
  // The removal is recorded even for a key that was never added, and the commit then ignores it.
  _keysToRemove.emplace(key);
}

bool TavrinSaveContainer::ContainsKey(std::string_view key) const {
  if (_unsavedKeys.contains(key)) return true;
  if (_keysToRemove.contains(key)) return false;
  return _savedKeys.contains(key);
}

void TavrinSaveContainer::SetItem(std::string_view key, nlohmann::json value) {
  if (_info.IsAutomaticallySaved) {
    _savedItems.insert_or_assign(std::string(key), std::move(value));
    return;
  }
  // SaveChanges applies removals after values, so a removal left pending here would delete the
  // value just set.
  Erase(_itemsToRemove, key);
  _unsavedItems.insert_or_assign(std::string(key), std::move(value));
}

void TavrinSaveContainer::RemoveItem(std::string_view key) {
  if (_info.IsAutomaticallySaved) {
    Erase(_savedItems, key);
    return;
  }
  // FindItem looks at pending values first, so one left here would hide the removal.
  Erase(_unsavedItems, key);
  _itemsToRemove.emplace(key);
}

// The pointer leads into the container's own maps, so it must not be kept across a change to the
// container.
const nlohmann::json* TavrinSaveContainer::FindItem(std::string_view key) const {
  if (const auto pending = _unsavedItems.find(key); pending != _unsavedItems.end()) return &pending->second;
  if (_itemsToRemove.contains(key)) return nullptr;
  const auto saved = _savedItems.find(key);
  return saved != _savedItems.end() ? &saved->second : nullptr;
}

void TavrinSaveContainer::SaveChanges() {
  if (_info.IsAutomaticallySaved) return;
  // merge leaves keys that are already committed behind in _unsavedKeys; ClearUnsaved below drops
  // them.
  _savedKeys.merge(_unsavedKeys);
  for (const auto& key : _keysToRemove) Erase(_savedKeys, key);
  for (auto& [key, value] : _unsavedItems) _savedItems.insert_or_assign(key, std::move(value));
  for (const auto& key : _itemsToRemove) Erase(_savedItems, key);
  ClearUnsaved();
}

void TavrinSaveContainer::Clear() {
  _savedKeys.clear();
  _savedItems.clear();
  ClearUnsaved();
}

void TavrinSaveContainer::ClearUnsaved() {
  _unsavedKeys.clear();
  _keysToRemove.clear();
  _itemsToRemove.clear();
  _unsavedItems.clear();
}

std::string TavrinSaveContainer::Serialize(bool synchronizeBeforeSerializing) {
  if (synchronizeBeforeSerializing) SaveChanges();
  ordered_json file = ordered_json::object();
  file["ContainerInfo"] = ordered_json{{"ContainerId", _info.ContainerId},
                                       {"ContainerName", _info.ContainerName},
                                       {"IsGlobalContainer", _info.IsGlobalContainer},
                                       {"IsAutomaticallySaved", _info.IsAutomaticallySaved}};
  file["SavedKeys"] = KeysJson(_savedKeys);
  file["UnsavedKeys"] = KeysJson(_unsavedKeys);
  file["KeysToRemove"] = KeysJson(_keysToRemove);
  file["ItemsToRemove"] = KeysJson(_itemsToRemove);
  file["SavedItems"] = ItemsJson(_savedItems);
  file["UnsavedItems"] = ItemsJson(_unsavedItems);
  // Texts that are not UTF-8 are written with replacement characters rather than refused.
  return file.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool TavrinSaveContainer::Deserialize(std::string_view json, std::string& error) {
  auto file = Parse(json, error);
  if (!file) return false;
  if (!file->is_object()) {
    error = "it is not a JSON object";
    return false;
  }
  KeySet keys;
  // A missing or null member counts as empty, so {} is accepted and leaves an empty container.
  if (const auto found = file->find("SavedKeys"); found != file->end() && !found->is_null()) {
    if (!found->is_array()) {
      error = "'SavedKeys' is not an array";
      return false;
    }
    for (const auto& key : *found) {
      if (!key.is_string()) {
        error = "'SavedKeys' holds a value that is not a text";
        return false;
      }
      keys.insert(key.get<std::string>());
    }
  }
  ItemMap items;
  if (const auto found = file->find("SavedItems"); found != file->end() && !found->is_null()) {
    if (!found->is_object()) {
      error = "'SavedItems' is not an object";
      return false;
    }
    for (auto& item : found->items()) items.insert_or_assign(item.key(), std::move(item.value()));
  }
  // Nothing can be refused from here on, so the old content, pending edits included, may go.
  Clear();
  _savedKeys = std::move(keys);
  _savedItems = std::move(items);
  return true;
}
