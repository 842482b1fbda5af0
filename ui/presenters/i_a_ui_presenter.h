// IAUiPresenter: what the UI manager knows of every presenter: its close event (raised with the
// presenter at the start of Close), Close and the back key.
#pragma once

#include "base/callback.h"
#include "base/event.h"
#include "platform/engine/object.h"

namespace zq {

class IAUiPresenter {
 public:
  using OnClose = base::Callback<void(IAUiPresenter*)>;

  virtual ~IAUiPresenter() = default;
  virtual base::EventHandle AddOnCloseHandler(OnClose handler) = 0;
  virtual bool RemoveOnCloseHandler(const OnClose& handler) = 0;
  virtual void Close() = 0;
  virtual void OnDeviceBackButtonPressed() = 0;
  // The presenter's scene object, for references that must read null once it is destroyed.
  virtual engine::Object& PresenterObject() = 0;
};

}  // namespace zq
