/*
 * Parses JSON text into trees of sleeping objects and copies such trees, or live objects, into a
 * running engine. Both directions rest on the field lists that component classes describe: parsing
 * sets the listed fields from JSON and copying carries them over. The registry maps the type names
 * used in the text to classes, so the fixture registers them before a test parses anything. A
 * failed parse returns no template but an error text that names the place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/component_registry.h"
#include "platform/engine/diagnostics.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/test_engine.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// The JSON gives this as a number, 2 for Angry, and a number outside int32 is refused.
enum class Mood : int32_t { Calm = 0, Angry = 2 };

// The count of awakes tells a sleeping template object from a live copy. It is not in the field
// list, so a copy starts from 0 and counts its own Awake only.
class TestLabel : public Component {
 public:
  static void DescribeFields(FieldList<TestLabel>& f) { f.Add("text", &TestLabel::text); }
  std::string text;
  int awakes = 0;

 protected:
  void Awake() override { ++awakes; }
};

// Holds one field of each kind the parser handles. The text refers to it as "TestPanel", the name
// it is registered under, not by its class name.
class Panel : public Component {
 public:
  // The strings are the JSON keys, and a key that is not listed is an error. The caption's setter
  // adds brackets each time it runs, so the stored value shows how often it was used: "hi" becomes
  // "[hi]" when parsed and "[[hi]]" in a copy.
  static void DescribeFields(FieldList<Panel>& f) {
    f.Add("count", &Panel::count)
        .Add("speed", &Panel::speed)
        .Add("visible", &Panel::visible)
        .Add("mood", &Panel::mood)
        .Add("offset", &Panel::offset)
        .Add("tint", &Panel::tint)
        .Add("title", &Panel::title)
        .Add("icon", &Panel::icon)
        .Add("labels", &Panel::labels)
        .Add("weights", &Panel::weights)
        .AddProperty<std::string>(
            "caption", [](const Panel& p) { return p.caption_; },
            [](Panel& p, std::string v) { p.caption_ = "[" + v + "]"; });
  }
  // These defaults differ from the values in kPopup, so a field that parsing skipped would show up
  // in the checks.
  int32_t count = 1;
  float speed = 0.5f;
  bool visible = true;
  Mood mood = Mood::Calm;
  Vector2 offset;
  Color tint = Color::White();
  // In JSON a reference is a path. For a component type it resolves to that component on the
  // object found, for GameObject to the object itself.
  Ref<TestLabel> title;
  Ref<GameObject> icon;
  std::vector<Ref<TestLabel>> labels;
  std::vector<float> weights;
  std::string caption_;
};

// Not registered: copies leave it out.
class Unlisted : public Component {};

// The root's panel names objects that come later in the text, so paths can be resolved only once
// the whole tree is built. The Footer label lists no fields and keeps its defaults.
constexpr const char* kPopup = R"({
  "name": "Popup",
  "components": [{"type": "TestPanel", "fields": {
      "count": 7, "speed": 2.25, "visible": false, "mood": 2,
      "offset": [3, -4], "tint": "#FF000080",
      "title": "Header/Title", "icon": "Icon", "labels": ["Header/Title", "Footer"],
      "weights": [1, 2.5], "caption": "hi"}}],
  "children": [
    {"name": "Header", "children": [
      {"name": "Title", "components": [{"type": "TestLabel", "fields": {"text": "Hello"}}]}]},
    {"name": "Icon", "active": false},
    {"name": "Footer", "components": [{"type": "TestLabel"}]}
  ]
})";

class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() {
    // The registry is global and this constructor runs for each test, so the same two names are
    // registered again and again within one process.
    ComponentRegistry::Global().Register<TestLabel>("TestLabel");
    ComponentRegistry::Global().Register<Panel>("TestPanel");
  }
  TestEngine engine_;
};

TEST_F(TemplateTest, ParsesEveryFieldKindAndResolvesPaths) {
  auto parsed = Template::Parse(kPopup, "Popup");
  ASSERT_TRUE(parsed) << parsed.error;
  // The template belongs to parsed.value; this reference and the pointers taken from it are good
  // only as long as that holds it.
  const Template& t = *parsed.value;
  Panel* panel = t.GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->count, 7);
  EXPECT_EQ(panel->speed, 2.25f);
  EXPECT_FALSE(panel->visible);
  EXPECT_EQ(panel->mood, Mood::Angry);
  EXPECT_EQ(panel->offset, Vector2(3, -4));
  // The fourth pair of digits is alpha: 0x80 is 128, so 128 / 255.
  EXPECT_EQ(panel->tint, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(panel->title.Get(), t.Root().Find("Header/Title")->GetComponent<TestLabel>());
  EXPECT_EQ(panel->icon.Get(), t.Root().Find("Icon"));
  ASSERT_EQ(panel->labels.size(), 2u);
  // The second path leads to Footer's label, whose text was never set.
  EXPECT_EQ(panel->labels[1]->text, "");
  EXPECT_EQ(panel->weights, (std::vector<float>{1.0f, 2.5f}));
  EXPECT_EQ(panel->caption_, "[hi]");
  EXPECT_EQ(panel->title->text, "Hello");
  // Template objects sleep.
  EXPECT_EQ(panel->title->awakes, 0);
  EXPECT_FALSE(t.Root().IsLive());
}

TEST_F(TemplateTest, InstantiateMakesAnIndependentDeepCopyWithInternalReferences) {
  auto parsed = Template::Parse(kPopup);
  ASSERT_TRUE(parsed) << parsed.error;
  GameObject* parent = engine_.CreateGameObject("Canvas");
  GameObject* copy = Instantiate(*parsed.value, parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_TRUE(copy->IsLive());
  Panel* panel = copy->GetComponent<Panel>();
  TestLabel* title = copy->Find("Header/Title")->GetComponent<TestLabel>();
  // References inside the tree point into the copy, not the template.
  EXPECT_EQ(panel->title.Get(), title);
  EXPECT_EQ(panel->icon.Get(), copy->Find("Icon"));
  EXPECT_FALSE(copy->Find("Icon")->ActiveSelf());
  EXPECT_EQ(panel->labels[0].Get(), title);
  // The copy woke once, on its own; the template's label was never awake.
  EXPECT_EQ(title->awakes, 1);
  EXPECT_EQ(panel->caption_, "[[hi]]");  // copied through the property's setter

  // Changes a number, a nested component's text and a name in the copy, then reads all three from
  // the template to show that nothing is shared.
  panel->count = 99;
  title->text = "Changed";
  copy->SetName("Renamed");
  const Template& t = *parsed.value;
  EXPECT_EQ(t.GetComponent<Panel>()->count, 7);
  EXPECT_EQ(t.Root().Find("Header/Title")->GetComponent<TestLabel>()->text, "Hello");
  EXPECT_EQ(t.Root().Name(), "Popup");

  // Destroying the copy leaves the template whole.
  Destroy(copy);
  engine_.Step();
  EXPECT_EQ(t.GetComponent<Panel>()->title->text, "Hello");
}

TEST_F(TemplateTest, InstantiatingALiveObjectCopiesCurrentValuesAndKeepsOutsideReferences) {
  GameObject* outside = engine_.CreateGameObject("Outside");
  GameObject* original = engine_.CreateGameObject("Original");
  auto* panel = original->AddComponent<Panel>();
  original->AddComponent<Unlisted>();
  panel->count = 42;
  // This object lies outside the tree being copied, so the copy must refer to the very same one.
  // The title below lies inside it, so the copy must refer to its own.
  panel->icon = outside;
  panel->title = engine_.CreateGameObject("T", original)->AddComponent<TestLabel>();
  panel->title->text = "live";

  ScopedEngineErrorCapture errors;
  // Given a component, Instantiate copies its whole object, children included, and returns the
  // matching component of the copy.
  Panel* copy = Instantiate(*panel);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, panel);
  EXPECT_EQ(copy->count, 42);
  EXPECT_EQ(copy->icon.Get(), outside);
  EXPECT_EQ(copy->title->text, "live");
  EXPECT_NE(copy->title.Get(), panel->title.Get());
  EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
  // The unregistered component costs one error line and is left out; the rest of the copy still
  // succeeds.
  ASSERT_EQ(errors.Messages().size(), 1u);
  EXPECT_THAT(errors.Messages()[0], HasSubstr("not registered"));
  EXPECT_EQ(copy->GetGameObject().GetScene(), engine_.ActiveScene());
}

TEST_F(TemplateTest, BadTemplatesGiveAnErrorNamingThePlace) {
  // Some rows differ only slightly: 1e12 is a whole number and fails on range, while 2.5 fails on
  // type. Places inside a list carry a zero-based index, so [null, 4] is reported at labels[1],
  // null being accepted, and an object is named by its path from the root, as in 'A/B'.
  struct Case {
    const char* json;
    const char* error_part;
  } cases[] = {
      {R"({"name": "A", "components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"count": "x"}}]})",
       "field 'count': expected integer, got string"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"count": 1e12}}]})",
       "field 'count': value 1000000000000.0 out of range for int32"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"count": 2.5}}]})",
       "field 'count': expected integer, got number"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"cuont": 1}}]})",
       "unknown field 'cuont'"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"title": "B/C"}}]})",
       "no object at path 'B/C'"},
      {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "TestPanel",
          "fields": {"title": "."}}]}]})",
       "object 'A/B': component 'TestPanel': field 'title': no such component"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"tint": "#GG0000"}}]})",
       "field 'tint': expected #RRGGBB or #RRGGBBAA"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"tint": [1, 0, "x"]}}]})",
       "field 'tint[2]': expected number, got string"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"offset": [1]}}]})",
       "field 'offset': expected 2 numbers, got 1"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"offset": {"z": 1}}}]})",
       "field 'offset': unknown member 'z'"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"labels": [null, 4]}}]})",
       "field 'labels[1]': expected a path or null, got integer"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"mood": 1e10}}]})",
       "field 'mood': value 10000000000.0 out of range for int32"},
      {R"({"name": "A", "children": [{"active": true}]})", "needs a \"name\""},
      {R"({"name": "A", "activ": true})", "unknown key \"activ\""},
      {R"({"name": "A", "children": {}})", "\"children\" must be an array"},
      {R"([1, 2])", "expected an object"},
      {R"({"name": )", "not valid JSON"},
  };
  for (const auto& c : cases) {
    auto parsed = Template::Parse(c.json, "Bad");
    EXPECT_FALSE(parsed) << c.json;
    EXPECT_THAT(parsed.error, HasSubstr(c.error_part)) << c.json;
    // The second argument of Parse is the name that errors put in front.
    EXPECT_THAT(parsed.error, HasSubstr("template 'Bad'")) << c.json;
  }
}

TEST_F(TemplateTest, WholeNumbersWrittenWithAFractionPartSetIntegerFields) {
  // JSON treats 3.0 and 2e0 as floating numbers, but their values are whole, so integer fields
  // take them. The other way round, the integers 1 and 2 go into float fields.
  auto parsed = Template::Parse(R"({"name": "A", "components": [{"type": "TestPanel",
      "fields": {"count": 3.0, "mood": 2e0, "speed": 1, "weights": [2, 0.5]}}]})");
  ASSERT_TRUE(parsed) << parsed.error;
  const Panel* panel = parsed.value->GetComponent<Panel>();
  EXPECT_EQ(panel->count, 3);
  EXPECT_EQ(panel->mood, Mood::Angry);
  EXPECT_EQ(panel->speed, 1.0f);
  EXPECT_EQ(panel->weights, (std::vector<float>{2.0f, 0.5f}));
}

// Parse reads the text with its own parser; a template must come out as it does from the
// document nlohmann's parser makes of the same text, values and errors alike.
TEST_F(TemplateTest, ParsedTextReadsAsTheDocumentOfTheSameText) {
  // The large integers sit at limits: 18446744073709551615 is the greatest unsigned 64-bit value,
  // the one ending in 616 is one more, and 4294967296 is 2 to the power 32, beyond int32.
  struct Case {
    std::string json;
    const char* what;
  } cases[] = {
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"count": -3,
          "weights": [-1, 0, 18446744073709551615, 1.5e3], "caption": "caf\u00e9 \"x\""}}]})",
       "signed, unsigned and floating numbers; escapes"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"count": 1, "count": 5}}]})",
       "a repeated key keeps its last value"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"count": 18446744073709551616}}]})",
       "an integer beyond 64 bits"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"count": 4294967296}}]})",
       "an integer beyond the field"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"speed": 1e400}}]})",
       "a number beyond double"},
      {R"({"name": "A", "components": [{"type": "TestPanel", "fields": {"labels": [null]}}]})",
       "a null element"},
      {R"({"name": "A", "tag": "\ud83d\ude00", "children": [{"name": "B", "active": false}]})",
       "a surrogate pair; children"},
      {"{\"name\": \"A\xff\"}", "invalid UTF-8"},
      {R"({"name": "A"} x)", "trailing text"},
      {"", "an empty text"},
      {std::string(2000, '[') + std::string(2000, ']'), "deeper than any parser goes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto parsed = Template::Parse(c.json, "T");
    // The last argument turns exceptions off, so bad text gives a discarded document instead of a
    // throw. For that case the expected error is built by hand, since there is no document to pass
    // to FromJson.
    nlohmann::json document = nlohmann::json::parse(c.json, nullptr, false);
    auto expected = document.is_discarded() ? TemplateParse{nullptr, "template 'T': not valid JSON"}
                                            : Template::FromJson(document, "T");
    EXPECT_EQ(parsed.error, expected.error);
    // Must stop the test on a mismatch, because the lines below use both templates. When both
    // failed, their equal errors are all there is to compare.
    ASSERT_EQ(bool(parsed), bool(expected));
    if (!parsed) continue;
    EXPECT_EQ(parsed.value->Root().Tag(), expected.value->Root().Tag());
    ASSERT_EQ(parsed.value->Root().ChildCount(), expected.value->Root().ChildCount());
    // Some cases have no panel on the root, so its absence is allowed here.
    if (const Panel* panel = parsed.value->GetComponent<Panel>()) {
      const Panel* want = expected.value->GetComponent<Panel>();
      ASSERT_NE(want, nullptr);
      EXPECT_EQ(panel->count, want->count);
      EXPECT_EQ(panel->weights, want->weights);
      EXPECT_EQ(panel->caption_, want->caption_);
      EXPECT_EQ(panel->labels.size(), want->labels.size());
    }
  }
  // The loop only shows that both readings agree; these checks pin the actual values. They pick
  // cases by position, so the first two rows must stay where they are.
  auto last = Template::Parse(cases[1].json);
  ASSERT_TRUE(last) << last.error;
  EXPECT_EQ(last.value->GetComponent<Panel>()->count, 5);
  auto signs = Template::Parse(cases[0].json);
  ASSERT_TRUE(signs) << signs.error;
  EXPECT_EQ(signs.value->GetComponent<Panel>()->count, -3);
  // In the raw string above, the escape reaches the JSON parser as written; in this ordinary
  // literal the compiler turns it into the character.
  EXPECT_EQ(signs.value->GetComponent<Panel>()->caption_, "[caf\u00e9 \"x\"]");
}

TEST_F(TemplateTest, TooDeepATemplateIsRefused) {
  std::string json = R"({"name": "n"})";
  // Wraps the text from the inside out, ending with 101 nested objects. The JSON itself is valid,
  // so the refusal comes from the limit on nesting.
  for (int i = 0; i < 100; ++i) json = R"({"name": "n", "children": [)" + json + "]}";
  auto parsed = Template::Parse(json);
  EXPECT_FALSE(parsed);
  EXPECT_THAT(parsed.error, HasSubstr("nested deeper"));
}

TEST_F(TemplateTest, ResourcesHoldTextsAndTemplatesByPath) {
  Resources::RegisterText("Config/A", R"({"x": 1})");
  // Broken JSON can still be registered and loaded as text. It shows only when the JSON is asked
  // for: Json() gives null and JsonError() the reason.
  Resources::RegisterText("Config/Broken", "{");
  auto parsed = Template::Parse(kPopup);
  ASSERT_TRUE(parsed);
  // Stores a template that is already parsed, so the later load returns it ready to instantiate.
  Resources::Register("Prefabs/Popup", parsed.value);

  auto text = Resources::Load<TextAsset>("Config/A");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->Json(), nullptr);
  EXPECT_EQ((*text->Json())["x"], 1);
  auto broken = Resources::Load<TextAsset>("Config/Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->Json(), nullptr);
  EXPECT_FALSE(broken->JsonError().empty());
  EXPECT_EQ(Resources::Load<Template>("Config/A"), nullptr);  // wrong kind
  EXPECT_EQ(Resources::Load<TextAsset>("Missing"), nullptr);
  auto popup = Resources::Load<Template>("Prefabs/Popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(Instantiate(*popup), nullptr);
}

}  // namespace
}  // namespace engine
