/*
 * Hands each show to whichever UI manager is registered at that moment and keeps no hold on it
 * between shows.
 */
#include "ui/manager/uc_show_window.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

void UC_ShowWindow::Bind(di::Container& container) {
  container.Bind<IUC_ShowWindow>().To<UC_ShowWindow>().FromMethod(
      [](di::Container&) { return ObjectPool::Get<UC_ShowWindow>(); });
}

void UC_ShowWindow::ShowWith(std::shared_ptr<AUiPresenterParams> params, Shower show) {
  if (!params || !show) return;
  UIManager* manager = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!manager) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No UI manager to show {0} on",
                         params->AssetName());
    return;
  }
  // The shower casts the parameters back to their own class, so the two must come from the same
  // Show call.
  show(*manager, params);
}

}  // namespace zq
