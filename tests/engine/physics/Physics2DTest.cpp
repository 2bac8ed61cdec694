/*
 * Checks the 2D physics as a game sees it through components: trigger reports, raycasts, body
 * movement, gravity and collider bounds. The fixture builds named zones, solids and walkers, and
 * the recorders on zones and walkers write into one shared journal, so the order of the lines is
 * the order in which the objects were told. A trigger test moves or changes objects, runs a step
 * and compares what Take returns. Changes of position reach the physics world at the step, while
 * disabling or deactivating ends contacts at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

/// Writes "receiver enter other" / "receiver exit other" for every report it gets, and
/// runs an optional action inside the report.
class ReportRecorder final : public Behaviour {
 public:
  using Behaviour::Behaviour;
  // Points at the fixture's journal and must be set before the first report, as Record writes
  // through it.
  std::vector<std::string>* journal = nullptr;
  std::function<void(Collider2D& other, bool enter)> action;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override { Record(other, true); }
  void OnTriggerExit2D(Collider2D& other) override { Record(other, false); }

 private:
  void Record(Collider2D& other, bool enter) {
    journal->push_back(GetGameObject().Name() + (enter ? " enter " : " exit ") + other.GetGameObject().Name());
    // Runs after the line is written, so a handler's own effects, such as an exit it causes, come
    // later in the journal.
    if (action) action(other, enter);
  }
};

class Physics2DTest : public testing::EngineTest {
 protected:
  // Tearing the scene down ends contacts, and their reports still write to the journal.
  ~Physics2DTest() override { engine.Shutdown(); }

  // Makes a trigger with no rigidbody, which is therefore static. The position is the centre: the
  // default size reaches 50 units to each side.
  GameObject& Zone(const std::string& name, Vector2 position, Vector2 size = {100, 100}) {
    GameObject& zone = engine.CreateGameObject(name);
    zone.GetTransform().SetPosition({position.x, position.y, 0});
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
    Record(zone);
    return zone;
  }
  GameObject& Solid(const std::string& name, Vector2 position, Vector2 size = {20, 100}) {
    GameObject& solid = engine.CreateGameObject(name);
    solid.GetTransform().SetPosition({position.x, position.y, 0});
    solid.AddComponent<BoxCollider2D>().SetSize(size);
    return solid;
  }
  /// A character as the game makes one: a dynamic body without gravity, moved by its
  /// transform, with a circle collider.
  GameObject& Walker(const std::string& name, Vector2 position) {
    GameObject& walker = engine.CreateGameObject(name);
    walker.GetTransform().SetPosition({position.x, position.y, 0});
    auto& body = walker.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    walker.AddComponent<CircleCollider2D>().SetRadius(10);
    Record(walker);
    return walker;
  }
  ReportRecorder& Record(GameObject& object) {
    auto& recorder = object.AddComponent<ReportRecorder>();
    recorder.journal = &journal;
    return recorder;
  }
  void MoveTo(GameObject& object, Vector2 position) { object.GetTransform().SetPosition({position.x, position.y, 0}); }
  /// One fixed step (the headless frame is half of one).
  void Step() { RunFrames(2); }
  // Empties the journal while returning it, so each check sees just the reports since the last
  // Take.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  // Destroyed before the base fixture's members, which is why the destructor shuts the engine down
  // first.
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(Physics2DTest, EnterAndExitReachBothObjectsTriggerFirst) {
  Zone("Zone", {0, 0});
  GameObject& walker = Walker("Walker", {-300, 0});
  Step();
  EXPECT_EQ(Take(), Journal{});
  // The walker now covers x from -50 to -30, inside the zone's -50 to 50.
  MoveTo(walker, {-40, 0});
  EXPECT_EQ(Take(), Journal{}) << "nothing before the step";
  Step();
  EXPECT_EQ(Take(), (Journal{"Zone enter Walker", "Walker enter Zone"}));
  MoveTo(walker, {20, 10});
  Step();
  EXPECT_EQ(Take(), Journal{}) << "moving inside reports nothing";
  MoveTo(walker, {300, 0});
  Step();
  EXPECT_EQ(Take(), (Journal{"Zone exit Walker", "Walker exit Zone"}));
}

TEST_F(Physics2DTest, SolidsDoNotReportAndObjectsWithoutABodyAreStatic) {
  Solid("Wall", {0, 0});
  GameObject& walker = Walker("Walker", {0, 0});
  GameObject& staticMover = engine.CreateGameObject("StaticMover");
  staticMover.AddComponent<CircleCollider2D>().SetRadius(10);
  Record(staticMover);
  Zone("Zone", {500, 0});
  // The zone and this circle both lack a rigidbody, so they overlap without a report.
  MoveTo(staticMover, {500, 0});
  Step();
  EXPECT_EQ(Take(), Journal{}) << "a solid pair is no trigger report; two static bodies never touch";
  MoveTo(walker, {500, 0});
  Step();
  EXPECT_EQ(Take(), (Journal{"Zone enter Walker", "Walker enter Zone"}));
}

TEST_F(Physics2DTest, DisablingAColliderEndsItsContactsAtOnceAndEnablingBeginsThemAtTheNextStep) {
  GameObject& zone = Zone("Zone", {0, 0});
  Walker("Walker", {0, 0});
  Step();
  Take();
  // The exits come out of this call itself, before another step.
  zone.GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Take(), (Journal{"Zone exit Walker", "Walker exit Zone"}));
  Step();
  EXPECT_EQ(Take(), Journal{});
  zone.GetComponent<BoxCollider2D>()->SetEnabled(true);
  EXPECT_EQ(Take(), Journal{});
  Step();
  EXPECT_EQ(Take(), (Journal{"Zone enter Walker", "Walker enter Zone"}));
}

TEST_F(Physics2DTest, DeactivatingAnObjectEndsItsContactsAndOnlyActiveObjectsHear) {
  Zone("Zone", {0, 0});
  GameObject& walker = Walker("Walker", {0, 0});
  Step();
  Take();
  walker.SetActive(false);
  // The walker is inactive by the time the reports go out, so the zone alone hears the exit.
  EXPECT_EQ(Take(), Journal{"Zone exit Walker"});
  // Still within the zone, at x from 30 to 50, so the contact begins anew after the object is
  // active again.
  MoveTo(walker, {40, 0});
  walker.SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Journal{"Zone enter Walker", "Walker enter Zone"}));
}

TEST_F(Physics2DTest, ObjectDestroyedInsideAReportHearsNothingMore) {
  GameObject& zone = Zone("Zone", {0, 0});
  GameObject& walker = Walker("Walker", {-300, 0});
  zone.GetComponent<ReportRecorder>()->action = [this](Collider2D& other, bool enter) {
    // Destroy is deferred, so the walker still exists here, yet its own enter report is held back.
    // The test for enter keeps the later exit from destroying it again.
    if (enter) engine.Destroy(other.GetGameObject());
  };
  MoveTo(walker, {0, 0});
  Step();
  EXPECT_EQ(Take(), (Journal{"Zone enter Walker", "Zone exit Walker"}))
      << "the walker is gone by the end of the frame: it hears neither, the zone hears it leave";
}

TEST_F(Physics2DTest, ObjectDestroyedAtOnceInsideAReportIsSkipped) {
  GameObject& zone = Zone("Zone", {0, 0});
  GameObject& walker = Walker("Walker", {-300, 0});
  Walker("Other", {-300, 0});
  zone.GetComponent<ReportRecorder>()->action = [this](Collider2D& other, bool enter) {
    // The walker is gone while the reports of this step are still being given out; those for Other
    // must go on undisturbed.
    if (enter && other.GetGameObject().Name() == "Walker") engine.DestroyImmediate(other.GetGameObject());
  };
  MoveTo(walker, {0, 0});
  MoveTo(*engine.FindObject("Other"), {0, 0});
  Step();
  const Journal seen = Take();
  // Lines are counted rather than compared as a list, so the test holds whichever walker is
  // reported first.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Zone enter Walker"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Zone enter Other"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Other enter Zone"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Walker enter Zone"), 0);
  EXPECT_EQ(engine.FindObject("Walker"), nullptr);
}

TEST_F(Physics2DTest, HandlerThatDisablesAColliderGetsTheExitInTheSamePass) {
  GameObject& zone = Zone("Zone", {0, 0});
  GameObject& walker = Walker("Walker", {-300, 0});
  // The walker hears second, so both enters are out before the collider goes; the exits then
  // follow within the same step.
  walker.GetComponent<ReportRecorder>()->action = [](Collider2D& other, bool enter) {
    if (enter) static_cast<Behaviour&>(other).SetEnabled(false);
  };
  MoveTo(walker, {0, 0});
  Step();
  EXPECT_EQ(Take(), (Journal{"Zone enter Walker", "Walker enter Zone", "Zone exit Walker", "Walker exit Zone"}));
  EXPECT_FALSE(zone.GetComponent<BoxCollider2D>()->IsEnabled());
}

TEST_F(Physics2DTest, RaycastSeesTriggersAndSolidsNearestFirst) {
  Solid("Far", {300, 0});
  Zone("Middle", {200, 0}, {20, 100});
  Solid("Near", {100, 0});
  GameObject& hidden = Solid("OtherLayer", {150, 0});
  hidden.SetLayer(5);
  Solid("Behind", {-100, 0});
  std::array<RaycastHit2D, 3> hits{};
  // The mask clears bit 5 and so hides OtherLayer, and Behind lies the other way. Near is centred
  // on 100 and 20 wide, so its face is at 100 - 10 = 90.
  const std::size_t count = engine.Physics().Raycast({0, 0}, {1, 0}, 1000, hits, ALL_LAYERS & ~(1u << 5));
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(hits[0].gameObject->Name(), "Near");
  EXPECT_FALSE(hits[0].isTrigger);
  EXPECT_NEAR(hits[0].distance, 90.0f, 0.01f);
  EXPECT_NEAR(hits[0].point.x, 90.0f, 0.01f);
  EXPECT_EQ(hits[1].gameObject->Name(), "Middle");
  EXPECT_TRUE(hits[1].isTrigger);
  EXPECT_EQ(hits[1].collider, hits[1].gameObject->GetComponent<BoxCollider2D>());
  EXPECT_EQ(hits[2].gameObject->Name(), "Far");

  // With no mask given OtherLayer counts again, and with room for two hits the nearest two are
  // kept.
  std::array<RaycastHit2D, 2> two{};
  ASSERT_EQ(engine.Physics().Raycast({0, 0}, {1, 0}, 1000, two), 2u);
  EXPECT_EQ(two[0].gameObject->Name(), "Near");
  EXPECT_EQ(two[1].gameObject->Name(), "OtherLayer");
  EXPECT_EQ(engine.Physics().Raycast({0, 0}, {1, 0}, 80, hits), 0u) << "too short";
  EXPECT_EQ(engine.Physics().Raycast({0, 0}, {0, 0}, 80, hits), 0u) << "no direction";
  // The ray starts in the middle of Near and ends at 125, short of OtherLayer's face at 140.
  EXPECT_EQ(engine.Physics().Raycast({100, 0}, {1, 0}, 25, hits), 0u) << "a ray from inside a shape does not hit it";
}

TEST_F(Physics2DTest, ARayTooShortForTheWorldsPrecisionCrossesNothing) {
  Solid("Wall", {-100, 0});
  // Floats near 125 are about 0.0000076 apart, so adding 0.000001 gives the start point again and
  // the ray has no length.
  std::array<RaycastHit2D, 3> hits{};
  // Far from the origin a step of a slow stick is lost in the metres' precision.
  EXPECT_EQ(engine.Physics().Raycast({-125.25f, 0}, {1, 0}, 1e-6f, hits), 0u);
}

TEST_F(Physics2DTest, MovedStaticColliderIsFoundWhereItWentAfterTheStep) {
  GameObject& wall = Solid("Wall", {100, 0});
  std::array<RaycastHit2D, 1> hits{};
  MoveTo(wall, {-100, 0});
  Step();
  EXPECT_EQ(engine.Physics().Raycast({0, 0}, {1, 0}, 500, hits), 0u);
  ASSERT_EQ(engine.Physics().Raycast({0, 0}, {-1, 0}, 500, hits), 1u);
  EXPECT_NEAR(hits[0].distance, 90.0f, 0.01f);
}

TEST_F(Physics2DTest, DynamicBodyMovesItsTransformAndARestingOneStaysExactlyPut) {
  GameObject& ball = engine.CreateGameObject("Ball");
  ball.GetTransform().SetPosition({12.3f, -45.6f, 7});
  ball.AddComponent<Rigidbody2D>().SetGravityScale(0);
  ball.AddComponent<CircleCollider2D>();
  // An exact compare follows: 100 steps of a resting body must not write back a slightly changed
  // position.
  RunFrames(200);
  EXPECT_EQ(ball.GetTransform().Position(), Vector3(12.3f, -45.6f, 7)) << "no drift from unit conversions";
  ball.GetComponent<Rigidbody2D>()->SetVelocity({100, 0});
  RunFrames(100);  // one second
  EXPECT_NEAR(ball.GetTransform().Position().x, 112.3f, 0.5f);
  EXPECT_EQ(ball.GetTransform().Position().z, 7.0f);
  EXPECT_EQ(engine.Physics().BodyCount(), 1u);
}

TEST_F(Physics2DTest, GravityPullsOnlyBodiesWithAGravityScale) {
  // After one second of fall the distance is about 1000 / 2 = 500, so the -400 limit leaves room
  // for the stepping.
  engine.Physics().SetGravity({0, -1000});
  GameObject& falling = engine.CreateGameObject("Falling");
  falling.AddComponent<Rigidbody2D>();
  falling.AddComponent<CircleCollider2D>();
  GameObject& floating = engine.CreateGameObject("Floating");
  floating.GetTransform().SetPosition({500, 0, 0});
  floating.AddComponent<Rigidbody2D>().SetGravityScale(0);
  floating.AddComponent<CircleCollider2D>();
  RunFrames(100);
  EXPECT_LT(falling.GetTransform().Position().y, -400.0f);
  EXPECT_EQ(floating.GetTransform().Position().y, 0.0f);
}

TEST_F(Physics2DTest, BodiesGoWhenTheirLastColliderGoes) {
  GameObject& wall = Solid("Wall", {0, 0});
  auto& second = wall.AddComponent<CircleCollider2D>();
  // The two colliders share one body, as the count is per object.
  EXPECT_EQ(engine.Physics().BodyCount(), 1u);
  // A disabled collider counts as gone, but the circle still needs the body.
  wall.GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(engine.Physics().BodyCount(), 1u);
  engine.DestroyImmediate(second);
  EXPECT_EQ(engine.Physics().BodyCount(), 0u);
}

TEST_F(Physics2DTest, BoundsAndRadiusAreAsSetWhateverTheScale) {
  GameObject& object = engine.CreateGameObject("Thing");
  object.GetTransform().SetPosition({100, 50, 0});
  object.GetTransform().SetLocalScale({3, 3, 1});
  object.GetTransform().SetLocalEulerAngles({0, 0, 90});
  auto& box = object.AddComponent<BoxCollider2D>();
  box.SetSize({40, 20});
  box.SetOffset({10, 0});
  // Scale 3 is ignored. The quarter turn sends the offset (10, 0) to (0, 10), so the centre is
  // (100, 60), and swaps the half sizes (20, 10) to (10, 20).
  const Bounds2D bounds = box.WorldBounds();
  EXPECT_NEAR(bounds.center.x, 100, 1e-3);
  EXPECT_NEAR(bounds.center.y, 60, 1e-3) << "the offset turns with the object";
  EXPECT_NEAR(bounds.extents.x, 10, 1e-3);
  EXPECT_NEAR(bounds.extents.y, 20, 1e-3);
  auto& circle = object.AddComponent<CircleCollider2D>();
  circle.SetRadius(25);
  EXPECT_EQ(circle.Radius(), 25.0f);
  EXPECT_NEAR(circle.WorldBounds().extents.x, 25, 1e-3);
}

TEST_F(Physics2DTest, EnlargingATriggerTakesEffectInTheWorld) {
  GameObject& zone = Zone("Zone", {0, 0}, {20, 20});
  GameObject& walker = Walker("Walker", {-300, 0});
  // The zone ends at x = -10 and the walker at -30, so they do not touch.
  MoveTo(walker, {-40, 0});
  Step();
  EXPECT_EQ(Take(), Journal{});
  // Now the zone reaches to -50 and covers the walker, though neither has moved.
  zone.GetComponent<BoxCollider2D>()->SetSize({100, 100});
  Step();
  EXPECT_EQ(Take(), (Journal{"Zone enter Walker", "Walker enter Zone"}));
}

}  // namespace
}  // namespace engine
