/*
 * Checks the order in which behaviours receive their lifecycle steps. Recorder writes each step
 * into a shared journal, and Take hands over what has gathered since the last call, so each
 * assertion covers just the actions before it. Tests create, enable, disable or destroy objects,
 * run frames and compare the journal with the full expected list. Because whole lists are
 * compared, an extra step fails a test just as a missing one does. Hooks on Recorder let a test
 * act from inside a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Shared by all behaviours here, including those that a loaded scene creates and a test never sets
// up itself.
std::vector<std::string> journal;

/// Writes every step it receives into the journal as "Name.Step".
class Recorder : public Behaviour {
 public:
  using Behaviour::Behaviour;
  // Each hook runs after its step has been noted, so whatever the hook causes appears later in the
  // journal.
  std::function<void(Recorder&)> onAwake, onStart, onUpdate;

 protected:
  void Note(const char* step) { journal.push_back(GetGameObject().Name() + "." + step); }
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

class LifecycleTest : public EngineTest {
 protected:
  // Every 10 ms frame holds exactly one fixed step.
  LifecycleTest() {
    // The journal outlives the fixture, so entries from an earlier test must go before this one
    // begins.
    journal.clear();
    engine.GetTime().SetFixedStepSeconds(0.01);
  }
  // Reads and empties the journal in one step, so no entry is compared twice.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, FollowsTheDocumentedOrderOverAnObjectsLife) {
  GameObject& parent = engine.CreateGameObject("P");
  parent.AddComponent<Recorder>();
  GameObject& child = engine.CreateGameObject("C", &parent);
  child.AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Steps{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

  // Each step runs over all objects before the next step begins, parent before child. Start comes
  // once, ahead of the first FixedUpdate.
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"P.Start", "C.Start", "P.FixedUpdate", "C.FixedUpdate", "P.Update", "C.Update",
                           "P.LateUpdate", "C.LateUpdate"}));

  parent.SetActive(false);
  EXPECT_EQ(Take(), (Steps{"P.OnDisable", "C.OnDisable"}));
  RunFrames(1);
  EXPECT_TRUE(Take().empty());
  // Activating again brings OnEnable but neither Awake nor a second Start.
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"P.OnEnable", "C.OnEnable"}));

  engine.Destroy(parent);
  EXPECT_TRUE(Take().empty()) << "Destroy waits for the end of the frame";
  // The doomed objects still get this whole frame. Then both are disabled before either is
  // destroyed.
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"P.FixedUpdate", "C.FixedUpdate", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate",
                           "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakesOnlyWhenActivated) {
  GameObject& object = engine.CreateGameObject("I");
  object.SetActive(false);
  // Adding a component to an inactive object creates it without Awake, which waits for the
  // activation.
  auto& recorder = object.AddComponent<Recorder>();
  RunFrames(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(recorder.IsAwake());

  object.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"I.Awake", "I.OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"I.Start", "I.FixedUpdate", "I.Update", "I.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
  GameObject& object = engine.CreateGameObject("D");
  auto& recorder = object.AddComponent<Recorder>();
  // Throws away Awake and OnEnable, which came with adding the component.
  Take();
  recorder.SetEnabled(false);
  EXPECT_EQ(Take(), (Steps{"D.OnDisable"}));
  RunFrames(1);
  EXPECT_TRUE(Take().empty()) << "a behaviour disabled before its first frame does not start";
  recorder.SetEnabled(true);
  // Start was only put off: it comes in the first frame in which the behaviour is enabled.
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"D.OnEnable", "D.Start", "D.FixedUpdate", "D.Update", "D.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsInTheNextFrame) {
  GameObject& spawner = engine.CreateGameObject("S");
  auto& recorder = spawner.AddComponent<Recorder>();
  recorder.onUpdate = [this](Recorder& self) {
    // N awakes and is enabled at once, in the middle of S.Update, but gets neither Update nor
    // LateUpdate in this frame. Its Start opens the next one.
    if (engine.GetTime().FrameCount() == 1) engine.CreateGameObject("N").AddComponent<Recorder>();
    self.onUpdate = nullptr;
  };
  Take();
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"S.Start", "S.FixedUpdate", "S.Update", "N.Awake", "N.OnEnable", "S.LateUpdate"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"N.Start", "S.FixedUpdate", "N.FixedUpdate", "S.Update", "N.Update", "S.LateUpdate",
                           "N.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatedAndDestroyedInsideAStepGetNoFurtherSteps) {
  GameObject& first = engine.CreateGameObject("A");
  first.AddComponent<Recorder>();
  GameObject& second = engine.CreateGameObject("B");
  second.AddComponent<Recorder>();
  GameObject& third = engine.CreateGameObject("C");
  third.AddComponent<Recorder>();
  RunFrames(1);
  Take();

  // The hook runs in A's Update, when B and C have had their FixedUpdate but not yet their Update.
  // Both are later in the same walk and must be skipped, one switched off and the other already
  // gone.
  first.GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
    second.SetActive(false);
    engine.DestroyImmediate(third);
  };
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate", "A.Update", "B.OnDisable",
                           "C.OnDisable", "C.OnDestroy", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsOfALoadedSceneAwakeAfterEveryObjectExists) {
  ASSERT_NE(engine.Scenes().LoadScene("Lifecycle/TwoRecorders"), nullptr);
  EXPECT_EQ(Take(), (Steps{"First.Awake", "First.OnEnable", "Second.Awake", "Second.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeMayDestroyItsOwnObjectAtOnce) {
  GameObject& parent = engine.CreateGameObject("P");
  // Inactive while it is being built, so the later activation walks over both recorders and the
  // child in one go.
  parent.SetActive(false);
  auto& first = parent.AddComponent<Recorder>();
  first.onAwake = [this](Recorder& self) { engine.DestroyImmediate(self.GetGameObject()); };
  parent.AddComponent<Recorder>();
  engine.CreateGameObject("C", &parent).AddComponent<Recorder>();
  // A Ref turns false once its object is destroyed, so it can still be tested when the parent
  // reference no longer may be used.
  Ref<GameObject> watched = &parent;
  parent.SetActive(true);
  EXPECT_FALSE(watched);
  // There is no OnDisable because the first recorder was never enabled. The second recorder and
  // the child never awoke, so they write nothing.
  EXPECT_EQ(Take(), (Steps{"P.Awake", "P.OnDestroy"})) << "the rest of the walk stops with the object";
  RunFrames(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveBehaviours) {
  engine.CreateGameObject("Q").AddComponent<Recorder>();
  GameObject& inactive = engine.CreateGameObject("X");
  inactive.SetActive(false);
  inactive.AddComponent<Recorder>();
  Take();
  // Injected events wait for the next frame and are handled at its beginning, so Pause and Resume
  // come even before Start.
  engine.GetPlatform().Inject(ApplicationPaused{true});
  engine.GetPlatform().Inject(ApplicationPaused{false});
  RunFrames(1);
  // Shutdown sends Quit first, then disables and destroys what is still alive.
  engine.Shutdown();
  EXPECT_EQ(Take(), (Steps{"Q.Pause", "Q.Resume", "Q.Start", "Q.FixedUpdate", "Q.Update", "Q.LateUpdate", "Q.Quit",
                           "Q.OnDisable",
                           "Q.OnDestroy"}))
      << "the inactive object never awoke, so it is not told it is destroyed";
}

/// Overrides only `Update`; the other frame steps stay the base's.
class UpdateOnly : public Behaviour {
 public:
  using Behaviour::Behaviour;

 protected:
  void Update() override { journal.push_back(GetGameObject().Name() + ".Update"); }
};

/// Overrides only `LateUpdate`.
class LateUpdateOnly : public Behaviour {
 public:
  using Behaviour::Behaviour;

 protected:
  void LateUpdate() override { journal.push_back(GetGameObject().Name() + ".LateUpdate"); }
};

TEST_F(LifecycleTest, BehaviourThatSkipsStepsKeepsItsOrderInTheStepsItUses) {
  auto& a = engine.CreateGameObject("A").AddComponent<Recorder>();
  auto& b = engine.CreateGameObject("B").AddComponent<UpdateOnly>();
  engine.CreateGameObject("C").AddComponent<LateUpdateOnly>();
  auto& d = engine.CreateGameObject("D").AddComponent<UpdateOnly>();
  // The Awake and OnEnable entries come from A alone; the other two types write only the step they
  // override.
  Take();
  RunFrames(2);
  EXPECT_EQ(Take(), (Steps{"A.Start", "A.FixedUpdate", "A.Update", "B.Update", "D.Update", "A.LateUpdate", "C.LateUpdate",
                           "A.FixedUpdate", "A.Update", "B.Update", "D.Update", "A.LateUpdate", "C.LateUpdate"}))
      << "each step's list keeps the order in which the behaviours became enabled";

  // Re-enabled behaviours join the end of the steps they use, and only those.
  a.SetEnabled(false);
  // Leaving and joining again puts A behind D in Update and behind C in LateUpdate. B follows the
  // same way, so Update runs D, A, B.
  a.SetEnabled(true);
  b.SetEnabled(false);
  b.SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"A.OnDisable", "A.OnEnable", "A.FixedUpdate", "D.Update", "A.Update", "B.Update", "C.LateUpdate",
                           "A.LateUpdate"}));

  // Neither D nor B writes anything on being disabled or destroyed; they are just absent from the
  // next Update.
  d.SetEnabled(false);
  engine.DestroyImmediate(b.GetGameObject());
  RunFrames(1);
  EXPECT_EQ(Take(), (Steps{"A.FixedUpdate", "A.Update", "C.LateUpdate", "A.LateUpdate"}));
}

}  // namespace
}  // namespace engine

namespace {
// Runs during static initialisation, so the name is known before any test loads a scene. It has to
// be in this source file, since Recorder lives in an unnamed namespace.
const bool registered = engine::RegisterComponent<engine::Recorder>("LifecycleRecorder");
}
