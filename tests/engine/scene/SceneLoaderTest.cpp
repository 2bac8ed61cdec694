/*
 * Loads scenes from the test data and checks what arrives in live components, what is logged when
 * a file is wrong, and what remains after a failure. A probe component declares a field for each
 * kind under test and is registered under the name the scene files use. The loader fills it by
 * those declarations, and the tests read the members back directly. Instantiating a live object
 * and invoking a method by name rely on the same declarations.
 */
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

enum class Mode { Quiet, Loud };

class FieldProbe : public Behaviour {
 public:
  using Behaviour::Behaviour;

  // The strings are the names looked up in scene files, so renaming one breaks the data while
  // renaming a member does not. An enum lists its accepted words, and an asset field is a plain
  // string with a kind attached.
  static void DeclareFields(FieldList<FieldProbe>& fields) {
    fields.Add("count", &FieldProbe::count)
        .Add("ratio", &FieldProbe::ratio)
        .Add("flag", &FieldProbe::flag)
        .Add("label", &FieldProbe::label)
        .Add("offset", &FieldProbe::offset)
        .Add("tint", &FieldProbe::tint)
        .Add("numbers", &FieldProbe::numbers)
        .Enum("mode", &FieldProbe::mode, {{"Quiet", Mode::Quiet}, {"Loud", Mode::Loud}})
        .Asset("sprite", &FieldProbe::sprite, "sprite")
        .Add("target", &FieldProbe::target)
        .Add("peer", &FieldProbe::peer)
        .Add("peers", &FieldProbe::peers)
        .Method("Poke", &FieldProbe::Poke);
  }
  void Poke() { ++pokes; }

  int count = 0;
  float ratio = 0.0f;
  bool flag = false;
  std::string label;
  Vector2 offset;
  Color tint;
  std::vector<int> numbers;
  Mode mode = Mode::Quiet;
  std::string sprite;
  Ref<GameObject> target;
  Ref<FieldProbe> peer;
  std::vector<Ref<GameObject>> peers;
  // Not declared as a field, so only calls to Poke change it.
  int pokes = 0;
};

// The initialiser does the work: it registers the type while the program starts up, before a test
// loads a scene that names it.
const bool registered = RegisterComponent<FieldProbe>("FieldProbe");

class SceneLoaderTest : public testing::EngineTest {};

TEST_F(SceneLoaderTest, ReadsEveryKindOfFieldAndResolvesReferences) {
  ASSERT_NE(engine.Scenes().LoadScene("Fields"), nullptr);
  GameObject* holder = engine.FindObject("Holder");
  ASSERT_NE(holder, nullptr);
  const auto* probe = holder->GetComponent<FieldProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 7);
  EXPECT_FLOAT_EQ(probe->ratio, 0.5f);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->label, "hello");
  EXPECT_EQ(probe->offset, Vector2(3, 4));
  // Alpha is stored as a fraction: a byte of 128 becomes 128 / 255, about 0.502.
  EXPECT_FLOAT_EQ(probe->tint.a, 128.0f / 255.0f);
  EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(probe->mode, Mode::Loud);
  EXPECT_EQ(probe->sprite, "Sprites/Lamp");
  EXPECT_EQ(probe->target.Get(), holder->FindChild("Child"));
  // The reference names another object and must arrive as the component on it, not as the object
  // itself.
  EXPECT_EQ(probe->peer.Get(), engine.FindObject("Twin")->GetComponent<FieldProbe>());
  EXPECT_TRUE(probe->IsEnabled());
  EXPECT_FALSE(probe->peer->IsEnabled()) << "a behaviour can be placed disabled";
  ASSERT_EQ(probe->peers.size(), 2u);
  EXPECT_EQ(probe->peers[1].Get(), holder);
  EXPECT_EQ(holder->GetTransform().LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(holder->GetTransform().LocalScale(), Vector3(2, 2, 1));

  GameObject* fromTemplate = engine.FindObject("FromTemplate");
  ASSERT_NE(fromTemplate, nullptr);
  EXPECT_EQ(fromTemplate->GetComponent<FieldProbe>()->label, "from template");
  EXPECT_EQ(fromTemplate->GetComponent<FieldProbe>()->target.Get(), fromTemplate->FindChild("Part"))
      << "a template's references resolve inside the template, whatever the instance is called";
  EXPECT_EQ(fromTemplate->GetTransform().LocalPosition(), Vector3(5, 0, 0));
}

TEST_F(SceneLoaderTest, MisspeltFieldIsNamedOnceAndTheRestLoads) {
  ASSERT_NE(engine.Scenes().LoadScene("Misspelt"), nullptr);
  // Counting all lines shows that the misspelling is the only complaint; the next check shows
  // which object, component and field it names.
  EXPECT_EQ(logCapture.lines.size(), 1u);
  EXPECT_EQ(logCapture.CountContaining("object 'A', component 'FieldProbe' has no field 'cuont'"), 1u);
  EXPECT_EQ(engine.FindObject("A")->GetComponent<FieldProbe>()->label, "kept");
  EXPECT_NE(engine.FindObject("B"), nullptr);
}

struct BrokenCase {
  const char* scene;
  // Searched for as a part of the logged line, so text around it may differ.
  const char* expectedLine;
};

class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, FailsWithOneLineNamingThePlace) {
  const BrokenCase& broken = GetParam();
  AsyncOperation load = engine.Scenes().LoadSceneAsync(broken.scene);
  RunFrames(2);
  // A failed load still counts as done; only Succeeded tells the two outcomes apart. Code that
  // waits on the operation is therefore released either way.
  EXPECT_TRUE(load.IsDone());
  EXPECT_FALSE(load.Succeeded());
  EXPECT_FALSE(engine.Scenes().IsLoaded(broken.scene));
  ASSERT_EQ(logCapture.lines.size(), 1u) << ::testing::PrintToString(logCapture.lines);
  EXPECT_NE(logCapture.lines[0].find(broken.expectedLine), std::string::npos) << logCapture.lines[0];
  // Destruction is deferred, so objects made before the failure need one more frame to disappear
  // before they are counted.
  RunFrames(1);
  EXPECT_EQ(engine.Objects().LiveCount(), 0u) << "nothing of the failed scene stays behind";
}

// The failures come from different stages: a value of the wrong type, text that is not JSON, a
// reference without a target and a missing file. The JSON case stops at the library's error
// prefix, so the rest of that message is left open.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"WrongType", "object 'Root/Inner': component 'FieldProbe', field 'count': expected a number"},
        BrokenCase{"Unparsable", "Unparsable.json' failed to load: [json.exception.parse_error"},
        BrokenCase{"DanglingReference", "reference to 'A/Missing': no such object in the file"},
        BrokenCase{"NoSuchScene", "Scene 'NoSuchScene' not found"}));

TEST_F(SceneLoaderTest, AsyncLoadCompletesAtTheEndOfALaterFrame) {
  AsyncOperation load = engine.Scenes().LoadSceneAsync("Scenes/Nested");
  // Even a small scene must not be finished inside the call, so a caller has time to await the
  // operation. One frame later it is done.
  EXPECT_FALSE(load.IsDone());
  EXPECT_FALSE(engine.Scenes().IsLoaded("Scenes/Nested"));
  RunFrames(1);
  EXPECT_TRUE(load.IsDone());
  EXPECT_TRUE(load.Succeeded());
  EXPECT_NE(engine.FindObject("Canvas/Panel"), nullptr);
  EXPECT_EQ(engine.FindObject("Canvas/Panel/Button"), nullptr) << "inactive objects are not found";
}

TEST_F(SceneLoaderTest, InstantiatingALiveObjectCopiesFieldsAndRemapsInnerReferences) {
  ASSERT_NE(engine.Scenes().LoadScene("Fields"), nullptr);
  GameObject* holder = engine.FindObject("Holder");
  // The source is a live object and not a template, so its current field values are what gets
  // copied.
  GameObject* copy = engine.Instantiate(*holder);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<FieldProbe>();
  EXPECT_EQ(copied->count, 7);
  EXPECT_EQ(copied->mode, Mode::Loud);
  EXPECT_EQ(copied->target.Get(), copy->FindChild("Child")) << "a reference inside the copy points into the copy";
  EXPECT_EQ(copied->peer.Get(), engine.FindObject("Twin")->GetComponent<FieldProbe>()) << "one outside stays";
  EXPECT_EQ(copy->GetTransform().LocalEulerAngles(), Vector3(0, 180, 45));
  // The enabled state belongs to the copy as well: Twin was placed disabled, and so is its clone.
  EXPECT_FALSE(engine.Instantiate(*engine.FindObject("Twin"))->GetComponent<FieldProbe>()->IsEnabled());
}

TEST_F(SceneLoaderTest, RegisteredMethodsCanBeInvokedByName) {
  FieldProbe& probe = engine.CreateGameObject("P").AddComponent<FieldProbe>();
  const ComponentType* type = ComponentRegistry::Instance().TypeOf(probe);
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->FindMethod("Poke"), nullptr);
  // The method is found on the type, so the instance to call it on has to be passed in.
  type->FindMethod("Poke")->invoke(probe);
  EXPECT_EQ(probe.pokes, 1);
  // This is the third argument of the Asset declaration, the kind, which here happens to be the
  // same word as the field's name.
  EXPECT_EQ(type->FindField("sprite")->assetKind, "sprite");
}

}  // namespace
}  // namespace engine
