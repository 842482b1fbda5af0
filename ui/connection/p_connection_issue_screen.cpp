/*
 * Builds the blocking screen and its popup in code, and switches them as requests fail and
 * recover. Create assembles the objects while inactive, and activating them runs Awake, which
 * registers the instance and hides everything. From then on ManageConnectionIssue toggles the
 * screen until the error popup takes over; _showingPopUp locks it until the popup's button clears
 * the flag, hides the screen and restarts the app. The overlay class at the end routes each call
 * to the live screen, the fallback or both.
 */
#include "ui/connection/p_connection_issue_screen.h"

#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {
namespace {

// With no localization manager registered, the key itself becomes the visible text.
std::string ScreenText(const std::string& key) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

// Both anchors sit at the parent's centre, so size is the box's full size and position its offset
// from that centre. With a centred pivot, the close box's right edge is at 385 + 55 = 440, which
// is 20 inside the panel's edge at 460.
engine::RectTransform* Box(const std::string& name, engine::GameObject* parent,
                           engine::Vector2 size, engine::Vector2 position) {
  engine::RectTransform* rect = engine::CreateUiObject(name, parent);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// An empty sprite name gives a plain coloured rectangle. A named sprite is set to sliced; the
// image is returned so that a caller can choose another type.
engine::Image* Fill(engine::RectTransform* rect, const std::string& sprite, engine::Color color) {
  auto* image = rect->GetGameObject().AddComponent<engine::Image>();
  if (!sprite.empty()) {
    image->SetSprite({.name = sprite, .size = {120.f, 120.f}});
    image->SetType(engine::ImageType::Sliced);
  }
  image->SetColor(color);
  return image;
}

engine::Label* Text(engine::RectTransform* rect, float size, engine::Color color) {
  auto* label = rect->GetGameObject().AddComponent<engine::Label>();
  label->SetFont("DejaVu Sans");
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetWordWrapping(true);
  label->SetColor(color);
  // Labels ignore taps, so the text on a button does not catch a press meant for the button.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

P_ConnectionIssueScreen* P_ConnectionIssueScreen::Create(engine::GameObject* parent) {
  engine::RectTransform* root = engine::CreateUiObject("ConnectionIssueScreen", parent);
  engine::GameObject* go = &root->GetGameObject();
  // Kept inactive while it is built, so that Awake runs only once _issuePopup is set. Run earlier,
  // it would find no popup to hide.
  go->SetActive(false);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(1000);
  canvas->SetReferenceResolution({1080.f, 1920.f});
  Fill(root, "", {0.04f, 0.06f, 0.12f, 0.72f});  // blocks every tap beneath

  engine::RectTransform* popupRoot = engine::CreateUiObject("ConnectionIssuePopup", go);
  engine::GameObject* popupGo = &popupRoot->GetGameObject();
  engine::RectTransform* panel = Box("Panel", popupGo, {920.f, 720.f}, {0.f, 0.f});
  Fill(panel, "ui/PopupPanel.svg", {1.f, 1.f, 1.f, 1.f});
  engine::GameObject* panelGo = &panel->GetGameObject();
  auto* popup = popupGo->AddComponent<P_ConnectionIssuePopup>();
  popup->_title =
      Text(Box("Title", panelGo, {800.f, 140.f}, {0.f, 250.f}), 62.f, {0.75f, 0.25f, 0.23f, 1.f});
  popup->_message =
      Text(Box("Message", panelGo, {800.f, 280.f}, {0.f, 30.f}), 44.f, {0.11f, 0.16f, 0.29f, 1.f});
  engine::RectTransform* button = Box("Button", panelGo, {480.f, 150.f}, {0.f, -240.f});
  Fill(button, "ui/PopupButton.svg", {0.24f, 0.44f, 0.85f, 1.f});
  popup->_buttonCanvasGroup = button->GetGameObject().AddComponent<engine::CanvasGroup>();
  popup->_button = button->GetGameObject().AddComponent<CommonButton>();
  engine::RectTransform* buttonText =
      engine::CreateUiObject("ButtonText", &button->GetGameObject());
  popup->_buttonText = Text(buttonText, 54.f, {1.f, 1.f, 1.f, 1.f});
  engine::RectTransform* close = Box("Close", panelGo, {110.f, 110.f}, {385.f, 285.f});
  // Overrides the sliced type that Fill gives to a named sprite.
  Fill(close, "ui/PopupClose.svg", {1.f, 1.f, 1.f, 1.f})->SetType(engine::ImageType::Simple);
  popup->_buttonCloseCanvasGroup = close->GetGameObject().AddComponent<engine::CanvasGroup>();
  popup->_buttonClose = close->GetGameObject().AddComponent<CommonButton>();

  auto* screen = go->AddComponent<P_ConnectionIssueScreen>();
  screen->_issuePopup = popup;
  // Wakes the screen, which hides itself and its popup.
  go->SetActive(true);
  return screen;
}

void P_ConnectionIssueScreen::Awake() {
  // The screen that woke last is the one Instance() returns.
  instance_ = this;
  GetGameObject().SetActive(false);
  if (_issuePopup) _issuePopup->GetGameObject().SetActive(false);
}

void P_ConnectionIssueScreen::ManageConnectionIssue(bool hasIssue) {
  // While the popup is up, a call with false would otherwise hide the screen and the popup with
  // it, leaving the player without the restart button.
  if (_showingPopUp) return;
  const bool was = GetGameObject().ActiveSelf();
  GetGameObject().SetActive(hasIssue);
  // Raised only on a real change: two calls with true in a row raise it once.
  if (was != hasIssue) UIManager::OnScreenChanged.Raise("ConnectionIssueScreen", hasIssue);
}

void P_ConnectionIssueScreen::ShowConnectionErrorPopUp() {
  // ButtonCloseCallback is left unset, so the popup's Show switches the close button off.
  auto params = std::make_shared<Generic1ButtonPopupParams>();
  params->Title = ScreenText("connection_error_popup_title");
  params->Message = ScreenText("connection_error_popup_description");
  params->ButtonText = ScreenText("connection_error_popup_button");
  // The popup keeps this callback, so it holds a Ref that turns empty if the screen is destroyed,
  // and not a bare this.
  engine::Ref<P_ConnectionIssueScreen> self = this;
  params->ButtonCallback = [self] {
    if (self) self->OnPopupButton();
  };
  // The popup lives under this object and can be visible only while its parent is active.
  GetGameObject().SetActive(true);
  _showingPopUp = true;
  if (_issuePopup) {
    _issuePopup->Show(params);
    UIManager::OnScreenChanged.Raise("ConnectionIssuePopup", true);
  } else {
    // Without its popup the screen would block for ever: restart at once.
    OnPopupButton();
  }
}

void P_ConnectionIssueScreen::OnPopupButton() {
  // Must be cleared first: ManageConnectionIssue returns early while the flag is set, and the
  // screen would stay up.
  _showingPopUp = false;
  ManageConnectionIssue(false);
  GeneralUtils::RestartApp();
}

void UiConnectionIssueOverlay::ManageConnectionIssue(bool hasIssue) {
  // Both targets are told, whatever popupOnScreen_ says; that flag only steers the popup.
  if (fallback_) fallback_->ManageConnectionIssue(hasIssue);
  if (auto* screen = P_ConnectionIssueScreen::Instance()) screen->ManageConnectionIssue(hasIssue);
}

void UiConnectionIssueOverlay::ShowConnectionErrorPopUp() {
  auto* screen = P_ConnectionIssueScreen::Instance();
  // Exactly one target shows the error. If popupOnScreen_ is false and there is no fallback, a
  // live screen still takes it; with neither target, nothing happens.
  if (screen && popupOnScreen_) {
    screen->ShowConnectionErrorPopUp();
  } else if (fallback_) {
    fallback_->ShowConnectionErrorPopUp();
  } else if (screen) {
    screen->ShowConnectionErrorPopUp();
  }
}

}  // namespace zq
