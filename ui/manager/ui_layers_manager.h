// UILayersSetter marks its object as the container of one UI layer of the scene; the scene's
// script lists its setters, and UiLayersManager (a unique instance) keeps the current scene's
// layer containers by layer. A later setter for the same layer replaces an earlier one.
// CreateSceneUiLayers gives a scene built in code its layers: one full-screen canvas at the given
// drawing order with a container per layer, drawn in the order listed.
//
//   CreateSceneUiLayers(root, 500, {ELayers::PANELS, ELayers::UPPER_PANEL,
//   ELayers::GENERIC_POPUP});
#pragma once

#include <cstdint>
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

// The canvas "UILayers" under `parent` with one stretched "<LAYER>" container each; returns the
// canvas object.
engine::GameObject* CreateSceneUiLayers(engine::GameObject* parent, int32_t sortingOrder,
                                        const std::vector<ELayers>& layers);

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
