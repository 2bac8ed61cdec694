/*
 * Turns the actor list into JSON text and back. Writing uses the ordered JSON type, since the
 * plain one would sort the members by name; reading finds members by name, so their order does not
 * matter there. Reading is all or nothing: the first bad entry sets `error` and no list is
 * returned.
 */
#include "framework/data/TavrinSavedActor.h"

#include <nlohmann/json.hpp>

#include "framework/data/TavrinIsoDateTime.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// With `nullable`, a missing or null member succeeds and leaves `text` untouched, so the caller
// must pass in the default it wants. A number or other non-text value fails either way.
bool ReadText(const nlohmann::json& actor, const char* member, bool nullable, std::string& text, std::string& error) {
  const auto found = actor.find(member);
  if (found != actor.end() && found->is_string()) {
    text = found->get<std::string>();
    return true;
  }
  if (nullable && (found == actor.end() || found->is_null())) return true;
  error = std::string("an actor's '") + member + "' is not a text";
  return false;
}

bool ReadDate(const nlohmann::json& actor, const char* member, std::chrono::system_clock::time_point& date,
              std::string& error) {
  const auto found = actor.find(member);
  const auto parsed = found != actor.end() && found->is_string()
                          ? TavrinIsoDateTime::FromText(found->get<std::string>())
                          : std::nullopt;
  if (!parsed) {
    error = std::string("an actor's '") + member + "' is not a date";
    return false;
  }
  date = *parsed;
  return true;
}

}  // namespace

std::string TavrinSavedActor::ListToJson(const std::vector<TavrinSavedActor>& actors) {
  ordered_json list = ordered_json::array();
  for (const auto& actor : actors) {
    list.push_back(ordered_json{{"ActorName", actor.ActorName},
                                {"Description", actor.Description},
                                {"AdditionalData", actor.AdditionalData},
                                {"CreatedOn", TavrinIsoDateTime::ToText(actor.CreatedOn)},
                                {"LastSavedOn", TavrinIsoDateTime::ToText(actor.LastSavedOn)}});
  }
  // The replace handler writes U+FFFD for bytes that are not valid UTF-8; the default handler
  // would throw instead.
  return list.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<std::vector<TavrinSavedActor>> TavrinSavedActor::ListFromJson(std::string_view json, std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value, which is tested next.
  const auto list = nlohmann::json::parse(json, nullptr, false);
  if (list.is_discarded() || !list.is_array()) {
    error = "it is not a JSON array";
    return std::nullopt;
  }
  std::vector<TavrinSavedActor> actors;
  for (const auto& entry : list) {
    if (!entry.is_object()) {
      error = "an actor is not a JSON object";
      return std::nullopt;
    }
    TavrinSavedActor& actor = actors.emplace_back();
    // The checks stop at the first failure, so `error` names that member. The new actor's empty
    // strings serve as the defaults for the two nullable texts.
    if (!ReadText(entry, "ActorName", false, actor.ActorName, error) ||
        !ReadText(entry, "Description", true, actor.Description, error) ||
        !ReadText(entry, "AdditionalData", true, actor.AdditionalData, error) ||
        !ReadDate(entry, "CreatedOn", actor.CreatedOn, error) || !ReadDate(entry, "LastSavedOn", actor.LastSavedOn, error)) {
      return std::nullopt;
    }
  }
  return actors;
}
