/*
 * Drives TavrinRecycler through its static calls and checks, frame by frame, the events it raises.
 * The fixture subscribes first; a test then builds a recycler with MakeRecycler, runs frames so
 * that loading can make its copies, and compares the collected notes with the expected list.
 * Requests and returns go through GetRecycleableObject and RecycleObject, which act on the
 * recycler in charge, so a test need not hold the recycler to use it. Several tests clear the
 * notes once loading is done, to look at the later events alone.
 */
#include "framework/ui/TavrinRecycler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "framework/ui/TavrinRecycleableObject.h"

namespace {

// Poolable classes of their own, derived from another poolable class.
class Ember final : public TavrinRecycleableObject {
 public:
  using TavrinRecycleableObject::TavrinRecycleableObject;
  // Adds no fields of its own: the list goes straight to the shared recycling fields.
  static void DeclareFields(engine::FieldList<Ember>& fields) { DeclareRecycleFields(fields); }
};
class Cinder final : public TavrinRecycleableObject {
 public:
  using TavrinRecycleableObject::TavrinRecycleableObject;
  static void DeclareFields(engine::FieldList<Cinder>& fields) { DeclareRecycleFields(fields); }
};
// Runs before main, so both classes are registered by the time a test adds them as components. The
// && stops at a failure: Cinder is registered after Ember has returned true.
const bool registered = engine::RegisterComponent<Ember>("Ember") && engine::RegisterComponent<Cinder>("Cinder");

enum class Kind { Plain, Ember, Cinder };

// Describes one template for MakeRecycler. The name is given to the template object and comes back
// in the notes through its copies. With the defaults, {"Spark", 3} is a plain poolable with three
// copies that does not return when switched off.
struct Template {
  const char* name;
  int countToInitialize;
  bool recycleWhenDisabled = false;
  Kind kind = Kind::Plain;
};

// A recycler built as a scene file would build it: templates kept inactive under a
// holder, an initialization list referring to them (null for an empty entry). Every
// recycler event is written into `events` with the frame it came in.
class TavrinRecyclerTest : public UITest {
 protected:
  // The handlers are in place before any recycler exists, so events raised while one is being
  // switched on are noted too.
  TavrinRecyclerTest() {
    Watch(TavrinRecycler::OnAssetPackLoaded, [this](std::string_view name) { Note("Pack:" + std::string(name)); });
    Watch(TavrinRecycler::OnAllAssetsLoaded, [this] { Note("All"); });
    Watch(TavrinRecycler::OnRecycleableObjectInstantiated, [this](TavrinRecycleableBehaviour& object) {
      Note("Made:" + object.GetGameObject().Name());
    });
    Watch(TavrinRecycler::OnRecycleableObjectActivated, [this](TavrinRecycleableBehaviour& object) {
      Note("Out:" + object.GetGameObject().Name());
    });
    Watch(TavrinRecycler::OnRecycleableObjectDeactivated, [this](TavrinRecycleableBehaviour& object) {
      Note("Back:" + object.GetGameObject().Name());
    });
  }

  // The holder stays inactive while the flag and the list are filled in, so the recycler starts at
  // SetActive(true) with both complete. Switching on earlier would let it start on an unfinished
  // list.
  engine::Ref<TavrinRecycler> MakeRecycler(const std::vector<const Template*>& templates, bool initializeOnAwake = false) {
    engine::GameObject& object = engine.CreateGameObject("Recycler");
    object.SetActive(false);
    auto& recycler = object.AddComponent<TavrinRecycler>();
    recycler.InitializeOnAwake = initializeOnAwake;
    for (const Template* spec : templates) {
      if (spec == nullptr) {
        recycler.InitializationList.emplace_back();
        continue;
      }
      engine::GameObject& original = engine.CreateGameObject(spec->name, &object);
      // Switched off by itself, not just through its parent, so the template stays inactive when
      // the holder is switched on below.
      original.SetActive(false);
      // The base class has to be the last branch: it gives the inner conditional the base type, to
      // which the Ember and Cinder references then convert.
      TavrinRecycleableObject& poolable = spec->kind == Kind::Ember    ? original.AddComponent<Ember>()
                                          : spec->kind == Kind::Cinder ? original.AddComponent<Cinder>()
                                                                       : original.AddComponent<TavrinRecycleableObject>();
      poolable.CountToInitialize = spec->countToInitialize;
      poolable.RecycleWhenDisabled = spec->recycleWhenDisabled;
      recycler.InitializationList.emplace_back(&poolable);
    }
    // Taken before switching on, because a second recycler destroys itself at that moment. The Ref
    // then tests false, while the plain reference would point at a destroyed component.
    engine::Ref<TavrinRecycler> made(&recycler);
    object.SetActive(true);
    return made;
  }

  template <typename Event, typename Handler>
  void Watch(Event& event, Handler handler) {
    // The recycler's events are static and outlive the fixture. The scoped connection ends the
    // subscription with the test, so no handler is called with a `this` that is gone.
    connections.emplace_back(event, event.Subscribe(handler));
  }
  // "FRAME EVENT:OBJECT"
  void Note(const std::string& what) { notes.push_back(std::to_string(Frame()) + " " + what); }

  std::vector<std::string> notes;
  // Declared after `notes` and therefore destroyed before it: the handlers are disconnected while
  // the list they write to still exists.
  std::vector<engine::ScopedConnection> connections;
};

using Notes = std::vector<std::string>;

TEST_F(TavrinRecyclerTest, AListOfEmptyEntriesEndsAfterOneEndOfFrameWithNoPack) {
  MakeRecycler({nullptr, nullptr});
  // Loading is started by hand here, since MakeRecycler leaves InitializeOnAwake off. Nothing may
  // be raised inside the call itself; the closing event waits for the end of frame 1.
  TavrinRecycler::LoadAssets();
  EXPECT_TRUE(notes.empty());
  RunFrames(3);
  EXPECT_EQ(notes, Notes{"1 All"});
}

// Spark's three copies take frames 1 to 3 and its pack ends in frame 4. The empty entry and Smoke,
// with a count of 0, cost no frame, so Smoke's pack and Ash's first copy fall into frame 4 as
// well. Ash's pack then ends in frame 5, together with the whole load.
TEST_F(TavrinRecyclerTest, CopiesAreMadeOnePerFrameAndEachTemplateEndsWithItsPack) {
  const Template spark{"Spark", 3};
  const Template smoke{"Smoke", 0, false, Kind::Ember};
  const Template ash{"Ash", 1, false, Kind::Cinder};
  MakeRecycler({&spark, nullptr, &smoke, &ash}, true);
  RunFrames(6);
  EXPECT_EQ(notes, (Notes{"1 Made:Spark", "2 Made:Spark", "3 Made:Spark", "4 Pack:Spark", "4 Pack:Smoke", "4 Made:Ash",
                          "5 Pack:Ash", "5 All"}));
}

// Both templates are of the plain class, and a class has one pool. Spark comes first and keeps it;
// Flash gets neither a copy nor a pack event, and the load ends in frame 2 as if Spark were alone.
TEST_F(TavrinRecyclerTest, ASecondTemplateOfAClassIsSkippedWithAWarning) {
  const Template spark{"Spark", 1};
  const Template flash{"Flash", 1};
  MakeRecycler({&spark, &flash}, true);
  RunFrames(4);
  EXPECT_EQ(notes, (Notes{"1 Made:Spark", "2 Pack:Spark", "2 All"}));
  EXPECT_TRUE(log.Contains("TavrinRecycler: 'Flash' is of a class that has a template already, it is skipped!"));
}

TEST_F(TavrinRecyclerTest, AnEmptyPoolMakesOneCopyForARequest) {
  const Template smoke{"Smoke", 0};
  MakeRecycler({&smoke}, true);
  RunFrames(1);
  notes.clear();
  // With nothing in the pool the copy is made inside the call, so the Made and Out notes carry the
  // same frame.
  auto* object = TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(notes, (Notes{"1 Made:Smoke", "1 Out:Smoke"}));
  // A copy of the template, handed out and switched on; the template stays as it was.
  EXPECT_TRUE(object->GetGameObject().IsActiveSelf());
  EXPECT_EQ(object->GetGameObject().Parent()->Name(), "Recycler");
  engine::GameObject* original = object->GetGameObject().Parent()->FindChild("Smoke");
  // The copy has the template's name too, so FindChild could return either. This makes sure that
  // the check below looks at the template.
  ASSERT_NE(original, &object->GetGameObject());
  EXPECT_FALSE(original->IsActiveSelf());
}

TEST_F(TavrinRecyclerTest, RequestsAreServedFirstInFirstOutWithoutMakingNewCopies) {
  const Template spark{"Spark", 2};
  MakeRecycler({&spark}, true);
  RunFrames(4);
  auto* first = TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>();
  auto* second = TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Returned in the opposite order to how they were handed out. A last-in-first-out pool would
  // give `first` back first; the queue gives `second`.
  TavrinRecycler::RecycleObject(*second);
  TavrinRecycler::RecycleObject(*first);
  EXPECT_FALSE(first->GetGameObject().IsActiveSelf());
  notes.clear();

  EXPECT_EQ(TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>(), second);
  EXPECT_EQ(TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>(), first);
  EXPECT_EQ(notes, (Notes{"4 Out:Spark", "4 Out:Spark"}));
}

TEST_F(TavrinRecyclerTest, RecyclingAnIdleObjectAgainDoesNotPoolItTwice) {
  const Template spark{"Spark", 1};
  MakeRecycler({&spark}, true);
  RunFrames(3);
  auto* object = TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>();
  TavrinRecycler::RecycleObject(*object);
  TavrinRecycler::RecycleObject(*object);
  EXPECT_EQ(TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>(), object);
  // The pool held a single copy. Had the second return queued it again, this request would hand
  // the same object to two users at once; instead a new copy is made.
  EXPECT_NE(TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>(), object);
}

class TavrinRecyclerDisabledTest : public TavrinRecyclerTest, public testing::WithParamInterface<bool> {};

// Switches the object off directly, without RecycleObject. With the flag set, the Back event comes
// inside SetActive and the next request gets the same object. Without it the pool remains empty,
// so the next request yields a different copy.
TEST_P(TavrinRecyclerDisabledTest, AHandedOutObjectSwitchedOffReturnsByItselfOnlyWithRecycleWhenDisabled) {
  const bool recycleWhenDisabled = GetParam();
  const Template spark{"Spark", 1, recycleWhenDisabled};
  MakeRecycler({&spark}, true);
  RunFrames(3);
  auto* object = TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>();
  ASSERT_NE(object, nullptr);
  notes.clear();
  object->GetGameObject().SetActive(false);
  EXPECT_EQ(notes, recycleWhenDisabled ? Notes{"3 Back:Spark"} : Notes{});
  EXPECT_EQ(TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>() == object, recycleWhenDisabled);
}

INSTANTIATE_TEST_SUITE_P(RecycleWhenDisabled, TavrinRecyclerDisabledTest, testing::Bool());

// The flag is set on purpose: if destruction were treated like switching off, a Back note would
// appear and a dying object would enter the pool.
TEST_F(TavrinRecyclerTest, AHandedOutObjectThatIsDestroyedIsNotTakenBack) {
  const Template spark{"Spark", 1, true};
  MakeRecycler({&spark}, true);
  RunFrames(3);
  auto* object = TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>();
  ASSERT_NE(object, nullptr);
  notes.clear();
  engine.DestroyImmediate(object->GetGameObject());
  EXPECT_TRUE(notes.empty());
}

TEST_F(TavrinRecyclerTest, ARequestBeforeTheClassIsRegisteredYieldsNothing) {
  const Template spark{"Spark", 1};
  MakeRecycler({&spark}, true);
  // No frame has run yet. Loading has been requested, but a class becomes known while the frames
  // run, so the early request logs and returns null, and the same request succeeds afterwards.
  EXPECT_EQ(TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>(), nullptr);
  EXPECT_TRUE(log.Contains("Recycler: Trying to instantiate unknown prefab!"));
  RunFrames(3);
  EXPECT_NE(TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>(), nullptr);
}

TEST_F(TavrinRecyclerTest, LookupsAreByExactClass) {
  const Template ember{"Ember", 1, false, Kind::Ember};
  MakeRecycler({&ember}, true);
  RunFrames(3);
  // An idle Ember is in its pool and derives from the requested class, yet the base class request
  // must not receive it.
  EXPECT_EQ(TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>(), nullptr);
  EXPECT_TRUE(log.Contains("Recycler: Trying to instantiate unknown prefab!"));
  EXPECT_NE(TavrinRecycler::GetRecycleableObject<Ember>(), nullptr);
}

TEST_F(TavrinRecyclerTest, LoadingRunsOncePerRun) {
  MakeRecycler({}, true);
  TavrinRecycler::LoadAssets();
  EXPECT_TRUE(log.Contains("TavrinRecycler is already initialized!"));
  RunFrames(3);
  EXPECT_EQ(notes, Notes{"1 All"});
}

// The second recycler is gone by the time MakeRecycler returns. LoadAssets then works on the first
// one's list, which is why no Ember note appears.
TEST_F(TavrinRecyclerTest, ASecondRecyclerDestroysItselfAndTheFirstStaysInCharge) {
  const Template spark{"Spark", 1};
  const Template ember{"Ember", 1, false, Kind::Ember};
  const engine::Ref<TavrinRecycler> first = MakeRecycler({&spark});
  const engine::Ref<TavrinRecycler> second = MakeRecycler({&ember});
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  TavrinRecycler::LoadAssets();
  RunFrames(3);
  EXPECT_EQ(notes, (Notes{"1 Made:Spark", "2 Pack:Spark", "2 All"}));
}

TEST_F(TavrinRecyclerTest, AnObjectDestroyedWhileIdleIsDroppedFromItsPool) {
  const Template spark{"Spark", 2};
  MakeRecycler({&spark}, true);
  RunFrames(4);
  auto* first = TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>();
  auto* second = TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>();
  TavrinRecycler::RecycleObject(*first);
  TavrinRecycler::RecycleObject(*second);
  // `first` is at the head of the queue when it is destroyed. If its entry stayed there, the next
  // request would run into the dead object rather than reach `second`.
  engine.DestroyImmediate(first->GetGameObject());
  EXPECT_EQ(TavrinRecycler::GetRecycleableObject<TavrinRecycleableObject>(), second);
}

}  // namespace
