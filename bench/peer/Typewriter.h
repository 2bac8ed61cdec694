#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace peer {

/// Shows one more letter of its object's label each frame and starts over, from no
/// letter at all, once the whole page is shown.
class Typewriter final : public engine::Behaviour {
 public:
  using Behaviour::Behaviour;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Text> _text;
  int _visible = 0;
};

}  // namespace peer
