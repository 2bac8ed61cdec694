/*
 * Drives a graphic's alpha along a cosine: `Update` adds the scaled frame time to `_elapsed`,
 * wraps it by the period and maps the wave onto the configured range.
 */
#include "game/screens/AlphaPulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace {

const bool registered = engine::RegisterComponent<AlphaPulse>("AlphaPulse");

}  // namespace

void AlphaPulse::DeclareFields(engine::FieldList<AlphaPulse>& fields) {
  fields.Add("Minimum", &AlphaPulse::Minimum)
      .Add("Maximum", &AlphaPulse::Maximum)
      .Add("PeriodSeconds", &AlphaPulse::PeriodSeconds);
}

void AlphaPulse::Update() {
  auto* graphic = GetComponent<engine::Graphic>();
  // A period of zero would make the remainder and the division below meaningless, so the alpha is
  // left alone.
  if (graphic == nullptr || PeriodSeconds <= 0.0f) return;
  _elapsed = std::fmod(_elapsed + GetEngine().GetTime().DeltaTime(), PeriodSeconds);
  // Starts at the maximum: a cosine from 1 down to -1 and back.
  const double wave = 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * _elapsed / PeriodSeconds);
  // With the defaults, 1 s gives a wave of 0.5 and alpha 0.85; 2 s gives 0 and 0.7.
  graphic->SetAlpha(static_cast<float>(Minimum + (Maximum - Minimum) * wave));
}
