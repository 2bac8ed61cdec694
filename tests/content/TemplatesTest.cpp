// Every object template the story instantiates comes up whole in a running engine: its
// component types exist, its fields are known to them, and everything it draws (the
// sprites, the animator's controller and every frame of every state) loads, all without
// a single warning or error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/FrameworkFixture.h"
#include "tests/content/ContentProblems.h"

namespace content_tests {
namespace {

const std::filesystem::path TEMPLATES_DIR = std::filesystem::path(LUMENHOLD_CONTENT_DIR) / "templates";

std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TEMPLATES_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      names.push_back(std::filesystem::relative(entry.path(), TEMPLATES_DIR).replace_extension().generic_string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

class TemplatesTest : public FrameworkTest, public testing::WithParamInterface<std::string> {
 protected:
  TemplatesTest() {
    // What the fixture's own setting up said (the language set without a running game).
    log.Clear();
  }

  std::string Problems() const { return problems.Text(); }

  ContentProblems problems{log};
};

TEST_P(TemplatesTest, ComesUpWithEverythingItDrawsAndNoWarningOrError) {
  engine::GameObject* root = engine.Instantiate(GetParam());
  ASSERT_NE(root, nullptr) << Problems();
  RunFrames(3);

  ExpectEverythingItDrawsLoads(engine, *root);
  EXPECT_EQ(Problems(), "");
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Content, TemplatesTest, testing::ValuesIn(TemplateNames()), TestName);

}  // namespace
}  // namespace content_tests
