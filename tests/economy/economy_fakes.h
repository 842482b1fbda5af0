// Recording stand-ins for the ports the economy use cases show their results through: a
// window shower that keeps every parameter object it is given, and a localization manager that
// answers each key as itself, followed by its variables.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frame/localization/i_localization_manager.h"
#include "ui/manager/uc_show_window.h"

namespace zq::testing {

class RecordingShowWindow final : public IUC_ShowWindow {
 public:
  template <class M>
  std::vector<std::shared_ptr<M>> Shown() const {
    std::vector<std::shared_ptr<M>> found;
    for (const auto& params : shown) {
      if (auto typed = std::dynamic_pointer_cast<M>(params)) found.push_back(typed);
    }
    return found;
  }
  std::vector<std::shared_ptr<AUiPresenterParams>> shown;

 protected:
  void ShowWith(std::shared_ptr<AUiPresenterParams> params, Shower) override {
    shown.push_back(std::move(params));
  }
};

class KeyLocalization final : public ILocalizationManager {
 public:
  EGameLanguages currentLanguage() const override { return language_; }
  void Clear() override {}
  std::string GetText(const std::string& pKey) const override { return pKey; }
  std::string GetText(const std::string& pKey,
                      const std::vector<TagValuePair>& vars) const override {
    std::string text = pKey;
    for (const TagValuePair& var : vars) text += " " + var.tag + "=" + var.value;
    return text;
  }
  std::string GetTimeString(std::chrono::milliseconds) const override { return ""; }
  void Init(const LocalizationTexts&, EGameLanguages pLanguage) override { language_ = pLanguage; }
  void SetLanguage(EGameLanguages pLang) override { language_ = pLang; }
  void UpdateWithWebVersion(const LocalizationTexts&) override {}

 private:
  EGameLanguages language_{};
};

}  // namespace zq::testing
