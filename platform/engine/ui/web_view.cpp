/*
 * Plays out page loads and show or hide transitions as flags and a deadline that Update settles
 * later. Load, LoadHtmlString and Reload set loading_ through StartLoad, and the next Update
 * clears it and raises the outcome. Show and Hide share StartTransition, whose end time is
 * negative when no transition runs. Disabling the view drops a pending load without an event but
 * still calls a pending completion.
 */
#include "platform/engine/ui/web_view.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/ui/canvas.h"

namespace engine {

namespace {
double Now() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->UnscaledElapsedTime() : 0.0;
}
}  // namespace

void WebView::Load(std::string url) {
  url_ = std::move(url);
  html_.clear();
  // An empty address still raises PageStarted; the failure is reported by the next Update.
  load_failed_ = url_.empty();
  StartLoad();
}

void WebView::LoadHtmlString(std::string html, std::string base_url) {
  html_ = std::move(html);
  url_ = std::move(base_url);
  load_failed_ = false;
  StartLoad();
}

void WebView::Reload() {
  if (url_.empty() && html_.empty()) return;
  StartLoad();
}

void WebView::StopLoading() {
  loading_ = false;
}

void WebView::StartLoad() {
  loading_ = true;
  page_started_.Raise(*this, url_);
}

void WebView::Show(bool, float seconds, std::function<void()> completed) {
  StartTransition(true, seconds, std::move(completed));
}

void WebView::Hide(bool, float seconds, std::function<void()> completed) {
  StartTransition(false, seconds, std::move(completed));
}

void WebView::StartTransition(bool show, float seconds, std::function<void()> completed) {
  shown_ = show;
  transition_done_ = std::move(completed);
  // Negative times count as 0, so the completion runs in a later Update, not inside Show or Hide.
  transition_end_ = Now() + std::max(0.0f, seconds);
}

Rect WebView::Frame() const {
  RectTransform* rt = reference_.Get();
  if (rt == nullptr) return frame_;
  Canvas* canvas = rt->RootCanvas();
  if (canvas == nullptr) return frame_;
  const Rect world = rt->WorldRect();
  // Canvas y points up and screen y down, so the rectangle's yMax edge becomes the frame's top.
  const Vector2 top_left = canvas->CanvasToScreenPoint({world.xMin(), world.yMax()});
  const Vector2 bottom_right = canvas->CanvasToScreenPoint({world.xMax(), world.yMin()});
  return {top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y};
}

void WebView::SetFrame(Rect frame) {
  frame_ = frame;
  reference_ = nullptr;
}

void WebView::SimulateLinkClicked(const std::string& url) {
  if (open_links_externally_) {
    external_links_.push_back(url);
  } else {
    Load(url);
  }
}

void WebView::Update() {
  Ref<WebView> self(this);
  if (loading_) {
    // Cleared before raising, so a handler that calls Load starts a new load for the next Update.
    loading_ = false;
    if (load_failed_) {
      page_error_.Raise(*this, -1, "no address to load");
    } else {
      page_finished_.Raise(*this, 200, url_);
    }
    // A handler may have destroyed this view, and the members below must not be touched then.
    if (!self) return;
  }
  if (transition_end_ >= 0.0 && Now() >= transition_end_) {
    transition_end_ = -1.0;
    // Moved out and reset before the call, so a completion that calls Show or Hide keeps its new
    // transition.
    auto done = std::move(transition_done_);
    transition_done_ = nullptr;
    if (done) done();
  }
}

void WebView::OnDisable() {
  loading_ = false;
  // A transition under way ends now, so that whoever waits for it goes on.
  if (transition_end_ >= 0.0) {
    transition_end_ = -1.0;
    auto done = std::move(transition_done_);
    transition_done_ = nullptr;
    if (done) done();
  }
}

}  // namespace engine
