// The website button opens only web addresses, and only through the platform.
#include <gtest/gtest.h>

#include "engine/platform/HeadlessPlatform.h"
#include "framework/core/FrameworkFixture.h"
#include "game/screens/GameButtons.h"

namespace {

// The address rule is tested twice: as a plain function over a table of addresses, and through a
// click, where the headless platform records what it was asked to open. A refused address must
// leave that record empty and write a log line instead.
struct AddressCase {
  const char* address;
  bool openable;
};

class WebsiteAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(WebsiteAddressTest, OnlyHttpAndHttpsAddressesAreOpened) {
  EXPECT_EQ(Button_Credits_Website::IsOpenableAddress(GetParam().address), GetParam().openable) << GetParam().address;
}

// The scheme may be in capitals, but something has to follow it. A space or a line break later in
// the address refuses it, and so does a character before the scheme.
INSTANTIATE_TEST_SUITE_P(Addresses, WebsiteAddressTest,
                         testing::Values(AddressCase{"https://lumenhold.example/credits", true},
                                         AddressCase{"HTTP://lumenhold.example", true},
                                         AddressCase{"https://", false},
                                         AddressCase{"", false},
                                         AddressCase{"file:///etc/passwd", false},
                                         AddressCase{"javascript:alert(1)", false},
                                         AddressCase{"lumenhold.example", false},
                                         AddressCase{"https://a.example/ x", false},
                                         AddressCase{"https://a.example/\n--option", false},
                                         AddressCase{"-https://a.example", false}));

class WebsiteButtonTest : public FrameworkTest {
 protected:
  // The handler is called directly, so no pointer or layout is involved. The address must be set
  // before it.
  void Click(const std::string& address) {
    engine::GameObject& object = engine.CreateGameObject("Button_Credits_Website");
    auto& button = object.AddComponent<Button_Credits_Website>();
    button.TargetWebsite = address;
    button.OnPointerClick({});
  }
  const std::vector<std::string>& Opened() {
    // The cast to a reference throws if the engine runs on another platform, so a wrong setup
    // cannot pass as an empty record.
    return dynamic_cast<engine::HeadlessPlatform&>(engine.GetPlatform()).OpenedUrls();
  }
};

TEST_F(WebsiteButtonTest, AClickHandsTheAddressToThePlatform) {
  Click("https://lumenhold.example/credits");
  // Comparing the whole list also shows that one click opens the address once and unchanged.
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://lumenhold.example/credits"});
}

TEST_F(WebsiteButtonTest, AnythingElseIsRefusedWithOneLine) {
  Click("file:///home");
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(log.Contains("Button_Credits_Website: Click: 'file:///home' is no http or https address; it is not opened!"));
}

}  // namespace
