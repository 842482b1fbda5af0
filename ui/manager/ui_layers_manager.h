// UILayersSetter marks its object as the container of one UI layer of the scene; the scene's
// script lists its setters, and UiLayersManager (a unique instance) keeps the current scene's
// layer containers by layer. A later setter for the same layer replaces an earlier one.
#pragma once

#include <map>
#include <vector>

#include "frame/locator/i_unique_instance.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "ui/presenters/e_layers.h"

namespace zq {

class UILayersSetter : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<UILayersSetter>& f) {
    f.Add("layer", &UILayersSetter::layer);
  }
  ELayers layer = ELayers::PANELS;
};

class IUiLayersManager : public IUniqueInstance {
 public:
  virtual void SetUiLayers(const std::vector<UILayersSetter*>& pLayers) = 0;
  // The layer's container, or null (logged) when the scene has none.
  virtual engine::GameObject* GetLayerTransform(ELayers layer) = 0;
};

class UiLayersManager final : public IUiLayersManager {
 public:
  void SetUiLayers(const std::vector<UILayersSetter*>& pLayers) override;
  engine::GameObject* GetLayerTransform(ELayers layer) override;
  void Clear() override { layoutTransforms_.clear(); }

  static void RegisterBuilder();

 private:
  std::map<ELayers, engine::Ref<engine::GameObject>> layoutTransforms_;
};

}  // namespace zq
