// Small helpers the market's cards share: localised texts and time strings, sounds, the
// interaction and screen-tracking events, the waiting overlay, fade groups and the prize wheel.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/gacha/gacha_screen_params.h"
#include "frame/audio/sound.h"
#include "frame/localization/i_localization_manager.h"
#include "match/engine/units/unit.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "ui/cards/p_unit_layout.h"

namespace zq {
class UIManager;
}

namespace zq::market {

inline constexpr const char* kInteraction = "Interacción";

// The key's text in the current language, or the key when no tables are loaded (tests).
std::string Text(const std::string& key);
std::string Text(const std::string& key, const std::vector<TagValuePair>& vars);
// The localised compact time string of a span ("3h 5m"); a negative span reads as zero.
std::string TimeText(std::chrono::milliseconds left);
// The time TimeText shows for `left`, in seconds, cut to the text's last unit (hours past a day,
// minutes past an hour, else seconds): a countdown's text is made again only when it changes
// (a timer raises it every frame).
int64_t TimeTextShown(std::chrono::milliseconds left);
void Play(Sound sound);
void SendInteraction(const std::string& action, const std::string& label = "");
void SendScreenTracking(const std::string& screenName);
void ShowWaiting();
void HideWaiting();
// Sets the text, right to left in Arabic.
void SetText(const engine::Ref<engine::Label>& label, const std::string& text);
// A fade group fully shown (alpha 1, interactable, blocking input) or hidden (none of these).
void SetGroup(const engine::Ref<engine::CanvasGroup>& group, bool shown);
// Shows the prize wheel through the gacha screens' output port; false (logged) when none is
// bound yet.
bool ShowRoulette(std::shared_ptr<RouletteScreenParams> params);
// The default wheel configuration ("RouletteDefaultLibrary" of "libraries"); the built-in
// defaults when it cannot be read (logged).
RouletteLibrary LoadDefaultRouletteLibrary();

// The featured card of a gacha: the catalog card `id` at level 1, no experience, frame and metal
// both `frame`, `stars` stars, instance id "featured_<id>". A failed catalog read is logged and
// `done` does not run.
void FeaturedUnit(const std::string& id, int32_t frame, int32_t stars,
                  std::function<void(std::shared_ptr<Unit>)> done);
// A standard card of that size ("UNIT_MEDIUM_STANDARD" of "units" for MEDIUM) under `parent`,
// showing `unit`; null (a failed load goes to the fatal error handler). `cardTemplate` keeps
// the template.
P_UnitLayout* ShowCard(engine::GameObject* parent, const std::shared_ptr<Unit>& unit,
                       std::shared_ptr<P_UnitLayout>& cardTemplate,
                       ELayoutViewSize size = ELayoutViewSize::MEDIUM);

// The current scene's UI manager, or null.
UIManager* Ui();

}  // namespace zq::market
