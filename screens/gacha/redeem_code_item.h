// The redeem-code item of the market's promotion tab.
//
// V_RedeemCodeField: one field of four characters. SetText is the input's change (typed,
// deleted or pasted); a text longer than a field hands what does not fit to the navigator, which
// spreads it over the following fields (a pasted whole code fills them all).
// V_RedeemCodeFieldNavigator: joins the fields' texts in upper case with "-" once every field is
// full, and reports the code only when it matches the promotion's pattern; a full code that does
// not match counts as not complete, and a pattern that does not compile matches nothing
// (logged).
// P_RedeemCodeItem: on enable reads the current promotion: ready (fields editable, validate
// button active only for a valid full code) or on cooldown (fields locked, countdown); validate
// sends the code and opens the prize wheel, or shows the popup of the server's error key.
// PromotionsErrorsLibrary: error keys to popup texts ("PromotionsErrorsLibrary" of bundle
// "libraries").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/code_pattern_matcher.h"
#include "frame/pool/poolable_component.h"
#include "frame/time/timer.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "records/gacha_records.h"
#include "records/promotion_records.h"
#include "ui/buttons/common_button.h"

namespace zq {

struct ErrorLocalizationKeys {
  std::string TitleKey;
  std::string DescriptionKey;
  friend bool operator==(const ErrorLocalizationKeys&, const ErrorLocalizationKeys&) = default;
};

class PromotionsErrorsLibrary {
 public:
  struct RedeemCodeError {
    std::string ErrorKey;
    ErrorLocalizationKeys LocalizationKeys;
  };
  // {"_errors": [{"ErrorKey": "...", "LocalizationKeys": {"TitleKey": "...",
  // "DescriptionKey": "..."}}]}
  static std::optional<PromotionsErrorsLibrary> FromJson(std::string_view text, std::string* error);
  // The first entry of exactly that key; else "error_popup_title" and
  // "redeem_code_error_default_description".
  ErrorLocalizationKeys GetErrorLocalizationKeys(const std::string& errorKey) const;

  std::vector<RedeemCodeError> _errors;
};

class V_RedeemCodeField : public engine::Component {
 public:
  static constexpr size_t FIELD_LENGTH_REGEX = 4;

  static void DescribeFields(engine::FieldList<V_RedeemCodeField>& f) {
    f.Add("_inputText", &V_RedeemCodeField::_inputText).Add("_button", &V_RedeemCodeField::_button);
  }

  void SetUp(int32_t index, std::function<void(int32_t)> onFieldSelected,
             std::function<void()> onFieldCompleted, std::function<void()> onFieldUncompleted,
             std::function<void(int32_t, std::string)> onOverflow = nullptr);
  // The input's change: keeps at most four characters and hands the rest on.
  void SetText(const std::string& text);
  void Reset();
  void Focus();
  std::string GetText() const;
  bool IsFull() const;
  void SetInteractable(bool isInteractable);
  bool IsInteractable() const { return interactable_; }

  engine::Ref<engine::Label> _inputText;
  engine::Ref<CommonButton> _button;

 private:
  std::string text_;
  int32_t _index = 0;
  bool interactable_ = true;
  std::function<void(int32_t)> _onSelectedCallback;
  std::function<void()> _onFieldCompletedCallback;
  std::function<void()> _onFieldUncompletedCallback;
  std::function<void(int32_t, std::string)> overflow_;
};

class V_RedeemCodeFieldNavigator : public engine::Component {
 public:
  static constexpr const char* FIELD_CONCATENATION_CHAR = "-";

  static void DescribeFields(engine::FieldList<V_RedeemCodeFieldNavigator>& f) {
    f.Add("_arrayRedeemCodeFields", &V_RedeemCodeFieldNavigator::_arrayRedeemCodeFields);
  }

  void SetUp(std::function<void(const std::string&)> onFieldsFilled,
             std::function<void()> onFieldsUncompleted);
  void SetRegex(const std::string& regex);
  void SetCodeFieldsInteractable(bool areInteractable);
  std::string GetRedeemCode() const;
  void ResetFields();
  bool IsRegexValid(const std::string& code) const;
  int32_t CurrentInputField() const { return _currentInputField; }
  V_RedeemCodeField* Field(size_t i) const {
    return i < _arrayRedeemCodeFields.size() ? _arrayRedeemCodeFields[i].Get() : nullptr;
  }

  std::vector<engine::Ref<V_RedeemCodeField>> _arrayRedeemCodeFields;

 private:
  void CheckCompleted();
  void Spread(int32_t from, std::string rest);

  std::function<void(const std::string&)> _onFieldsCompletedCallback;
  std::function<void()> _onFieldsUncompletedCallback;
  int32_t _currentInputField = 0;
  std::string _codeRegex;
  std::optional<base::CodePatternMatcher> compiled_;
  bool spreading_ = false;
};

class P_RedeemCodeItem : public PoolableComponent {
 public:
  static constexpr float ALPHA_NOT_VISIBLE = 0.f;
  static constexpr float ALPHA_VISIBLE = 1.f;

  static void DescribeFields(engine::FieldList<P_RedeemCodeItem>& f) {
    f.Add("_validateButtonCanvas", &P_RedeemCodeItem::_validateButtonCanvas)
        .Add("_validateButton", &P_RedeemCodeItem::_validateButton)
        .Add("_cooldownCanvas", &P_RedeemCodeItem::_cooldownCanvas)
        .Add("_cooldownText", &P_RedeemCodeItem::_cooldownText)
        .Add("_fieldsNavigator", &P_RedeemCodeItem::_fieldsNavigator);
  }

  // The rounded seconds from `now` to `nextAvailable` (milliseconds since 1970).
  static int64_t CooldownSeconds(int64_t nextAvailable, base::TimePoint now);

  void Refresh();
  void OnValidate();
  void OnRecycled() override { ClearCooldownTimer(); }
  void ClearCooldownTimer();
  void SetValidateButtonIsInteractable(bool flag);
  void SetCodeFieldsInteractable(bool flag);

  const std::string& RedeemCode() const { return _redeemCode; }
  bool ValidateInteractable() const { return validateInteractable_; }
  bool CoolingDown() const { return _redeemCooldownTimer != nullptr; }
  const std::optional<Server::Promotion>& CurrentPromotion() const { return _currentPromotion; }
  void SetErrorsLibrary(PromotionsErrorsLibrary library) { _errorsLibrary = std::move(library); }

  engine::Ref<engine::CanvasGroup> _validateButtonCanvas;
  engine::Ref<CommonButton> _validateButton;
  engine::Ref<engine::CanvasGroup> _cooldownCanvas;
  engine::Ref<engine::Label> _cooldownText;
  engine::Ref<V_RedeemCodeFieldNavigator> _fieldsNavigator;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowState();
  void StartCooldown();
  void OnRedeemed(const std::string& errorKey, const Server::RouletteGachaInfo& roulette);

  std::optional<Server::Promotion> _currentPromotion;
  std::string _redeemCode;
  std::unique_ptr<Timer> _redeemCooldownTimer;
  // The time the cooldown text shows (TimeTextShown; -1: none yet).
  int64_t cooldownShownSeconds_ = -1;
  std::optional<PromotionsErrorsLibrary> _errorsLibrary;
  bool validateInteractable_ = false;
  bool setUp_ = false;
};

}  // namespace zq
