#pragma once

#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/TavrinRecycleableObject.h"

/// Shows the object pools at work, for watching them while building a scene and for
/// scripted checks. It writes every recycler event into the log at `Information`
/// ("TavrinRecyclerShowcase: Instantiated: Gem 2!", "Activated", "Deactivated",
/// "AssetPackLoaded", "AllAssetsLoaded"), numbers the copies of `TavrinRecycleableObject`
/// templates as they are made, and offers two click targets: "TakeObject" hands out a
/// copy and "RecycleOldest" takes back the one handed out longest ago. The copies that
/// are out stand in a row from where the first copy was made (its template's place),
/// `Spacing` apart, oldest first.
class TavrinRecyclerShowcase final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<TavrinRecyclerShowcase>& fields);

  engine::Vector3 Spacing{100.0f, 0.0f, 0.0f};

  void TakeObject();
  void RecycleOldest();

 protected:
  void Awake() override;

 private:
  void LineUp();

  std::deque<engine::Ref<TavrinRecycleableObject>> _out;
  int _made = 0;
  engine::Vector3 _origin;
  std::vector<engine::ScopedConnection> _connections;
};
