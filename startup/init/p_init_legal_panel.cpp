#include "startup/init/p_init_legal_panel.h"

#include "startup/init/init_scene_view.h"
#include "ui/manager/ui_manager.h"

namespace zq {

P_InitLegalPanel* P_InitLegalPanel::Create(engine::GameObject* parent) {
  engine::GameObject* root =
      &InitSceneView::Panel("LegalPanel", parent, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f, 0.f, 0.7f})
           ->GetGameObject();
  root->SetActive(false);
  engine::GameObject* box =
      &InitSceneView::Panel("Box", root, {0.05f, 0.1f}, {0.95f, 0.9f}, {0.95f, 0.95f, 0.95f, 1.f})
           ->GetGameObject();
  auto* panel = root->AddComponent<P_InitLegalPanel>();
  panel->terms = InitSceneView::Text("Terms", box, {0.05f, 0.62f}, {0.95f, 0.97f}, 28);
  panel->terms->SetColor({0.1f, 0.1f, 0.1f, 1.f});
  panel->terms->SetAlignment(engine::TextAnchor::UpperLeft);
  for (size_t i = 0; i < kMaxRows; ++i) {
    const float top = 0.6f - 0.07f * static_cast<float>(i);
    CommonButton* row = InitSceneView::Button("LegalConsent" + std::to_string(i), box,
                                              {0.05f, top - 0.06f}, {0.95f, top}, "");
    if (engine::Label* label = InitSceneView::ButtonLabel(row)) label->SetFontSize(30);
    row->AddListener([self = engine::Ref<P_InitLegalPanel>(panel), i] {
      if (self) self->Toggle(i);
    });
    panel->rows.emplace_back(row);
  }
  panel->acceptAllButton =
      InitSceneView::Button("LegalAcceptAll", box, {0.05f, 0.03f}, {0.47f, 0.12f}, "Accept all");
  panel->acceptButton =
      InitSceneView::Button("LegalAccept", box, {0.53f, 0.03f}, {0.95f, 0.12f}, "Accept");
  panel->acceptAllButton->AddListener([self = engine::Ref<P_InitLegalPanel>(panel)] {
    if (self) self->Accept(true);
  });
  panel->acceptButton->AddListener([self = engine::Ref<P_InitLegalPanel>(panel)] {
    if (self) self->Accept(false);
  });
  return panel;
}

std::string P_InitLegalPanel::PlainText(const std::string& html, size_t maxChars) {
  std::string out;
  bool inTag = false;
  bool cut = false;
  for (char c : html) {
    if (out.size() >= maxChars) {
      cut = true;
      break;
    }
    if (c == '<') {
      inTag = true;
      // A tag separates words.
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    if (c == '>') {
      inTag = false;
      continue;
    }
    if (inTag) continue;
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!cut) return out;
  // Never end inside a multi-byte character.
  while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
  if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80) != 0) out.pop_back();
  return out;
}

void P_InitLegalPanel::ShowConsentsAndTerms(
    const std::string& termsText, std::shared_ptr<Consents> consents, bool showAcceptAll,
    int forceToAcceptConsent, std::function<void(std::shared_ptr<Consents>)> onUserAccept) {
  consents_ = std::move(consents);
  forced_ = forceToAcceptConsent;
  onUserAccept_ = std::move(onUserAccept);
  if (terms) terms->SetText(PlainText(termsText, 700));
  if (acceptAllButton) acceptAllButton->GetGameObject().SetActive(showAcceptAll);
  GetGameObject().SetActive(true);
  Refresh();
  UIManager::OnScreenChanged("LegalPanel", true);
}

bool P_InitLegalPanel::CanAccept() const {
  if (!consents_) return false;
  if (forced_ < 0) return true;
  const auto& list = consents_->ConsentsList;
  return static_cast<size_t>(forced_) < list.size() && list[forced_] && list[forced_]->Accepted;
}

void P_InitLegalPanel::Refresh() {
  const size_t count = consents_ ? consents_->ConsentsList.size() : 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    const bool used = i < count && consents_->ConsentsList[i];
    rows[i]->GetGameObject().SetActive(used);
    if (!used) continue;
    const Consent& consent = *consents_->ConsentsList[i];
    if (engine::Label* label = InitSceneView::ButtonLabel(rows[i].Get())) {
      label->SetText((consent.Accepted ? "[x] " : "[ ] ") + consent.Text);
    }
  }
  if (acceptButton) acceptButton->SetIsInteractable(CanAccept());
}

void P_InitLegalPanel::Toggle(size_t index) {
  if (!consents_ || index >= consents_->ConsentsList.size() || !consents_->ConsentsList[index]) {
    return;
  }
  consents_->ConsentsList[index]->Accepted = !consents_->ConsentsList[index]->Accepted;
  Refresh();
}

void P_InitLegalPanel::Accept(bool all) {
  if (!consents_) return;
  if (all) {
    for (auto& consent : consents_->ConsentsList) {
      if (consent) consent->Accepted = true;
    }
  }
  if (!CanAccept()) return;
  std::shared_ptr<Consents> answered = std::move(consents_);
  auto onAccept = std::move(onUserAccept_);
  consents_.reset();
  onUserAccept_ = nullptr;
  GetGameObject().SetActive(false);
  UIManager::OnScreenChanged("LegalPanel", false);
  if (onAccept) onAccept(answered);
}

}  // namespace zq
