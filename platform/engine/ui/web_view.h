// engine::WebView: the in-app web view, as a state holder.
//
// Nothing is rendered: the view keeps what it was asked to load and show, and answers as a
// device web view would, a frame later. Loading (an address or an HTML string) raises
// PageStarted at once and PageFinished (status 200) in the view's next Update; an empty
// address fails instead (PageErrorReceived). Show and Hide take a transition time and call
// their completion once it has passed (engine unscaled time); a Show or Hide given while
// another is under way replaces it (the earlier completion is dropped). Links a page opens go
// to the device browser when links open externally (recorded in ExternalLinksOpened), else
// load in the view. Tests stand for the page with SimulateLinkClicked.
//
// The frame is a rectangle in screen points, or follows a rect transform (SetReferenceRect).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

class WebView : public Component {
 public:
  void Load(std::string url);
  void LoadHtmlString(std::string html, std::string base_url = "");
  void Reload();
  void StopLoading();
  const std::string& Url() const { return url_; }
  const std::string& Html() const { return html_; }
  bool IsLoading() const { return loading_; }

  // Shows / hides over `seconds`, calling `completed` at the end.
  void Show(bool fade = false, float seconds = 0.4f, std::function<void()> completed = nullptr);
  void Hide(bool fade = false, float seconds = 0.4f, std::function<void()> completed = nullptr);
  // Shown (or showing); false once a hide began.
  bool IsShown() const { return shown_; }

  bool BackButtonEnabled() const { return back_button_enabled_; }
  void SetBackButtonEnabled(bool value) { back_button_enabled_ = value; }
  bool ToolbarShown() const { return toolbar_shown_; }
  void SetToolbarShown(bool value) { toolbar_shown_ = value; }
  bool OpenLinksExternally() const { return open_links_externally_; }
  void SetOpenLinksExternally(bool value) { open_links_externally_ = value; }

  // Screen rectangle (points, top-left origin) the view covers.
  Rect Frame() const;
  void SetFrame(Rect frame);
  void SetReferenceRect(RectTransform* rect) { reference_ = rect; }

  // As if the page opened this link.
  void SimulateLinkClicked(const std::string& url);
  const std::vector<std::string>& ExternalLinksOpened() const { return external_links_; }

  base::Event<void(WebView&, const std::string&)>& PageStarted() { return page_started_; }
  // (view, status code, url)
  base::Event<void(WebView&, int32_t, const std::string&)>& PageFinished() {
    return page_finished_;
  }
  // (view, error code, message)
  base::Event<void(WebView&, int32_t, const std::string&)>& PageErrorReceived() {
    return page_error_;
  }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void StartLoad();
  void StartTransition(bool show, float seconds, std::function<void()> completed);

  std::string url_;
  std::string html_;
  bool loading_ = false;
  bool load_failed_ = false;
  bool shown_ = false;
  bool back_button_enabled_ = true;
  bool toolbar_shown_ = true;
  bool open_links_externally_ = false;
  Rect frame_;
  Ref<RectTransform> reference_;
  double transition_end_ = -1.0;
  std::function<void()> transition_done_;
  std::vector<std::string> external_links_;
  base::Event<void(WebView&, const std::string&)> page_started_;
  base::Event<void(WebView&, int32_t, const std::string&)> page_finished_;
  base::Event<void(WebView&, int32_t, const std::string&)> page_error_;
};

}  // namespace engine
