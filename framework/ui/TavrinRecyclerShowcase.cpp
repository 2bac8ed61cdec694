/*
 * Turns the recycler's events into log lines and works its pools by hand. `Awake` subscribes to
 * the recycler's events and keeps the connections in the component, since some handlers use its
 * members. `TakeObject` and `RecycleOldest` share the queue `_out`, newest at the back, and a
 * successful take or return lays out the row again from that queue.
 */
#include "framework/ui/TavrinRecyclerShowcase.h"

#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinRecycler.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinRecyclerShowcase>("TavrinRecyclerShowcase");

void Report(const char* event, std::string_view name) {
  TavrinLogger::LogInformation("TavrinRecyclerShowcase: {0}: {1}!", event, name);
}

template <typename... Args, typename Handler>
engine::ScopedConnection Watch(engine::Event<Args...>& event, Handler handler) {
  return engine::ScopedConnection(event, event.Subscribe(std::move(handler)));
}

}  // namespace

void TavrinRecyclerShowcase::DeclareFields(engine::FieldList<TavrinRecyclerShowcase>& fields) {
  fields.Add("Spacing", &TavrinRecyclerShowcase::Spacing)
      .Method("TakeObject", &TavrinRecyclerShowcase::TakeObject)
      .Method("RecycleOldest", &TavrinRecyclerShowcase::RecycleOldest);
}

void TavrinRecyclerShowcase::Awake() {
  _connections.push_back(Watch(TavrinRecycler::OnRecycleableObjectInstantiated, [this](TavrinRecycleableBehaviour& copy) {
    engine::GameObject& object = copy.GetGameObject();
    // Copies are made where their template stands.
    if (_made == 0) _origin = object.GetTransform().LocalPosition();
    // One counter serves the copies of every template: copies made as Gem, Gem and Star become
    // "Gem 1", "Gem 2" and "Star 3". Renaming comes before the report, so the log shows the
    // number.
    object.SetName(object.Name() + " " + std::to_string(++_made));
    Report("Instantiated", object.Name());
  }));
  _connections.push_back(Watch(TavrinRecycler::OnRecycleableObjectActivated, [](TavrinRecycleableBehaviour& object) {
    Report("Activated", object.GetGameObject().Name());
  }));
  _connections.push_back(Watch(TavrinRecycler::OnRecycleableObjectDeactivated, [](TavrinRecycleableBehaviour& object) {
    Report("Deactivated", object.GetGameObject().Name());
  }));
  _connections.push_back(Watch(TavrinRecycler::OnAssetPackLoaded, [](std::string_view name) { Report("AssetPackLoaded", name); }));
  _connections.push_back(Watch(TavrinRecycler::OnAllAssetsLoaded, [this] { Report("AllAssetsLoaded", GetGameObject().Name()); }));
}

void TavrinRecyclerShowcase::TakeObject() {
  auto* object = TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>();
  // Null means the class has no template; the recycler has already logged that.
  if (object == nullptr) return;
  _out.emplace_back(object);
  LineUp();
}

void TavrinRecyclerShowcase::RecycleOldest() {
  // Copies that returned by themselves (switched off) or were destroyed are no longer out.
  while (!_out.empty() && (!_out.front() || !_out.front()->GetGameObject().IsActiveSelf())) _out.pop_front();
  if (_out.empty()) return;
  // Popping destroys the queue's own reference, so a copy is taken first to reach the object
  // afterwards.
  const engine::Ref<TavrinRecycleableObject> oldest = _out.front();
  _out.pop_front();
  TavrinRecycler::RecycleObject(*oldest);
  LineUp();
}

void TavrinRecyclerShowcase::LineUp() {
  std::size_t slot = 0;
  for (const auto& object : _out) {
    // The slot advances only for objects that still exist, so a destroyed one leaves no gap. With
    // the default `Spacing` the third existing object stands 200 along x from the origin.
    if (object) object->GetGameObject().GetTransform().SetLocalPosition(_origin + Spacing * static_cast<float>(slot++));
  }
}
