/*
 * Clones the template's whole scene object and returns the component of the clone that corresponds
 * to this one. An object may carry several components of one class, so the match goes by position
 * among those of exactly that class.
 */
#include "framework/ui/TavrinRecycleableObject.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/TavrinLogger.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinRecycleableObject>("TavrinRecycleableObject");

// The components of exactly the class of `component` on `object`, in order.
std::vector<TavrinRecycleableBehaviour*> SameClassOn(const engine::GameObject& object, const TavrinRecycleableBehaviour& component) {
  std::vector<TavrinRecycleableBehaviour*> found;
  for (TavrinRecycleableBehaviour* candidate : object.GetComponents<TavrinRecycleableBehaviour>()) {
    // `typeid` on the dereferenced pointer yields the dynamic class, so components of derived
    // classes are left out.
    if (typeid(*candidate) == typeid(component)) found.push_back(candidate);
  }
  return found;
}

}  // namespace

void TavrinRecycleableObject::DeclareFields(engine::FieldList<TavrinRecycleableObject>& fields) {
  DeclareRecycleFields(fields);
}

TavrinRecycleableBehaviour* TavrinRecycleableObject::Instantiate() {
  engine::GameObject& original = GetGameObject();
  const std::vector<TavrinRecycleableBehaviour*> originals = SameClassOn(original, *this);
  // If this is the second of three such components, the rank is 1 and `copies[1]` is returned.
  const auto rank = static_cast<std::size_t>(std::find(originals.begin(), originals.end(), this) - originals.begin());
  engine::GameObject* copy = GetEngine().Instantiate(original, original.Parent());
  const std::vector<TavrinRecycleableBehaviour*> copies =
      copy != nullptr ? SameClassOn(*copy, *this) : std::vector<TavrinRecycleableBehaviour*>();
  // This covers a null copy too: `copies` is then empty, so even rank 0 fails.
  if (rank >= copies.size()) {
    TavrinLogger::LogError("TavrinRecycleableObject: Instantiate: '{0}' could not be copied!", original.Name());
    if (copy != nullptr) GetEngine().DestroyImmediate(*copy);
    return nullptr;
  }
  return copies[rank];
}

void TavrinRecycleableObject::OnInitialized() {
  // Marked first, so code that runs on activation already finds the object handed out.
  TavrinRecycleableBehaviour::OnInitialized();
  GetGameObject().SetActive(true);
}
