// UI elements in templates: fields read from JSON, references inside the template, copies.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "platform/engine/template.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "platform/engine/ui/toggle.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using ::testing::HasSubstr;

// Enumerations are written as numbers: image type 1 reads back as Sliced and overflow 1 as
// Ellipsis. References are paths from the template's root, which is why the button names the image
// on its own object as Panel/Ok. The fillAmount of 4 is out of range on purpose, to show that it
// is clamped.
constexpr const char* kPopup = R"({
  "name": "Popup",
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [0, 0]}},
    {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false}}
  ],
  "children": [
    {"name": "Panel",
     "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [800, 600], "pivot": [0.5, 0.5]}},
       {"type": "Image", "fields": {
          "sprite": {"name": "ui/panel.svg", "size": [200, 200], "border": [40, 40, 40, 40]},
          "type": 1, "color": "#FFCC00", "fillAmount": 4,
          "material": {"name": "Glow", "floats": {"_Power": 2}}}}
     ],
     "children": [
       {"name": "Title",
        "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [700, 100]}},
          {"type": "Label", "fields": {"text": "<b>Hello</b>", "fontSize": 64, "fontStyle": 1,
                                       "alignment": 4, "overflow": 1, "raycastTarget": false}}
        ]},
       {"name": "Ok",
        "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [300, 120],
                                               "anchoredPosition": [0, -200]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"targetGraphic": "Panel/Ok"}}
        ]},
       {"name": "Shine", "components": [
          {"type": "Timeline", "fields": {"asset": {"name": "Shine", "duration": 1.5,
                                                    "markers": [{"name": "peak", "time": 0.5}]},
                                          "wrapMode": 2}}]}
     ]}
  ]
})";

using UiTemplateTest = UiFixture;

TEST_F(UiTemplateTest, FieldsAndReferencesComeFromTheJson) {
  auto parsed = Template::Parse(kPopup, "Popup");
  ASSERT_TRUE(parsed) << parsed.error;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* popup = Instantiate(*parsed.value, canvas);

  EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
  auto* image = popup->Find("Panel")->GetComponent<Image>();
  EXPECT_EQ(image->GetSprite().name, "ui/panel.svg");
  EXPECT_EQ(image->GetSprite().border.left, 40);
  EXPECT_EQ(image->Type(), ImageType::Sliced);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);  // clamped
  // CC is 204, and 204 / 255 = 0.8; a colour written without alpha is opaque.
  EXPECT_EQ(image->GetColor(), Color(1.0f, 0.8f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(image->GetMaterial()->GetFloat("_Power"), 2.0f);
  auto* title = popup->Find("Panel/Title")->GetComponent<Label>();
  // The tags are dropped from the plain text only; Text() still returns them, as the check on the
  // copy below shows.
  EXPECT_EQ(title->PlainText(), "Hello");
  EXPECT_TRUE(title->IsBold());
  EXPECT_EQ(title->Overflow(), TextOverflow::Ellipsis);
  auto* ok = popup->Find("Panel/Ok")->GetComponent<Button>();
  // The reference points into the copy, not into the template.
  EXPECT_EQ(ok->TargetGraphic(), popup->Find("Panel/Ok")->GetComponent<Image>());
  // The group sits on the popup's root, two levels above the button, so the answer has to take the
  // button's ancestors into account.
  EXPECT_FALSE(ok->IsInteractable());  // its group is not interactable
  auto* shine = popup->Find("Panel/Shine")->GetComponent<Timeline>();
  EXPECT_EQ(shine->Duration(), 1.5);
  EXPECT_EQ(shine->Asset().markers.at(0).name, "peak");

  // Stretched over the whole canvas; the panel centred.
  const Rect panel = popup->Find("Panel")->GetComponent<RectTransform>()->WorldRect();
  // The popup fills the 1080 x 1920 canvas and the panel is 800 x 600, so its corner lies at (1080
  // - 800) / 2 = 140 and (1920 - 600) / 2 = 660. The panel sets no anchors, so this also depends
  // on their default being the centre.
  EXPECT_FLOAT_EQ(panel.x, 140);
  EXPECT_FLOAT_EQ(panel.y, 660);

  // A copy of the live popup keeps the values; copies share the material.
  GameObject* copy = Instantiate(*popup, canvas);
  EXPECT_EQ(copy->Find("Panel/Title")->GetComponent<Label>()->Text(), "<b>Hello</b>");
  // Both images hold the same material object, so a change made to it through one popup shows in
  // the other.
  EXPECT_EQ(copy->Find("Panel")->GetComponent<Image>()->GetMaterial(), image->GetMaterial());
  // A reference inside the copied tree must be redirected to the copy's own image; otherwise the
  // new button would stay tied to the first popup.
  EXPECT_EQ(copy->Find("Panel/Ok")->GetComponent<Button>()->TargetGraphic(),
            copy->Find("Panel/Ok")->GetComponent<Image>());
}

// A number outside a plain range, such as the fillAmount of 4 above, is clamped, but a wrong JSON
// type, a short array, an unknown reference or an enumeration value that does not exist makes the
// template fail.
TEST_F(UiTemplateTest, BadValuesAreRefusedWithTheirField) {
  struct Case {
    const char* component;
    const char* fields;
    const char* error;
  };
  // An error inside a nested object is reported under the outer field: a bad border names sprite
  // and a bad length names clip. The wrapMode of 3 is just one past the 2 that kPopup uses
  // successfully.
  const Case cases[] = {
      {"Image", R"({"sprite": {"name": "a.svg", "border": [1, -2, 3, 4]}})", "sprite"},
      {"Image", R"({"sprite": 5})", "sprite"},
      {"Image", R"({"fillAmount": "full"})", "fillAmount"},
      {"Label", R"({"text": 12})", "text"},
      {"RectTransform", R"({"pivot": [0.5]})", "pivot"},
      {"Timeline", R"({"asset": {"duration": -1}})", "asset"},
      {"Toggle", R"({"group": "Nowhere"})", "group"},
      {"AudioSource", R"({"clip": {"name": "x", "length": "long"}})", "clip"},
      // Enumerations outside their values would reach the renderer's switches.
      {"Image", R"({"type": 9})", "type"},
      {"Label", R"({"alignment": -1})", "alignment"},
      {"Timeline", R"({"wrapMode": 3})", "wrapMode"},
  };
  for (const Case& c : cases) {
    const std::string json = std::string(R"({"name": "Root", "components": [{"type": ")") +
                             c.component + R"(", "fields": )" + c.fields + "}]}";
    // The refusal has to come from Parse, before anything is instantiated, and this includes the
    // group path that leads nowhere.
    auto parsed = Template::Parse(json, "Bad");
    EXPECT_FALSE(parsed) << c.component << " " << c.fields;
    EXPECT_THAT(parsed.error, HasSubstr(c.error)) << c.fields;
  }
}

// Scaling divides the screen size by the reference size, so a reference of 0 x 0 needs a fallback:
// the scale becomes 1 and one canvas unit is one pixel. The match value of 7 is out of range too
// and must not disturb this.
TEST_F(UiTemplateTest, ACanvasWithoutAUsableReferenceSizeStillCoversTheScreen) {
  auto parsed = Template::Parse(
      R"({"name": "Canvas", "components": [{"type": "Canvas",
          "fields": {"referenceResolution": [0, 0], "matchWidthOrHeight": 7}}]})");
  ASSERT_TRUE(parsed) << parsed.error;
  // The screen is set before the canvas exists and is half the usual 1080 x 1920, so falling back
  // to that size as the reference would show up as a scale of 0.5. The fixture's destructor resets
  // the device.
  Device::SetScreen(540, 960, 0);
  GameObject* canvas = Instantiate(*parsed.value);
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 1.0f);
  // The canvas made the rect transform it lacked.
  auto* rt = canvas->GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->WorldRect(), Rect(0, 0, 540, 960));
}

}  // namespace
}  // namespace engine::testing_ui
