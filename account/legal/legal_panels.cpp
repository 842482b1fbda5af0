/*
 * Runs the legal popups: a policy page in a web view, and panels with one checkable row for each
 * consent. A consent panel's Show sets up the buttons, loads the row template if it has none yet
 * and builds the rows from the pool. A pressed row calls back into the panel, which works out
 * again whether all are accepted and whether the player may go on. Accepting writes the row states
 * into the shared Consents, calls OnUserAccept and closes; recycling gives the rows back. Row i
 * must stay the row of consent i throughout.
 */
#include "account/legal/legal_panels.h"

#include "backend/assets/uc_load_asset.h"
#include "frame/audio/i_audio.h"
#include "frame/audio/sound.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/component_registry.h"
#include "ui/manager/general_utils.h"
#include "ui/text/anchor_to_rich_text_parser.h"
#include "ui/text/html.h"
#include "ui/text/rich_text_link_opener.h"

namespace zq {
namespace {

// Stays silent when there is no project container or no audio in it, so the panels also work
// without them.
void PlayButtonSound() {
  if (di::Container* project = Containers::Project()) {
    if (auto audio = project->TryResolve<IAudio>()) audio->PlaySound(Sound::Button);
  }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// One row.

void LegalConsentItem::Init(int index, const std::string& text, bool accepted,
                            std::function<void()> checkPressedCallback) {
  _index = index;
  _checkPressedCallback = std::move(checkPressedCallback);
  if (_text) _text->SetText(text);
  // Rows are named by their place ("LegalConsent0" first) so a scripted session can tap one.
  if (_checkButton)
    _checkButton->GetGameObject().SetName("LegalConsent" + std::to_string(index - 1));
  SetShown(_background, HasToEnableBackground(index));
  // The row keeps its own copy of the answer; the consent itself is changed only when the panel is
  // accepted.
  CheckState = accepted;
  UpdateLook();
}

// Does not call the callback, so the panel can set all its rows without OnConsentChecked running
// for each of them.
void LegalConsentItem::ForceState(bool newState) {
  CheckState = newState;
  UpdateLook();
}

void LegalConsentItem::OnCheckPressed() {
  CheckState = !CheckState;
  UpdateLook();
  // The state is flipped before the call because the panel reads CheckState from its rows inside
  // the callback.
  if (auto callback = _checkPressedCallback) callback();
}

void LegalConsentItem::UpdateLook() {
  SetShown(_onObject, CheckState);
  SetShown(_offObject, !CheckState);
}

void LegalConsentItem::OnEnable() {
  if (_checkButton)
    _checkButton->AddListener(ButtonListener::Bind(this, &LegalConsentItem::OnCheckPressed));
}

void LegalConsentItem::OnDisable() {
  if (_checkButton) {
    // Undoes OnEnable with the same object and method. Rows are pooled, and without this a reused
    // row would gain one more listener each time and flip twice on a press.
    _checkButton->RemoveListener(ButtonListener::Bind(this, &LegalConsentItem::OnCheckPressed));
  }
}

// Privacy-policy panel.

void LegalConditionsPanel::Show(std::shared_ptr<LegalConditionsPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  if (_webView) {
    _webView->SetBackButtonEnabled(false);
    _webView->SetToolbarShown(false);
    _webView->SetReferenceRect(_referenceRectTransform.Get());
    _webView->SetOpenLinksExternally(true);
    const auto& condition = Params()->LegalConditionsToAccept;
    // With no condition given, an empty page is loaded, so that a text from an earlier showing
    // does not stay in view.
    _webView->LoadHtmlString(condition ? condition->HtmlFile : std::string(), "");
    _webView->Show(false, 0.4f);
  }
  if (_acceptButton)
    _acceptButton->AddListener(ButtonListener::Bind(this, &LegalConditionsPanel::OnAccept));
  AnimateOnDataLoaded();
}

void LegalConditionsPanel::OnAccept() {
  // Ignores a press that arrives once the panel is no longer shown.
  if (!IsShown()) return;
  PlayButtonSound();
  // Called on a copy, since recycling sets OnUserAccept to nullptr and the callback may itself
  // close the panel.
  if (auto callback = Params()->OnUserAccept) callback();
  Close();
}

void LegalConditionsPanel::OnRecycled() {
  if (_webView) _webView->Hide(false, 0.4f);
  if (_acceptButton) _acceptButton->RemoveListeners();
  AUiPresenter::OnRecycled();
}

// Consent panels.

template <class T>
void ALegalConsentsPanel<T>::Show(std::shared_ptr<T> parameters) {
  // Must come first: the lines below read this showing's settings through Params().
  AUiPresenter<T>::Show(std::move(parameters));
  // A showing starts from a clean slate even if the last one was never recycled.
  if (_checkBox) _checkBox->RemoveListeners();
  if (_acceptButton) _acceptButton->RemoveListeners();
  SetShown(_acceptAllObject, this->Params()->ShowAcceptAll);
  // With -1 the player may accept from the start. With an index of 0 or more, accept stays
  // disabled until a press on a row or on the accept-all box opens it.
  _canContinue = this->Params()->ForceToAcceptConsent < 0;
  ShowTerms();
  ApplyButtonStates();
  if (_checkBox)
    _checkBox->AddListener(ButtonListener::Bind(this, &ALegalConsentsPanel::OnAcceptAllPressed));
  if (_acceptButton) {
    _acceptButton->AddListener(ButtonListener::Bind(this, &ALegalConsentsPanel::OnAcceptPressed));
    // A second listener on the same button, added after the one that hands back the answers, as
    // closing first would make OnAcceptPressed return early.
    _acceptButton->AddListener(ButtonListener::Bind(this, &ALegalConsentsPanel::CloseAfterAccept));
  }
  if (_legalConsentsItemPool) {
    BuildItems();
  } else if (!itemTemplateRequested_) {
    itemTemplateRequested_ = true;
    // Marks which showing asked for the template, as this pooled panel may be serving another one
    // when the load answers.
    uint64_t generation = this->PoolGeneration();
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<LegalConsentItem>("ui", "LegalConsentItem", LoadingAssetType::Synchronous)
        .OnSuccess([this, generation](const std::shared_ptr<LegalConsentItem>& item) {
          // Kept even if this showing is over, so later showings build their rows without a load.
          _legalConsentsItemPool = item;
          if (this->IsServing(generation) && this->IsShown()) BuildItems();
        })
        .OnFail([this](const ZqError& error) {
          // Lets a later Show try the load again.
          itemTemplateRequested_ = false;
          // Without its rows the panel cannot be answered: say so and offer the restart rather
          // than leave the player before a panel that never accepts.
          LoggerUtil::LogError(LoggerTags::Default,
                               "Legal: the consent row template ui/LegalConsentItem could not be "
                               "loaded: " +
                                   error.ToString());
          GeneralUtils::DefaultFatalErrorHandler(error);
        });
  }
  this->AnimateOnDataLoaded();
}

template <class T>
void ALegalConsentsPanel<T>::BuildItems() {
  // Rows of an earlier build go back to the pool first, or they would stay in the container beside
  // the new ones.
  ReturnItems();
  const auto& consents = this->Params()->Consents;
  if (consents && _legalConsentsItemPool) {
    int index = 0;
    for (const auto& consent : consents->ConsentsList) {
      ++index;
      auto* item =
          ObjectPool::Get<LegalConsentItem>(*_legalConsentsItemPool, _container.Get(), false);
      // A null consent still gets a row, empty and unchecked, so that rows and consents keep the
      // same positions. The index passed starts at 1, while the list starts at 0.
      item->Init(index, consent ? consent->Text : std::string(), consent && consent->Accepted,
                 [this] { OnConsentChecked(); });
      _legalConsentItems.push_back(item);
    }
  }
  AfterItemsBuilt();
}

template <class T>
void ALegalConsentsPanel<T>::OnConsentChecked() {
  PlayButtonSound();
  bool all = true;
  // One unchecked row is enough to turn the accept-all box off, and checking the last open row
  // turns it on.
  for (auto* item : _legalConsentItems) all = all && item->CheckState;
  _allAcceptedState = all;
  int forced = this->Params()->ForceToAcceptConsent;
  if (forced >= 0) {
    // With three rows and a forced index of 2, only the third row decides. An index past the end,
    // such as 3, keeps accept disabled.
    _canContinue = forced < static_cast<int>(_legalConsentItems.size()) &&
                   _legalConsentItems[forced]->CheckState;
  }
  ApplyButtonStates();
}

template <class T>
void ALegalConsentsPanel<T>::OnAcceptAllPressed() {
  // Turns the whole list one way: with one of two rows checked the state is false, so a press
  // checks both, and the next press clears both.
  _allAcceptedState = !_allAcceptedState;
  if (this->Params()->ForceToAcceptConsent >= 0) _canContinue = _allAcceptedState;
  ApplyButtonStates();
  for (auto* item : _legalConsentItems) item->ForceState(_allAcceptedState);
}

template <class T>
void ALegalConsentsPanel<T>::ApplyButtonStates() {
  if (_checkAnimation) {
    if (_allAcceptedState) {
      _checkAnimation->Stop();
    } else {
      _checkAnimation->Play();
    }
  }
  SetShown(_onImage, _allAcceptedState);
  SetShown(_offImage, !_allAcceptedState);
  SetShown(_acceptDisableObject, !_canContinue);
  SetShown(_acceptEnableObject, _canContinue);
}

template <class T>
void ALegalConsentsPanel<T>::OnAcceptPressed() {
  if (!this->IsShown()) return;
  PlayButtonSound();
  const auto& consents = this->Params()->Consents;
  if (consents) {
    // Bounded by both lists, so answers are written only where a row and a consent exist; if the
    // rows were never built, the consents keep their values.
    for (size_t i = 0; i < _legalConsentItems.size() && i < consents->ConsentsList.size(); ++i) {
      if (consents->ConsentsList[i])
        consents->ConsentsList[i]->Accepted = _legalConsentItems[i]->CheckState;
    }
  }
  if (auto callback = this->Params()->OnUserAccept) callback(consents);
}

template <class T>
void ALegalConsentsPanel<T>::CloseAfterAccept() {
  // OnUserAccept may already have closed the panel.
  if (this->IsShown()) this->Close();
}

template <class T>
void ALegalConsentsPanel<T>::ReturnItems() {
  // The list is emptied before the rows are recycled, so nothing that runs during recycling finds
  // a row already given back. A moved-from vector has no guaranteed content, hence the clear().
  std::vector<LegalConsentItem*> items = std::move(_legalConsentItems);
  _legalConsentItems.clear();
  for (auto* item : items) item->ForceRecycle();
}

template <class T>
void ALegalConsentsPanel<T>::OnRecycled() {
  // The base may let go of the parameters here, so the steps after it use only the panel's own
  // fields.
  AUiPresenter<T>::OnRecycled();
  _allAcceptedState = false;
  _canContinue = false;
  if (_scroll) _scroll->SetNormalizedPosition({0.f, 1.f});
  if (_acceptButton) _acceptButton->RemoveListeners();
  if (_checkBox) _checkBox->RemoveListeners();
  ReturnItems();
}

// The template's bodies are in this source file, so each parameter type needs its own
// instantiation here; a new panel without one would fail to link.
template class ALegalConsentsPanel<LegalConsentsPanelParams>;
template class ALegalConsentsPanel<LegalConsentsAndTermsPanelParams>;

void LegalConsentsAndTermsPanel::ShowTerms() {
  // Passed by address, so it has to outlive the Parse call.
  AnchorToRichTextParser parser(_settings);
  if (_terms) _terms->SetText(Html::Parse(HtmlConfig(true, &parser), Params()->Terms));
}

void LegalConsentsAndTermsPanel::AfterItemsBuilt() {
  // The rows have just changed the height of the content, so the layout is worked out again.
  if (_verticalLayoutGroup) _verticalLayoutGroup->Rebuild();
}

// Only the concrete panels are registered, not the template they share.
void RegisterLegalPanelComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<LegalConsentItem>("LegalConsentItem");
  registry.Register<LegalConditionsPanel>("LegalConditionsPanel");
  registry.Register<LegalConsentsPanel>("LegalConsentsPanel");
  registry.Register<LegalConsentsAndTermsPanel>("LegalConsentsAndTermsPanel");
  registry.Register<RichTextLinkOpener>("RichTextLinkOpener");
}

}  // namespace zq
