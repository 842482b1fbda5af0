// The legal panels, shown through UIManager::Show with their parameters
// (account/legal/legal_panel_params.h):
//
//   - LegalConditionsPanel ("LegalConditionsPopup"): the privacy policy's HTML in the in-app web
//     view and one accept button; links open in the device browser.
//   - LegalConsentsPanel ("LegalConsentsPopup"): one check row (LegalConsentItem) per consent,
//     an optional accept-all box and the accept control.
//   - LegalConsentsAndTermsPanel ("LegalAndTermsConsentsPopup"): the same with the policy above
//     the rows, converted to rich text with tappable links (ui/text/html.h).
//
// Accepting copies each row's check into the matching consent's Accepted and hands the same
// Consents back through OnUserAccept; the panel then closes. With ForceToAcceptConsent >= 0 the
// accept control shows its enabled look only while that row is checked. The back key does not
// close them. Rows come from the template "LegalConsentItem" of bundle "ui", loaded on the first
// showing and kept with the panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/legal/legal_panel_params.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/timeline.h"
#include "platform/engine/ui/web_view.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/text/anchor_settings.h"

namespace zq {

// One check row of a consent panel.
class LegalConsentItem : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<LegalConsentItem>& f) {
    f.Add("_text", &LegalConsentItem::_text)
        .Add("_background", &LegalConsentItem::_background)
        .Add("_offObject", &LegalConsentItem::_offObject)
        .Add("_onObject", &LegalConsentItem::_onObject)
        .Add("_checkButton", &LegalConsentItem::_checkButton);
  }

  void Init(int index, const std::string& text, bool accepted,
            std::function<void()> checkPressedCallback);
  void ForceState(bool newState);
  // Odd indices (the first, third... row, counted from 1) show the background.
  static bool HasToEnableBackground(int index) { return index % 2 == 1; }
  bool CheckState = false;
  int Index() const { return _index; }
  // What a tap on the row does.
  void OnCheckPressed();

  engine::Ref<engine::Label> _text;
  engine::Ref<engine::GameObject> _background;
  engine::Ref<engine::GameObject> _offObject;
  engine::Ref<engine::GameObject> _onObject;
  engine::Ref<CommonButton> _checkButton;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateLook();

  std::function<void()> _checkPressedCallback;
  int _index = 0;
};

class LegalConditionsPanel : public AUiPresenter<LegalConditionsPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<LegalConditionsPanel>& f) {
    f.Add("_webView", &LegalConditionsPanel::_webView)
        .Add("_referenceRectTransform", &LegalConditionsPanel::_referenceRectTransform)
        .Add("_acceptButton", &LegalConditionsPanel::_acceptButton);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<LegalConditionsPanelParams> parameters) override;
  void OnRecycled() override;
  void OnAccept();

  engine::Ref<engine::WebView> _webView;
  engine::Ref<engine::RectTransform> _referenceRectTransform;
  engine::Ref<CommonButton> _acceptButton;
};

// What the two consent panels share; T is their parameter class.
template <class T>
class ALegalConsentsPanel : public AUiPresenter<T> {
 public:
  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<T> parameters) override;
  void OnRecycled() override;

  // The handlers of the controls (public for scripted sessions and tests).
  void OnConsentChecked();
  void OnAcceptAllPressed();
  void OnAcceptPressed();
  void CloseAfterAccept();

  bool AllAcceptedState() const { return _allAcceptedState; }
  bool CanContinue() const { return _canContinue; }
  const std::vector<LegalConsentItem*>& Items() const { return _legalConsentItems; }

  engine::Ref<engine::GameObject> _container;
  engine::Ref<engine::GameObject> _acceptEnableObject;
  engine::Ref<engine::GameObject> _acceptDisableObject;
  engine::Ref<engine::GameObject> _acceptAllObject;
  engine::Ref<CommonButton> _acceptButton;
  engine::Ref<CommonButton> _checkBox;
  engine::Ref<engine::GameObject> _onImage;
  engine::Ref<engine::GameObject> _offImage;
  engine::Ref<engine::Timeline> _checkAnimation;
  engine::Ref<engine::ScrollRect> _scroll;

 protected:
  template <class P>
  static void DescribeCommon(engine::FieldList<P>& f) {
    f.Add("_container", Member<P>(&ALegalConsentsPanel::_container))
        .Add("_acceptEnableObject", Member<P>(&ALegalConsentsPanel::_acceptEnableObject))
        .Add("_acceptDisableObject", Member<P>(&ALegalConsentsPanel::_acceptDisableObject))
        .Add("_acceptAllObject", Member<P>(&ALegalConsentsPanel::_acceptAllObject))
        .Add("_acceptButton", Member<P>(&ALegalConsentsPanel::_acceptButton))
        .Add("_checkBox", Member<P>(&ALegalConsentsPanel::_checkBox))
        .Add("_onImage", Member<P>(&ALegalConsentsPanel::_onImage))
        .Add("_offImage", Member<P>(&ALegalConsentsPanel::_offImage))
        .Add("_checkAnimation", Member<P>(&ALegalConsentsPanel::_checkAnimation))
        .Add("_scroll", Member<P>(&ALegalConsentsPanel::_scroll));
  }
  // A member of this base as one of the panel P.
  template <class P, class M>
  static M P::*Member(M ALegalConsentsPanel::*member) {
    return member;
  }
  // The terms panel's own steps.
  virtual void ShowTerms() {}
  virtual void AfterItemsBuilt() {}

 private:
  void ApplyButtonStates();
  void BuildItems();
  void ReturnItems();

  bool _allAcceptedState = false;
  bool _canContinue = false;
  std::shared_ptr<LegalConsentItem> _legalConsentsItemPool;  // the row template, once loaded
  bool itemTemplateRequested_ = false;
  std::vector<LegalConsentItem*> _legalConsentItems;
};

class LegalConsentsPanel : public ALegalConsentsPanel<LegalConsentsPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<LegalConsentsPanel>& f) { DescribeCommon(f); }
};

class LegalConsentsAndTermsPanel : public ALegalConsentsPanel<LegalConsentsAndTermsPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<LegalConsentsAndTermsPanel>& f) {
    DescribeCommon(f);
    f.Add("_terms", &LegalConsentsAndTermsPanel::_terms)
        .Add("_settings", &LegalConsentsAndTermsPanel::_settings)
        .Add("_verticalLayoutGroup", &LegalConsentsAndTermsPanel::_verticalLayoutGroup);
  }

  engine::Ref<engine::Label> _terms;
  AnchorSettings _settings;
  engine::Ref<engine::LayoutGroup> _verticalLayoutGroup;

 protected:
  void ShowTerms() override;
  void AfterItemsBuilt() override;
};

// Names the panels' components for templates.
void RegisterLegalPanelComponents();

}  // namespace zq
