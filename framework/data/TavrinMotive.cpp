/*
 * Reads a table of motives from parsed JSON and picks entries from it at random. FromJson descends
 * from the table to its motives and their placed objects, with Member handling each named field
 * and one error text passed through all levels; the first failure stops the reading and drops the
 * whole table. Both pickers collect pointers into `Motives` and draw from one shared generator, so
 * a result is valid only while that vector is left unchanged.
 */
#include "framework/data/TavrinMotive.h"

#include <random>

#include <nlohmann/json.hpp>

namespace {

// Seeded once, at the first draw, and shared by all tables. No lock guards it, so draws have to
// come from one thread at a time.
std::mt19937& Random() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

template <typename T>
const T* PickUniformly(const std::vector<const T*>& choices) {
  // Must come before the distribution: its upper bound is inclusive, and `size() - 1` would wrap
  // around for an empty list.
  if (choices.empty()) return nullptr;
  std::uniform_int_distribution<std::size_t> index(0, choices.size() - 1);
  return choices[index(Random())];
}

// Reads an optional member; false, with `error` naming it, when it has another type.
template <typename Read>
bool Member(const nlohmann::json& object, const char* name, std::string& error, Read read) {
  const auto found = object.find(name);
  // A missing member counts as success and leaves the target at its default.
  if (found == object.end()) return true;
  if (read(*found)) return true;
  // A nested member may have named itself already.
  if (error.empty()) error = std::string("'") + name + "' has the wrong type";
  return false;
}

bool ReadObject(const nlohmann::json& json, TavrinMotiveItemObject& object, std::string& error) {
  if (!json.is_object()) {
    error = "an entry of 'MotiveItemList' is not an object";
    return false;
  }
  return Member(json, "Position", error,
                [&](const nlohmann::json& position) {
                  // Exactly three numbers are required, and all are checked before `object` is
                  // changed.
                  if (!position.is_array() || position.size() != 3) return false;
                  for (const auto& coordinate : position) {
                    if (!coordinate.is_number()) return false;
                  }
                  object.Position = {position[0].get<float>(), position[1].get<float>(), position[2].get<float>()};
                  return true;
                }) &&
         Member(json, "Data", error, [&](const nlohmann::json& data) {
           if (!data.is_string()) return false;
           object.Data = data.get<std::string>();
           return true;
         });
}

bool ReadItem(const nlohmann::json& json, TavrinMotiveItem& item, std::string& error) {
  if (!json.is_object()) {
    error = "an entry of 'Motives' is not an object";
    return false;
  }
  // Makes a reader bound to one float of `item`; the reference stays good because Member calls the
  // reader at once.
  const auto number = [](float& target) {
    return [&target](const nlohmann::json& value) {
      if (!value.is_number()) return false;
      target = value.get<float>();
      return true;
    };
  };
  return Member(json, "Identifier", error,
                [&](const nlohmann::json& identifier) {
                  if (!identifier.is_string()) return false;
                  item.Identifier = identifier.get<std::string>();
                  return true;
                }) &&
         Member(json, "MinimumWeight", error, number(item.MinimumWeight)) &&
         Member(json, "MaximumWeight", error, number(item.MaximumWeight)) &&
         Member(json, "MotiveItemList", error, [&](const nlohmann::json& list) {
           if (!list.is_array()) return false;
           for (const auto& entry : list) {
             // The entry is added first and filled in place, so a failure leaves it half read;
             // FromJson then discards the table around it.
             if (!ReadObject(entry, item.MotiveItemList.emplace_back(), error)) return false;
           }
           return true;
         });
}

}  // namespace

const TavrinMotiveItem* TavrinMotive::GetRandomMotive() const {
  std::vector<const TavrinMotiveItem*> choices;
  // The loop variable has to be a reference, or the stored address would be that of a copy.
  for (const auto& motive : Motives) choices.push_back(&motive);
  return PickUniformly(choices);
}

const TavrinMotiveItem* TavrinMotive::GetWeightedRandomMotive(float weight) const {
  std::vector<const TavrinMotiveItem*> choices;
  for (const auto& motive : Motives) {
    // Ranges may overlap or touch: with 0 to 0.5 and 0.5 to 1, a weight of 0.5 picks either with
    // equal chance, while 0.2 can pick only the first.
    if (motive.MinimumWeight <= weight && weight <= motive.MaximumWeight) choices.push_back(&motive);
  }
  return PickUniformly(choices);
}

// `error` should come in empty, because Member writes its message only over an empty text.
std::optional<TavrinMotive> TavrinMotive::FromJson(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "the motive table is not an object";
    return std::nullopt;
  }
  TavrinMotive motive;
  // An object without "Motives" is accepted and gives an empty table.
  const bool read = Member(json, "Motives", error, [&](const nlohmann::json& motives) {
    if (!motives.is_array()) return false;
    for (const auto& entry : motives) {
      if (!ReadItem(entry, motive.Motives.emplace_back(), error)) return false;
    }
    return true;
  });
  if (!read) return std::nullopt;
  return motive;
}
