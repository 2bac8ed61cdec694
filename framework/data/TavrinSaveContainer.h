#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/TavrinSaveContainerInfo.h"

/// A named store of keys and key-value items, kept as one JSON file by the save manager.
///
/// An automatically saved container applies every change to its committed members at
/// once. A manual one records changes as pending until `SaveChanges` commits them;
/// reads see the pending state. A pair of changes that cancel out (adding a key whose
/// removal is pending, and the reverse) leaves nothing pending only when it restores the
/// committed state; otherwise the change is recorded, so a commit always gives what the
/// reads showed before it.
///
/// Item values are JSON values, and reads ask for them by type as a loaded file gives
/// them back: a text is a `std::string`, true and false a `bool`, a whole number a
/// `std::int64_t`, a number with a fraction a `double`, and any value a `nlohmann::json`.
/// Asking for another type (`std::int32_t`, `float`, a record) gives the default.
class TavrinSaveContainer {
 public:
  using KeySet = std::set<std::string, std::less<>>;
  using ItemMap = std::map<std::string, nlohmann::json, std::less<>>;

  /// How deeply the values of a container file may nest; a deeper file is refused as
  /// broken, so that reading and writing it never runs out of stack.
  static constexpr int MAXIMUM_FILE_DEPTH = 64;

  explicit TavrinSaveContainer(TavrinSaveContainerInfo info) : _info(std::move(info)) {}

  const TavrinSaveContainerInfo& ContainerInfo() const { return _info; }
  /// Committed keys and items.
  const KeySet& SavedKeys() const { return _savedKeys; }
  const ItemMap& SavedItems() const { return _savedItems; }
  /// Pending changes of a manual container: keys added, keys removed, item keys removed,
  /// items set. Always empty in an automatically saved one.
  const KeySet& UnsavedKeys() const { return _unsavedKeys; }
  const KeySet& KeysToRemove() const { return _keysToRemove; }
  const KeySet& ItemsToRemove() const { return _itemsToRemove; }
  const ItemMap& UnsavedItems() const { return _unsavedItems; }

  void AddKey(std::string_view key);
  void RemoveKey(std::string_view key);
  bool ContainsKey(std::string_view key) const;

  void SetItem(std::string_view key, nlohmann::json value);
  void RemoveItem(std::string_view key);

  /// The item's value when there is one and it is a `T` (see above), else `defaultValue`.
  template <typename T>
  T TryGetItem(std::string_view key, T defaultValue) const {
    return ItemAs<T>(key).value_or(std::move(defaultValue));
  }
  /// The same lookup for a default that may be none.
  template <typename T>
  std::optional<T> TryGetItem(std::string_view key, std::optional<T> defaultValue) const {
    auto value = ItemAs<T>(key);
    return value ? std::move(value) : std::move(defaultValue);
  }

  /// Commits the pending changes of a manual container: keys added, then keys removed,
  /// items set, then items removed.
  void SaveChanges();
  /// Empties the committed and the pending members.
  void Clear();
  /// Discards the pending changes.
  void ClearUnsaved();

  /// The container file's compact JSON: "ContainerInfo", "SavedKeys", "UnsavedKeys",
  /// "KeysToRemove", "ItemsToRemove", "SavedItems", "UnsavedItems", in that order. With
  /// `synchronizeBeforeSerializing` the pending changes are committed first; otherwise
  /// they are written as they stand.
  std::string Serialize(bool synchronizeBeforeSerializing);
  /// Replaces the content with the committed keys and items of a container file; its
  /// "ContainerInfo" and pending members are ignored, and nothing is pending after it.
  /// False, with `error` saying why and the container unchanged, when the text is not
  /// such a file.
  bool Deserialize(std::string_view json, std::string& error);

 private:
  template <typename T>
  std::optional<T> ItemAs(std::string_view key) const {
    const nlohmann::json* value = FindItem(key);
    if (value == nullptr || value->is_null()) return std::nullopt;
    if constexpr (std::is_same_v<T, nlohmann::json>) {
      return *value;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (value->is_string()) return value->get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
      if (value->is_boolean()) return value->get<bool>();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      if (value->is_number_integer() &&
          (!value->is_number_unsigned() ||
           value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        return value->get<std::int64_t>();
      }
    } else if constexpr (std::is_same_v<T, double>) {
      if (value->is_number_float()) return value->get<double>();
    }
    return std::nullopt;
  }

  // The value reads see: a pending one, none when its removal is pending, else the
  // committed one.
  const nlohmann::json* FindItem(std::string_view key) const;

  TavrinSaveContainerInfo _info;
  KeySet _savedKeys;
  KeySet _unsavedKeys;
  KeySet _keysToRemove;
  KeySet _itemsToRemove;
  ItemMap _savedItems;
  ItemMap _unsavedItems;
};
