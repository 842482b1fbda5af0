// IUC_ShowWindow and UC_ShowWindow: showing a presenter from code that receives the use case
// by injection instead of reaching for the UI manager. The project container hands out a fresh
// pooled UC_ShowWindow per resolve (UC_ShowWindow::Bind), which shows on the registered UI
// manager:
//
//   container.Resolve<IUC_ShowWindow>()->Show(ObjectPool::Get<Generic2ButtonsPopupParams>());
//
// Show is a template (the presenter's class follows from the parameters'); what an
// implementation does with it goes through ShowWith, which tests replace. With no UI manager
// registered the showing is logged and dropped. The use case does not go back to the pool
// after a show: the caller's copy is its only owner.
#pragma once

#include <memory>

#include "frame/pool/poolable_class.h"
#include "platform/di/container.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class UIManager;

class IUC_ShowWindow {
 public:
  virtual ~IUC_ShowWindow() = default;

  template <class M>
  void Show(std::shared_ptr<M> pParams);

  // Shows `params` on `manager` as their own class.
  using Shower = void (*)(UIManager& manager, const std::shared_ptr<AUiPresenterParams>& params);

 protected:
  virtual void ShowWith(std::shared_ptr<AUiPresenterParams> params, Shower show) = 0;
};

class UC_ShowWindow final : public PoolableClass, public IUC_ShowWindow {
 public:
  // IUC_ShowWindow in `container`: a pooled UC_ShowWindow per resolve.
  static void Bind(di::Container& container);

 protected:
  void ShowWith(std::shared_ptr<AUiPresenterParams> params, Shower show) override;

 private:
  void OnRecycled() override {}
};

}  // namespace zq

#include "ui/manager/ui_manager.h"

namespace zq {

template <class M>
void IUC_ShowWindow::Show(std::shared_ptr<M> pParams) {
  ShowWith(std::move(pParams),
           [](UIManager& manager, const std::shared_ptr<AUiPresenterParams>& params) {
             manager.Show<M>(std::static_pointer_cast<M>(params));
           });
}

}  // namespace zq
