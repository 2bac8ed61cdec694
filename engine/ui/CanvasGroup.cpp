/*
 * Makes the group's alpha loadable from scenes and clamps values set from code, so 1.5 is stored
 * as 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

namespace {
const bool registered = RegisterComponent<CanvasGroup>("CanvasGroup");
}  // namespace

void CanvasGroup::DeclareFields(FieldList<CanvasGroup>& fields) { fields.Add("alpha", &CanvasGroup::_alpha); }

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace engine
