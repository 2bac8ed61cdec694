#pragma once

/// How a language adapts a localized label: its authored font size is multiplied by
/// `FontSizeMultipler` and `MarginY` is added to its authored vertical position.
struct LocalizedFontSetting {
  float FontSizeMultipler = 1.0f;
  float MarginY = 0.0f;
};
