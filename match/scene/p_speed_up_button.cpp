/*
 * Cycles the match through the unlocked game speeds and shows the current one as a centred row of
 * icons. Setup asks for the fastest unlocked speed, and the answer fixes the starting speed,
 * measures the layout and enables the button. A click picks the next speed, reports it as a claim
 * when the service is there, and then raises OnSpeedChange.
 */
#include "match/scene/p_speed_up_button.h"

#include "economy/claims/claim_groups.h"
#include "economy/claims/uc_claim_completed.h"
#include "economy/progression/uc_get_unlocked_game_speed.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {

void QueryUnlocks(std::function<void(EGameSpeed)> onSuccess,
                  std::function<void(const ZqError&)> onFail) {
  ObjectPool::Get<UC_GetUnlockedGameSpeed>()
      ->Get()
      .OnSuccess([onSuccess](const EGameSpeed& s) { onSuccess(s); })
      .OnFail([onFail](const ZqError& e) { onFail(e); });
}

// One query shared by all buttons, created on first use, so a replacement affects each later
// Setup.
P_SpeedUpButton::UnlockedSpeedQuery& Query() {
  static P_SpeedUpButton::UnlockedSpeedQuery query = &QueryUnlocks;
  return query;
}

}  // namespace

void P_SpeedUpButton::SetUnlockedSpeedQuery(UnlockedSpeedQuery query) {
  // An empty query restores the default one.
  Query() = query ? std::move(query) : UnlockedSpeedQuery(&QueryUnlocks);
}

void P_SpeedUpButton::Awake() {
  // The flag keeps a repeated Awake from adding a second listener, which would advance two speeds
  // per click.
  if (button && !listening_) {
    button->AddListener(base::Callback<void()>::Bind(this, &P_SpeedUpButton::OnButtonClicked));
    listening_ = true;
  }
}

void P_SpeedUpButton::Setup(EGameSpeed pInitialGameSpeed) {
  initialGameSpeed = pInitialGameSpeed;
  engine::Ref<P_SpeedUpButton> self(this);
  Query()(
      [self](EGameSpeed s) {
        // The answer may come after the button is gone, hence the check.
        if (self) self->OnGetGameSpeedSuccess(s);
      },
      [self](const ZqError& e) {
        if (self) self->OnGetGameSpeedFailed(e);
      });
}

void P_SpeedUpButton::OnGetGameSpeedSuccess(EGameSpeed speed) {
  fastestUnlockedSpeed = speed;
  // An initial speed above the unlocked one is lowered and the listeners are told: QUAD with only
  // DOUBLE unlocked starts at DOUBLE. A lower initial speed is kept and raises no event.
  if (speed < initialGameSpeed) {
    currentGameSpeed = speed;
    OnSpeedChange(currentGameSpeed);
  } else {
    currentGameSpeed = initialGameSpeed;
  }
  DoSetup();
}

void P_SpeedUpButton::OnGetGameSpeedFailed(const ZqError& error) {
  GeneralUtils::DefaultErrorLogger(error);
  currentGameSpeed = EGameSpeed::NORMAL;
  DoSetup();
}

void P_SpeedUpButton::DoSetup() {
  // The widths must be read before UpdateFFImages, which centres the row with them; the first
  // icon's width stands for all.
  if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>())
    containerWidth = rect->Size().x;
  if (!ffImages.empty() && ffImages[0]) {
    if (auto* rect = ffImages[0]->GetGameObject().GetComponent<engine::RectTransform>()) {
      ffImageWidth = rect->Size().x;
    }
  }
  UpdateFFImages();
  if (button) button->SetIsInteractable(CanBeInteractable());
}

void P_SpeedUpButton::SetInteractable(bool interactable) {
  // A request to enable is granted only if CanBeInteractable agrees; a request to disable always
  // holds.
  if (button) button->SetIsInteractable(interactable && CanBeInteractable());
}

void P_SpeedUpButton::OnButtonClicked() {
  // With QUAD unlocked the cycle is NORMAL, DOUBLE, QUAD, NORMAL; with DOUBLE it is NORMAL,
  // DOUBLE, NORMAL. PAUSED does not change on a click.
  switch (currentGameSpeed) {
    case EGameSpeed::QUAD:
      currentGameSpeed = EGameSpeed::NORMAL;
      break;
    case EGameSpeed::DOUBLE:
      currentGameSpeed =
          fastestUnlockedSpeed > EGameSpeed::DOUBLE ? EGameSpeed::QUAD : EGameSpeed::NORMAL;
      break;
    case EGameSpeed::NORMAL:
      currentGameSpeed =
          fastestUnlockedSpeed > EGameSpeed::NORMAL ? EGameSpeed::DOUBLE : EGameSpeed::NORMAL;
      break;
    case EGameSpeed::PAUSED:
      break;
  }
  // Without listeners no claim is made, but the icons still follow the new speed.
  if (OnSpeedChange.Count() > 0) CompleteClaim();
  UpdateFFImages();
}

void P_SpeedUpButton::CompleteClaim() {
  Server::Claim claim;
  claim.id = std::to_string(static_cast<int32_t>(currentGameSpeed));
  claim.groupName = ClaimGroups::GameplaySpeed;
  engine::Ref<P_SpeedUpButton> self(this);
  auto raise = [self] {
    // Reads the speed when it runs, not when the click came, so after two quick clicks a late
    // completion reports the latest speed.
    if (self) self->OnSpeedChange(self->currentGameSpeed);
  };
  if (auto claims = Containers::TryResolve<IUC_ClaimCompleted>()) {
    claims->ClaimCompleted(claim, raise);
  } else {
    raise();
  }
}

void P_SpeedUpButton::UpdateFFImages() {
  const int32_t s = static_cast<int32_t>(currentGameSpeed);
  // Any value outside 1 to 3 shows no icons.
  const int32_t n = s >= 1 && s <= 3 ? s : 0;
  // Each icon takes its width plus one spacing. A container of 100, icons of 20 and a spacing of 5
  // with two shown give (100 - 50) / 2, so they sit at 25 and 50.
  float x = (containerWidth - (ffImageWidth + spacing) * static_cast<float>(n)) * 0.5f;
  for (size_t i = 0; i < ffImages.size(); ++i) {
    if (!ffImages[i]) continue;
    engine::GameObject& go = ffImages[i]->GetGameObject();
    const bool shown = static_cast<int32_t>(i) < n;
    go.SetActive(shown);
    if (!shown) continue;
    if (auto* rect = go.GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
    x += spacing + ffImageWidth;
  }
}

}  // namespace zq
