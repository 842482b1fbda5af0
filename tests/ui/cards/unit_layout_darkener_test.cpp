// An invalid card is darkened by its template's own darkener, or by the one it was given.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/cards/p_unit_layout.h"
#include "ui/effects/graphics_darkener.h"

namespace zq {
namespace {

// The initial -1 is a value SetColor cannot write, so a test can tell a darkener that was not
// called from one told invalid (0) or valid (1).
class CountingDarkener final : public ICardDarkener {
 public:
  void SetColor(bool isValid) override { last = isValid ? 1 : 0; }
  int last = -1;
};

TEST(UnitLayoutDarkenerTest, TheTemplatesDarkenerFollowsValidityUnlessOneIsGiven) {
  engine::TestEngine engine;
  engine::GameObject* card = engine.CreateGameObject("Card");
  card->AddComponent<engine::RectTransform>();
  auto* layout = card->AddComponent<P_UnitLayout>();
  // The darkener joins the card after the layout, so the layout cannot have picked it up at the
  // moment it was itself added.
  auto* darkener = card->AddComponent<GraphicsDarkener>();
  engine::GameObject* picture = engine::CreateGameObject("Picture", card);
  picture->AddComponent<engine::RectTransform>();
  auto* image = picture->AddComponent<engine::Image>();
  darkener->_images.push_back(image);

  layout->SetValid(false);
  EXPECT_EQ(image->GetColor(), darkener->_defaultDarkColor);
  layout->SetValid(true);
  EXPECT_EQ(image->GetColor(), engine::Color::White());

  CountingDarkener given;
  layout->SetDarkener(&given);
  // The picture is white from the valid verdict above. If it stays white here, the given darkener
  // replaced the template's one instead of running beside it.
  layout->SetValid(false);
  EXPECT_EQ(given.last, 0);
  EXPECT_EQ(image->GetColor(), engine::Color::White());
}

}  // namespace
}  // namespace zq
