#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

namespace engine::testing {

/// The folder of the text tests' own assets (fonts/).
inline std::filesystem::path TextTestData() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

/// The game's default font, and helpers to read a layout back as lines of text.
class TextTest : public ::testing::Test {
 protected:
  static constexpr int SIZE = 20;

  struct ContentResources : Resources {
    ContentResources() { SetRoots({TextTestData(), LUMENHOLD_CONTENT_DIR}); }
  };

  Font& DefaultFont() {
    Font* font = fonts.Find(FontLibrary::DEFAULT_FONT);
    EXPECT_NE(font, nullptr);
    return *font;
  }
  const std::vector<int>& Chain() { return DefaultFont().Chain(""); }

  /// How wide the text is on one line, as layouts measure it.
  float Width(std::string_view text, int size = SIZE) { return PreferredWidth(DefaultFont(), Chain(), PlainText(text), size); }

  TextLayout Wrap(std::string_view text, float width, int size = SIZE) {
    TextSettings settings;
    settings.fontSize = size;
    settings.width = width;
    settings.height = 1000.0f;
    return LayOutText(DefaultFont(), Chain(), PlainText(text), settings);
  }

  /// The text of each line, without the spaces that hang at its end.
  std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines(static_cast<std::size_t>(layout.lineCount));
    if (layout.runs.empty()) return lines;
    const float pitch = static_cast<float>(DefaultFont().Metrics(layout.fontSize).lineSkip);
    const float first = static_cast<float>(DefaultFont().Metrics(layout.fontSize).ascent);
    for (const TextRun& run : layout.runs) {
      const auto line = static_cast<std::size_t>(std::lround((run.baseline - first) / pitch));
      if (line < lines.size()) lines[line] += run.utf8;
    }
    for (std::string& line : lines) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
    }
    return lines;
  }

  ContentResources resources;
  FontLibrary fonts{resources};
};

}  // namespace engine::testing
