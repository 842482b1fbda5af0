/*
 * Shows the policy as plain text over a fixed set of consent rows and gives the answer back once.
 * ShowConsentsAndTerms stores the request; a row press goes through Toggle, which changes the
 * shared consent and calls Refresh to redraw the rows and the accept button. Accept checks the
 * mandatory consent, detaches the request, hides the panel and only then calls the caller back.
 */
#include "startup/init/p_init_legal_panel.h"

#include <cctype>
#include <string_view>
#include <utility>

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
  // The policy and the consents are the platform's text, shown as it stands: nothing in them
  // (markup written with entities included) is read as rich text.
  panel->terms->SetRichText(false);
  for (size_t i = 0; i < kMaxRows; ++i) {
    // Each row is 0.06 high with a gap of 0.01 below: row 0 spans 0.60 to 0.54 and row 1 spans
    // 0.53 to 0.47. More rows would move down towards the accept buttons, whose top is at 0.12.
    const float top = 0.6f - 0.07f * static_cast<float>(i);
    CommonButton* row = InitSceneView::Button("LegalConsent" + std::to_string(i), box,
                                              {0.05f, top - 0.06f}, {0.95f, top}, "");
    if (engine::Label* label = InitSceneView::ButtonLabel(row)) {
      label->SetFontSize(30);
      label->SetRichText(false);
    }
    // The listener keeps a Ref and tests it, so a press after the panel is gone does nothing. The
    // row number i is also the consent's index in the list.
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

// Turns "<p>a &lt; b</p>" into "a < b": both tags become spaces, the leading one is dropped at
// once, the entity is replaced and the trailing space is trimmed. The limit maxChars counts bytes,
// not characters.
std::string P_InitLegalPanel::PlainText(const std::string& html, size_t maxChars) {
  // Tags go first, then the few entities a policy uses, so "&lt;" stays a character.
  std::string stripped;
  bool inTag = false;
  for (size_t i = 0; i < html.size(); ++i) {
    char c = html[i];
    if (inTag) {
      if (c == '>') inTag = false;
      continue;
    }
    const char next = i + 1 < html.size() ? html[i + 1] : '\0';
    // A "<" counts as a tag only before a letter, "/" or "!", so "x < 5" keeps its sign. The end
    // of the text reads as '\0', which opens no tag.
    const bool opensTag =
        c == '<' && (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!');
    if (opensTag) {
      inTag = true;
      // A tag separates words.
      c = ' ';
    }
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    // Collapses runs of spaces, including those made from tags and line breaks, and drops leading
    // ones.
    if (c == ' ' && (stripped.empty() || stripped.back() == ' ')) continue;
    stripped += c;
  }
  static const std::pair<std::string_view, std::string_view> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&amp;", "&"}};
  std::string out;
  // A single pass that does not read its own output again: "&amp;lt;" becomes "&lt;" and not "<".
  for (size_t i = 0; i < stripped.size() && out.size() < maxChars;) {
    bool replaced = false;
    for (const auto& [entity, text] : kEntities) {
      if (stripped.compare(i, entity.size(), entity) == 0) {
        out += text;
        i += entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += stripped[i++];
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // Equal lengths mean nothing was cut, replaced or trimmed, so the text needs no check of its
  // end.
  if (out.size() <= maxChars && out.size() == stripped.size()) return out;
  if (out.size() > maxChars) out.resize(maxChars);
  // Never end inside a multi-byte character: drop a trailing sequence that is not whole.
  size_t lead = out.size();
  while (lead > 0 && (static_cast<unsigned char>(out[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead > 0 && (static_cast<unsigned char>(out[lead - 1]) & 0x80) != 0) {
    const unsigned char first = static_cast<unsigned char>(out[lead - 1]);
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    // The lead byte tells how long the sequence should be. A three-byte character cut after two
    // bytes has 2 < 3, so both bytes go; a whole one stays.
    if (out.size() - (lead - 1) < length) out.resize(lead - 1);
  }
  return out;
}

void P_InitLegalPanel::ShowConsentsAndTerms(
    const std::string& termsText, std::shared_ptr<Consents> consents, bool showAcceptAll,
    int forceToAcceptConsent, std::function<void(std::shared_ptr<Consents>)> onUserAccept,
    std::function<void(const ZqError&)> /*onShowFailed: built in code, it always shows*/) {
  // The consents are shared with the caller, so ticking a row changes the caller's objects at
  // once, before anything is accepted.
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
  // A negative index means that no consent is mandatory. Otherwise the entry at that index must
  // exist and be ticked, so an index past the list blocks acceptance.
  if (forced_ < 0) return true;
  const auto& list = consents_->ConsentsList;
  return static_cast<size_t>(forced_) < list.size() && list[forced_] && list[forced_]->Accepted;
}

void P_InitLegalPanel::Refresh() {
  const size_t count = consents_ ? consents_->ConsentsList.size() : 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    // Rows past the end of the list, or whose entry is null, are hidden, so later rows keep their
    // index.
    const bool used = i < count && consents_->ConsentsList[i];
    rows[i]->GetGameObject().SetActive(used);
    if (!used) continue;
    const Consent& consent = *consents_->ConsentsList[i];
    if (engine::Label* label = InitSceneView::ButtonLabel(rows[i].Get())) {
      label->SetText((consent.Accepted ? "[x] " : "[ ] ") + consent.Text);
    }
  }
  // Follows each toggle: unticking the mandatory consent disables the button again.
  if (acceptButton) acceptButton->SetIsInteractable(CanAccept());
}

void P_InitLegalPanel::Toggle(size_t index) {
  if (!consents_ || index >= consents_->ConsentsList.size() || !consents_->ConsentsList[index]) {
    return;
  }
  consents_->ConsentsList[index]->Accepted = !consents_->ConsentsList[index]->Accepted;
  Refresh();
}

// With all set, every consent is ticked before the check, so a mandatory one that exists in the
// list passes it.
void P_InitLegalPanel::Accept(bool all) {
  if (!consents_) return;
  if (all) {
    for (auto& consent : consents_->ConsentsList) {
      if (consent) consent->Accepted = true;
    }
  }
  if (!CanAccept()) return;
  // The request is moved out before the callback runs, so a second press finds no consents and
  // returns, and the callback can show the panel again without its new request being cleared.
  std::shared_ptr<Consents> answered = std::move(consents_);
  auto onAccept = std::move(onUserAccept_);
  consents_.reset();
  onUserAccept_ = nullptr;
  GetGameObject().SetActive(false);
  UIManager::OnScreenChanged("LegalPanel", false);
  if (onAccept) onAccept(answered);
}

}  // namespace zq
