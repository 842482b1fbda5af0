// RichTextLinkOpener: on the object of a rich-text label, opens the link the player taps through
// the device's browser (engine::Application::OpenURL). The label tells which <link=ID> span is
// under the tap (engine::Label::LinkAt); only web addresses (http and https) are opened, any
// other link is refused with a log line that names only its scheme.
//
// Template fields: "label" (the label; the object's own when null).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/pointer_events.h"

namespace zq {

class RichTextLinkOpener : public engine::Component, public engine::IPointerClickHandler {
 public:
  static void DescribeFields(engine::FieldList<RichTextLinkOpener>& f) {
    f.Add("label", &RichTextLinkOpener::label_);
  }

  void OnPointerClick(engine::PointerEventData& event) override;
  // Opens the link when it is a web address; true when it was opened.
  static bool OpenLink(std::string_view link);
  // The address of a link id as the label writes it (quotes around it removed).
  static std::string LinkAddress(std::string_view id);
  static bool IsWebAddress(std::string_view address);

 private:
  engine::Ref<engine::Label> label_;
};

}  // namespace zq
