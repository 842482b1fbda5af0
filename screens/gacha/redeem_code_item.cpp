/*
 * Turns typed or pasted text into a promotion code and sends it for redemption. A text change
 * enters one field, which trims it, reports whether it is full and passes any surplus on for the
 * next field; once all fields are full, the joined code is tested against the pattern and stored.
 * An edit that leaves the code incomplete or invalid empties the stored code, and validation
 * relies on that. The promotion's state chooses between code entry and a countdown, whose end
 * reads the promotion again. Callbacks must be wired and the pattern set before a code can be
 * accepted.
 */
#include "screens/gacha/redeem_code_item.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "backend/assets/uc_load_asset.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"
#include "screens/gacha/market_ui.h"
#include "store/promotions/uc_get_promotions_configuration.h"
#include "store/promotions/uc_promotion_redeem_code.h"
#include "store/promotions/uc_update_promotion_state.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {
// The code points of a UTF-8 text, each as its bytes.
std::vector<std::string> CodePoints(const std::string& text) {
  // The lead byte alone gives the length: for "é1" (C3 A9 31), C3 takes two bytes and 31 takes
  // one. Continuation bytes are not checked, and a stray one counts as a point of its own. A
  // sequence cut off at the end yields the bytes that remain, because substr stops at the end of
  // the text.
  std::vector<std::string> points;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    points.push_back(text.substr(i, length));
    i += length;
  }
  return points;
}

}  // namespace

// --- PromotionsErrorsLibrary

std::optional<PromotionsErrorsLibrary> PromotionsErrorsLibrary::FromJson(std::string_view text,
                                                                         std::string* error) {
  // Parsing without exceptions turns malformed text into a discarded value, which then fails the
  // object test below like any other wrong root.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  auto fail = [error](const std::string& why) -> std::optional<PromotionsErrorsLibrary> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!doc.is_object()) return fail("not a JSON object");
  PromotionsErrorsLibrary library;
  const auto errors = doc.find("_errors");
  // A document without "_errors" is valid and gives an empty library, so every key gets the
  // default texts. A malformed entry, in contrast, rejects the whole document.
  if (errors == doc.end()) return library;
  if (!errors->is_array()) return fail("_errors: expected array");
  for (size_t i = 0; i < errors->size(); ++i) {
    const nlohmann::json& e = (*errors)[i];
    const std::string at = "_errors[" + std::to_string(i) + "]";
    // The object test must come first, because value() throws on anything that is not an object.
    if (!e.is_object() || !e.value("ErrorKey", nlohmann::json()).is_string()) {
      return fail(at + ".ErrorKey: expected string");
    }
    RedeemCodeError entry;
    entry.ErrorKey = e["ErrorKey"].get<std::string>();
    // Missing keys are accepted as empty texts. Such an entry still matches its error key, so the
    // lookup returns the empty keys and not the defaults.
    const nlohmann::json keys = e.value("LocalizationKeys", nlohmann::json::object());
    if (!keys.is_object()) return fail(at + ".LocalizationKeys: expected object");
    const nlohmann::json title = keys.value("TitleKey", nlohmann::json(""));
    const nlohmann::json description = keys.value("DescriptionKey", nlohmann::json(""));
    if (!title.is_string() || !description.is_string()) {
      return fail(at + ".LocalizationKeys: expected texts");
    }
    entry.LocalizationKeys = {title.get<std::string>(), description.get<std::string>()};
    library._errors.push_back(std::move(entry));
  }
  return library;
}

ErrorLocalizationKeys PromotionsErrorsLibrary::GetErrorLocalizationKeys(
    const std::string& errorKey) const {
  for (const RedeemCodeError& e : _errors) {
    if (e.ErrorKey == errorKey) return e.LocalizationKeys;
  }
  return {"error_popup_title", "redeem_code_error_default_description"};
}

// --- V_RedeemCodeField

void V_RedeemCodeField::SetUp(int32_t index, std::function<void(int32_t)> onFieldSelected,
                              std::function<void()> onFieldCompleted,
                              std::function<void()> onFieldUncompleted,
                              std::function<void(int32_t, std::string)> onOverflow) {
  _index = index;
  _onSelectedCallback = std::move(onFieldSelected);
  _onFieldCompletedCallback = std::move(onFieldCompleted);
  _onFieldUncompletedCallback = std::move(onFieldUncompleted);
  overflow_ = std::move(onOverflow);
  if (_button) {
    // Clearing first keeps a repeated SetUp from leaving Focus bound twice. It also drops
    // listeners that others added to this button.
    _button->RemoveListeners();
    _button->AddListener(base::Callback<void()>::Bind(this, &V_RedeemCodeField::Focus));
  }
}

// Separators are dropped before counting, so "ab-cdEF" keeps "abcd" and hands on "EF". One of the
// two state callbacks runs on each call, even if fullness did not change, so that replacing a
// character in a full field has the whole code tested again. The surplus goes out last, when this
// field already holds its new text.
void V_RedeemCodeField::SetText(const std::string& text) {
  std::string kept;
  std::string rest;
  size_t count = 0;
  for (const std::string& point : CodePoints(text)) {
    if (point == "-" || point == " ") continue;  // a pasted code's separators
    (count++ < FIELD_LENGTH_REGEX ? kept : rest) += point;
  }
  text_ = kept;
  if (_inputText) _inputText->SetText(text_);
  if (IsFull()) {
    if (_onFieldCompletedCallback) _onFieldCompletedCallback();
  } else if (_onFieldUncompletedCallback) {
    _onFieldUncompletedCallback();
  }
  if (!rest.empty() && overflow_) overflow_(_index, std::move(rest));
}

// Runs no callback, unlike SetText with an empty text. The caller has to clear whatever it derived
// from the old text.
void V_RedeemCodeField::Reset() {
  text_.clear();
  if (_inputText) _inputText->SetText("");
}

void V_RedeemCodeField::Focus() {
  if (!interactable_) return;
  if (_onSelectedCallback) _onSelectedCallback(_index);
}

// Only ASCII letters are raised; the bytes of longer characters fall outside a to z and pass
// unchanged, so "abé1" gives "ABé1". The stored text and the label keep the case as entered.
std::string V_RedeemCodeField::GetText() const {
  std::string upper = text_;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Counts characters and not bytes: "é123" is five bytes long but exactly fills a field.
bool V_RedeemCodeField::IsFull() const {
  return CodePoints(text_).size() == FIELD_LENGTH_REGEX;
}

void V_RedeemCodeField::SetInteractable(bool isInteractable) {
  interactable_ = isInteractable;
  if (_button) _button->SetIsInteractable(isInteractable);
}

// --- V_RedeemCodeFieldNavigator

void V_RedeemCodeFieldNavigator::SetUp(std::function<void(const std::string&)> onFieldsFilled,
                                       std::function<void()> onFieldsUncompleted) {
  _onFieldsCompletedCallback = std::move(onFieldsFilled);
  _onFieldsUncompletedCallback = std::move(onFieldsUncompleted);
  for (size_t i = 0; i < _arrayRedeemCodeFields.size(); ++i) {
    V_RedeemCodeField* field = _arrayRedeemCodeFields[i].Get();
    // An empty slot is skipped without shifting the indexes after it, so an index is always a
    // position in the array. While a slot is empty, CheckCompleted cannot report a code.
    if (!field) continue;
    field->SetUp(
        static_cast<int32_t>(i), [this](int32_t index) { _currentInputField = index; },
        [this] { CheckCompleted(); },
        [this] {
          if (!spreading_ && _onFieldsUncompletedCallback) _onFieldsUncompletedCallback();
        },
        [this](int32_t index, std::string rest) { Spread(index + 1, std::move(rest)); });
  }
}

// Works by recursion through the fields' overflow callback: "ABCD-EFGH-JKLM" in field 0 gives
// "EFGHJKLM" to field 1, which gives "JKLM" to field 2. The chain ends when nothing is left over,
// at an empty slot or after the last field, where the remaining text is dropped. The current field
// ends up as the last one reached.
void V_RedeemCodeFieldNavigator::Spread(int32_t from, std::string rest) {
  if (from < 0 || static_cast<size_t>(from) >= _arrayRedeemCodeFields.size()) return;
  V_RedeemCodeField* next = _arrayRedeemCodeFields[static_cast<size_t>(from)].Get();
  if (!next) return;
  _currentInputField = from;
  next->SetText(rest);  // hands on what still does not fit
}

void V_RedeemCodeFieldNavigator::SetRegex(const std::string& regex) {
  _codeRegex = regex;
  std::string error;
  // The pattern comes from the server: matched in linear time, never backtracking.
  compiled_ = base::CodePatternMatcher::Compile(regex, &error);
  if (!compiled_) {
    LoggerUtil::LogError(LoggerTags::Gacha, "Redeem code: the promotion's pattern '" + regex +
                                                "' is refused: " + error);
  }
}

bool V_RedeemCodeFieldNavigator::IsRegexValid(const std::string& code) const {
  return compiled_ && compiled_->Matches(code);
}

// Joins whatever is there, full or not, and the separator depends on position only: with an empty
// middle slot, "ABCD" and "EFGH" give "ABCD--EFGH". Callers that need a finished code must check
// fullness first, as CheckCompleted does.
std::string V_RedeemCodeFieldNavigator::GetRedeemCode() const {
  std::string code;
  for (size_t i = 0; i < _arrayRedeemCodeFields.size(); ++i) {
    if (i > 0) code += FIELD_CONCATENATION_CHAR;
    if (_arrayRedeemCodeFields[i]) code += _arrayRedeemCodeFields[i]->GetText();
  }
  return code;
}

// Returns silently while a field is short, since a field that is not full reports that itself when
// its text changes. Past the loop, one of the two outcomes is reported.
void V_RedeemCodeFieldNavigator::CheckCompleted() {
  for (const auto& field : _arrayRedeemCodeFields) {
    if (!field || !field->IsFull()) return;
  }
  const std::string code = GetRedeemCode();
  if (IsRegexValid(code)) {
    if (_onFieldsCompletedCallback) _onFieldsCompletedCallback(code);
  } else if (_onFieldsUncompletedCallback) {
    // A full code that is not valid is not complete: nothing on screen may be sent.
    _onFieldsUncompletedCallback();
  }
}

void V_RedeemCodeFieldNavigator::SetCodeFieldsInteractable(bool areInteractable) {
  for (const auto& field : _arrayRedeemCodeFields) {
    if (field) field->SetInteractable(areInteractable);
  }
}

// The fields reset silently, so neither navigator callback runs here and the owner must drop its
// stored code itself.
void V_RedeemCodeFieldNavigator::ResetFields() {
  for (const auto& field : _arrayRedeemCodeFields) {
    if (field) field->Reset();
  }
  _currentInputField = 0;
}

// --- P_RedeemCodeItem

int64_t P_RedeemCodeItem::CooldownSeconds(int64_t nextAvailable, base::TimePoint now) {
  const int64_t nowMillis = base::ToUnixMillis(now);
  // In the default rounding mode, halves go to the even number: 2500 ms gives 2 and 3500 ms gives
  // 4. A time just past, such as -400 ms, gives 0, while -600 ms gives -1, and StartCooldown
  // treats only negative results as past.
  return static_cast<int64_t>(
      std::nearbyint(static_cast<double>(nextAvailable - nowMillis) / 1000.0));
}

// The flag makes a second call do nothing; otherwise OnValidate would be bound twice and one press
// would handle the code twice.
void P_RedeemCodeItem::Awake() {
  if (setUp_) return;
  setUp_ = true;
  if (_validateButton) {
    _validateButton->ForceAwake();
    _validateButton->AddListener(base::Callback<void()>::Bind(this, &P_RedeemCodeItem::OnValidate));
  }
  if (_fieldsNavigator) {
    _fieldsNavigator->SetUp(
        [this](const std::string& code) {
          // The stored code and the button change together: a code is present exactly when the
          // navigator last reported a valid one.
          _redeemCode = code;
          SetValidateButtonIsInteractable(true);
        },
        [this] {
          _redeemCode.clear();
          SetValidateButtonIsInteractable(false);
        });
  }
  // A failed load is only logged. The library then stays unset, and OnRedeemed falls back to the
  // default texts.
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<PromotionsErrorsLibrary>("libraries", "PromotionsErrorsLibrary",
                                           LoadingAssetType::Synchronous)
      .OnSuccess([this](const std::shared_ptr<PromotionsErrorsLibrary>& library) {
        if (library) _errorsLibrary = *library;
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Gacha, "Redeem code errors: " + error.ToString());
      });
}

void P_RedeemCodeItem::OnDestroy() {
  // The timer's callbacks capture this object, so they must go before it does.
  ClearCooldownTimer();
  if (_validateButton) {
    _validateButton->RemoveListener(
        base::Callback<void()>::Bind(this, &P_RedeemCodeItem::OnValidate));
  }
}

void P_RedeemCodeItem::OnEnable() {
  // Refresh comes first because it reads the promotion whose pattern is set next.
  Refresh();
  if (_fieldsNavigator && _currentPromotion)
    _fieldsNavigator->SetRegex(_currentPromotion->CodeRegex);
}

void P_RedeemCodeItem::Refresh() {
  // The update has to precede the read, so that the copy kept here reflects a cooldown that has
  // run out.
  ObjectPool::Get<UC_UpdatePromotionNextRedeemAvailable>()->UpdateCurrentPromotion();
  _currentPromotion = ObjectPool::Get<UC_GetPromotionsConfiguration>()->GetCurrentPromotion();
  ShowState();
}

void P_RedeemCodeItem::ShowState() {
  // Without an available promotion, the item keeps the look it had.
  if (!_currentPromotion || !_currentPromotion->IsPromoAvailable) return;
  if (_currentPromotion->IsRedeemAvailable) {
    ClearCooldownTimer();
    if (_validateButtonCanvas) _validateButtonCanvas->SetAlpha(ALPHA_VISIBLE);
    if (_cooldownCanvas) _cooldownCanvas->SetAlpha(ALPHA_NOT_VISIBLE);
    // A valid code entered earlier is still stored, so the button becomes active again without
    // retyping.
    SetValidateButtonIsInteractable(!_redeemCode.empty());
    SetCodeFieldsInteractable(true);
    return;
  }
  if (_validateButtonCanvas) _validateButtonCanvas->SetAlpha(ALPHA_NOT_VISIBLE);
  if (_cooldownCanvas) _cooldownCanvas->SetAlpha(ALPHA_VISIBLE);
  SetCodeFieldsInteractable(false);
  StartCooldown();
}

void P_RedeemCodeItem::StartCooldown() {
  // Needs a current promotion, which ShowState has checked.
  const int64_t s =
      CooldownSeconds(_currentPromotion->NextAvailable, IServerTimeSystem::NowOrDeviceClock());
  ClearCooldownTimer();
  if (s < 0) {
    Refresh();
    return;
  }
  // A fresh timer: the end of the one before cleared its listeners.
  _redeemCooldownTimer = std::make_unique<Timer>();
  cooldownShownSeconds_ = -1;
  _redeemCooldownTimer->OnUpdated.Add([this](std::chrono::milliseconds left) {
    // Updates can come more often than the visible time changes, so the label is written only when
    // the shown value differs.
    const int64_t seconds = market::TimeTextShown(left);
    if (seconds == cooldownShownSeconds_) return;
    cooldownShownSeconds_ = seconds;
    market::SetText(_cooldownText, market::TimeText(left));
  });
  _redeemCooldownTimer->OnEnded.Add([this] {
    // The ended timer goes (a timer may be destroyed from its own callback) and the refresh
    // builds a fresh one when the promotion is still on cooldown.
    _redeemCooldownTimer.reset();
    Refresh();
  });
  // Both listeners are attached before the countdown starts. The cap prevents a very distant date
  // from wrapping when narrowed to 32 bits; INT32_MAX seconds is about 68 years.
  _redeemCooldownTimer->Init(IServerTimeSystem::NowOrDeviceClock(),
                             static_cast<int32_t>(std::min<int64_t>(s, INT32_MAX)));
}

// May be called with no timer. Dropping the pointer also makes CoolingDown() false.
void P_RedeemCodeItem::ClearCooldownTimer() {
  if (_redeemCooldownTimer) _redeemCooldownTimer->Clear();
  _redeemCooldownTimer.reset();
}

void P_RedeemCodeItem::SetValidateButtonIsInteractable(bool flag) {
  // The flag is kept apart from the button because OnValidate tests it, even when no button is
  // assigned.
  validateInteractable_ = flag;
  if (_validateButton) _validateButton->SetIsInteractable(flag);
}

void P_RedeemCodeItem::SetCodeFieldsInteractable(bool flag) {
  if (_fieldsNavigator) _fieldsNavigator->SetCodeFieldsInteractable(flag);
}

void P_RedeemCodeItem::OnValidate() {
  market::Play(Sound::Button);
  if (!_currentPromotion || _redeemCode.empty() || !validateInteractable_) return;
  auto redeem = Containers::TryResolve<IUC_PromotionRedeemCode>();
  if (!redeem) {
    LoggerUtil::LogError(LoggerTags::Gacha, "Redeem code: no redeem use case");
    return;
  }
  // The reply may arrive after this item is gone, so the callback holds a reference and tests it
  // before use.
  engine::Ref<P_RedeemCodeItem> self(this);
  redeem->RedeemCode(
      _currentPromotion->Id, _redeemCode,
      [self](const std::string& errorKey, const Server::RouletteGachaInfo& roulette) {
        if (self) self->OnRedeemed(errorKey, roulette);
      });
}

void P_RedeemCodeItem::OnRedeemed(const std::string& errorKey,
                                  const Server::RouletteGachaInfo& roulette) {
  // An empty key means success. On a refusal the fields and the stored code stay, so the player
  // can correct the entry.
  if (errorKey.empty()) {
    if (_fieldsNavigator) _fieldsNavigator->ResetFields();
    // ResetFields reports nothing, so the stored code and the button are cleared by hand.
    _redeemCode.clear();
    SetValidateButtonIsInteractable(false);
    auto params = std::make_shared<RouletteScreenParams>();
    params->RouletteGachaInfo = roulette;
    params->OnClose = [] {};
    params->Library = market::LoadDefaultRouletteLibrary();
    market::ShowRoulette(params);
    // Reads the promotion again, so that ShowState can switch to the countdown if the redemption
    // started one.
    _currentPromotion = ObjectPool::Get<UC_GetPromotionsConfiguration>()->GetCurrentPromotion();
    ShowState();
    market::SendInteraction("ObtenerRecompensa_Ok");
    return;
  }
  const ErrorLocalizationKeys keys =
      _errorsLibrary ? _errorsLibrary->GetErrorLocalizationKeys(errorKey)
                     : PromotionsErrorsLibrary().GetErrorLocalizationKeys(errorKey);
  LoggerUtil::Log(LoggerTags::Gacha, "Redeem code refused: " + errorKey);
  auto popup = ObjectPool::Get<Generic1ButtonPopupParams>();
  popup->Title = market::Text(keys.TitleKey);
  popup->Message = market::Text(keys.DescriptionKey);
  popup->ButtonText = market::Text("common_button_ok");
  popup->ButtonCallback = [] {};
  popup->ButtonCloseCallback = [] { market::Play(Sound::Button); };
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(popup);
  market::SendInteraction("ObtenerRecompensa_CodigoIncorrecto");
}

}  // namespace zq
