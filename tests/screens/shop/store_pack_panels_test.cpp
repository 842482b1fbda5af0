// The shop's store-pack panels: the countdown's whole seconds, the models the presenter builds
// from the chosen packs, and the panels laid out on the shipped templates (a template or a bundle
// that does not load is skipped and the next panel follows; an empty featured entry hides its
// container).
#include "screens/shop/store_pack_panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/rect_transform.h"
#include "screens/shop/shop_components.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

PanelInfo Info(const std::string& id, const std::string& prefab, bool timer, bool unlimited) {
  PanelInfo info;
  info.Id = id;
  info.HasToShow = true;
  info.TitleKey = id + "_title";
  info.DescriptionKey = id + "_desc";
  info.AssetBundleName = "shop";
  info.AssetPrefabName = prefab;
  info.HasTimer = timer;
  info.EndTime = timer ? 90500 : 0;
  info.LocalizedPrice = "4,99 €";
  info.IsUnlimited = unlimited;
  info.RemainingStock = 2;
  info.MaxStock = 3;
  info.IsRibbonActive = true;
  info.RibbonTextKey = "ribbon_best_value";
  return info;
}

TEST(StorePackPanelViewModelHelper, CountdownRoundsToTheNearestSecondHalvesToEven) {
  struct Case {
    int64_t end;
    int64_t now;
    int64_t seconds;
  };
  for (const Case& c : std::vector<Case>{{90500, 0, 90},
                                         {91500, 0, 92},
                                         {60000, 0, 60},
                                         {60499, 0, 60},
                                         {60501, 0, 61},
                                         {0, 5000, -5}}) {
    EXPECT_EQ(StorePackPanelViewModelHelper::CountdownSeconds(c.end, c.now), c.seconds)
        << c.end << " - " << c.now;
  }
}

TEST(StorePackPanelsPresenter, BuildsOneModelPerChosenPackAndOpensTheTappedOne) {
  std::vector<std::string> opened;
  const base::TimePoint now = base::FromUnixMillis(0);
  StorePackPanelsPresenter presenter([&](const std::string& id) { opened.push_back(id); },
                                     [now] { return now; });
  int changes = 0;
  presenter.Changed.Add([&] { ++changes; });

  StorePackPanelOutputData data;
  data.HighPriorityPanelInfo = Info("starter", "StorePackPanelFeatured", false, false);
  data.Panels = {Info("weekly", "StorePackPanel", true, true), PanelInfo{}};
  presenter.Update(data);

  EXPECT_EQ(changes, 1);
  const StorePackPanelViewModel& featured = presenter.HighPriorityPanel();
  EXPECT_TRUE(featured.HasToShow);
  EXPECT_EQ(featured.Id, "starter");
  EXPECT_EQ(featured.LocalizedPrice, "4,99 €");
  EXPECT_EQ(featured.AssetPrefabName, "StorePackPanelFeatured");
  EXPECT_FALSE(featured.HasTimer);
  ASSERT_EQ(presenter.Panels().size(), 2u);
  const StorePackPanelViewModel& weekly = presenter.Panels()[0];
  EXPECT_TRUE(weekly.HasTimer);
  EXPECT_TRUE(weekly.IsUnlimited);
  EXPECT_EQ(weekly.CountdownSeconds, 90);
  // An entry not to show carries nothing else.
  EXPECT_FALSE(presenter.Panels()[1].HasToShow);
  EXPECT_TRUE(presenter.Panels()[1].Id.empty());
  EXPECT_FALSE(static_cast<bool>(presenter.Panels()[1].OnOpenPressed));

  ASSERT_TRUE(static_cast<bool>(weekly.OnOpenPressed));
  weekly.OnOpenPressed();
  featured.OnOpenPressed();
  EXPECT_EQ(opened, (std::vector<std::string>{"weekly", "starter"}));

  // An empty featured entry: the next update shows none.
  data.HighPriorityPanelInfo = PanelInfo{};
  presenter.Update(data);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(presenter.HighPriorityPanel().HasToShow);
}

class StorePackPanelsViewTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterShopComponents();
    featured_ = engine::CreateUiObject("FeaturedPacks", nullptr);
    list_ = engine::CreateUiObject("PackPanels", nullptr);
    presenter_ = std::make_shared<StorePackPanelsPresenter>(
        [this](const std::string& id) { opened_.push_back(id); },
        [] { return base::FromUnixMillis(0); });
  }
  void TearDown() override {
    view_.Recycle();
    ShippedUiFixture::TearDown();
  }
  static bool Shown(const engine::Ref<engine::Label>& label) {
    return label && label->GetGameObject().ActiveSelf();
  }

  engine::RectTransform* featured_ = nullptr;
  engine::RectTransform* list_ = nullptr;
  std::shared_ptr<StorePackPanelsPresenter> presenter_;
  StorePackPanelsView view_;
  std::vector<std::string> opened_;
  int layouts_ = 0;
};

TEST_F(StorePackPanelsViewTest, PlacesEachPanelFromItsTemplateAndSkipsOneThatDoesNotLoad) {
  view_.Configure(&list_->GetGameObject(), &featured_->GetGameObject(), presenter_,
                  [this] { ++layouts_; });
  EXPECT_EQ(layouts_, 1);  // nothing chosen yet: no panel, and the screen laid out once
  EXPECT_FALSE(featured_->GetGameObject().ActiveSelf());

  StorePackPanelOutputData data;
  data.HighPriorityPanelInfo = Info("starter", "StorePackPanelFeatured", false, false);
  PanelInfo elsewhere = Info("elsewhere", "StorePackPanel", false, false);
  elsewhere.AssetBundleName = "no_such_bundle";
  data.Panels = {Info("weekly", "StorePackPanel", true, true),
                 Info("broken", "NoSuchPanelTemplate", false, false), elsewhere,
                 Info("season", "StorePackPanel", false, false)};
  presenter_->Update(data);
  // The templates load one after another; the screen is laid out once they all have.
  engine_.RunUntil([&] { return layouts_ == 2; }, 5.0);
  EXPECT_EQ(layouts_, 2);
  ASSERT_NE(view_.HighPriorityPanel(), nullptr);
  EXPECT_TRUE(featured_->GetGameObject().ActiveSelf());
  EXPECT_GT(view_.HighPriorityHeight(), 0.f);
  ASSERT_EQ(view_.Panels().size(), 2u);  // the broken ones skipped, the next one shown
  StorePackPanelView* weekly = view_.Panels()[0].Get();
  StorePackPanelView* season = view_.Panels()[1].Get();
  ASSERT_TRUE(weekly && season);
  EXPECT_EQ(weekly->Model()->Id, "weekly");
  EXPECT_EQ(season->Model()->Id, "season");
  EXPECT_EQ(weekly->_openButton->GetGameObject().Name(), "OpenPack_weekly");
  // One under the other, a gap between; the list's height is theirs.
  const float height = weekly->GetComponent<engine::RectTransform>()->SizeDelta().y;
  EXPECT_FLOAT_EQ(season->GetComponent<engine::RectTransform>()->AnchoredPosition().y,
                  -(height + StorePackPanelsView::kGap));
  EXPECT_FLOAT_EQ(view_.PanelsHeight(), 2 * height + StorePackPanelsView::kGap);
  // A timed, unlimited pack: the countdown shown, the stock line hidden; the reverse without.
  EXPECT_TRUE(Shown(weekly->_schedule));
  EXPECT_FALSE(Shown(weekly->_stock));
  EXPECT_FALSE(Shown(season->_schedule));
  EXPECT_TRUE(Shown(season->_stock));
  EXPECT_EQ(season->_price->Text(), "4,99 €");

  weekly->_openButton->ForceAwake();
  weekly->_openButton->OnPointerDown();
  weekly->_openButton->OnPointerClick();
  EXPECT_EQ(opened_, std::vector<std::string>{"weekly"});

  // The featured pack gone: its container hidden; a list without panels is emptied.
  data.HighPriorityPanelInfo = PanelInfo{};
  data.Panels.clear();
  presenter_->Update(data);
  EXPECT_FALSE(featured_->GetGameObject().ActiveSelf());
  EXPECT_EQ(view_.HighPriorityPanel(), nullptr);
  EXPECT_TRUE(view_.Panels().empty());
  EXPECT_FLOAT_EQ(view_.PanelsHeight(), 0.f);

  // Once recycled, updates no longer reach the view.
  view_.Recycle();
  data.Panels = {Info("weekly", "StorePackPanel", true, true)};
  presenter_->Update(data);
  EXPECT_TRUE(view_.Panels().empty());
  EXPECT_EQ(layouts_, 3);
}

}  // namespace
}  // namespace zq
