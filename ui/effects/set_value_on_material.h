// Per-object material values: SetValueOnMaterialUi (on UI graphics) and SetValueOnMaterial (on
// renderers) give each target a material of its own, a clone of the one it had, and set one
// property on it: a colour, a vector, a float or a texture under _parameterName.
//
// The clones are made when the component is enabled (once, however often it is enabled) and
// the targets get their own materials back when it is disabled; a target whose material was
// already a clone (its name holds "(Clone)") keeps it and is never restored or destroyed. With
// _executeOnUpdate the value is applied again every frame. A clone destroyed by someone else is
// noticed at the next apply: the set is made again.
//
// The decorator variants do nothing when enabled or disabled: they make their clones on their
// first frame and apply every frame (with _executeOnUpdate), for values animated by timelines.
//
//   auto* glow = card->AddComponent<zq::SetValueOnMaterialUi>();
//   glow->_parameterName = "_GlowColor";
//   glow->_parameterType = zq::ShaderPropertyType::Color;
//   glow->_colorValue = {1, 0.8f, 0.2f, 1};
//   glow->SetImages({frameImage});
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/material.h"
#include "platform/engine/ui/renderer.h"

namespace zq {

enum class ShaderPropertyType : int32_t { Color = 0, Vector = 1, Float = 2, Range = 3, TexEnv = 4 };
constexpr int32_t JsonEnumCount(ShaderPropertyType) {
  return 5;
}

// The clone bookkeeping both variants share; Target is engine::Graphic or engine::Renderer.
template <class Target>
class MaterialValueSetter : public engine::Component {
 public:
  static constexpr const char* MATERIAL_CLONE_NOMENCLATURE = "(Clone)";

  std::string _parameterName;
  ShaderPropertyType _parameterType = ShaderPropertyType::Float;
  engine::Color _colorValue = engine::Color::White();
  engine::Vector4 _vectorValue;
  float _floatValue = 0.0f;
  // A texture by its asset name.
  std::string _textureValue;
  bool _executeOnUpdate = false;

  void SetTextureValue(std::string texture) { _textureValue = std::move(texture); }
  virtual void CreateMaterialInstance();
  virtual void UpdateProperties();
  virtual void DestroyClonedMaterial();

  const std::vector<std::shared_ptr<engine::Material>>& MaterialClones() const {
    return _materialClones;
  }
  bool IsMaterialInstanceCreated() const { return _isMaterialInstanceCreated; }

 protected:
  template <class C>
  static void DescribeSetterFields(engine::FieldList<C>& f, const char* targetsField) {
    using B = MaterialValueSetter<Target>;
    f.Add("_parameterName", static_cast<std::string C::*>(&B::_parameterName))
        .Add("_parameterType", static_cast<ShaderPropertyType C::*>(&B::_parameterType))
        .Add("_colorValue", static_cast<engine::Color C::*>(&B::_colorValue))
        .Add("_floatValue", static_cast<float C::*>(&B::_floatValue))
        .Add("_textureValue", static_cast<std::string C::*>(&B::_textureValue))
        .Add("_executeOnUpdate", static_cast<bool C::*>(&B::_executeOnUpdate))
        .Add(targetsField, static_cast<std::vector<engine::Ref<Target>> C::*>(&B::targets_));
  }
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  // Whether the per-frame step may apply the value (always, in the plain components).
  virtual bool SetupExecuteInEditorMaterial() { return true; }

  virtual std::shared_ptr<engine::Material> MaterialOf(Target& target) const = 0;
  virtual void PutMaterial(Target& target, std::shared_ptr<engine::Material> material) const = 0;
  // A missing material is kept as it is (renderers) or cloned from the default one (graphics).
  virtual bool KeepsMissingMaterial() const = 0;

  std::vector<engine::Ref<Target>> targets_;
  std::vector<std::shared_ptr<engine::Material>> _materialClones;
  std::vector<std::shared_ptr<engine::Material>> _originalMaterials;
  std::vector<bool> _originalMaterialsWereClones;
  bool _isMaterialInstanceCreated = false;
};

class SetValueOnMaterialUi : public MaterialValueSetter<engine::Graphic> {
 public:
  static void DescribeFields(engine::FieldList<SetValueOnMaterialUi>& f);

  // Replaces the targets, forgets the clones made for the old ones and clones for the new.
  void SetImages(std::vector<engine::Graphic*> graphics);

  std::vector<engine::Ref<engine::Graphic>>& _uiImages() { return targets_; }

 protected:
  std::shared_ptr<engine::Material> MaterialOf(engine::Graphic& target) const override;
  void PutMaterial(engine::Graphic& target,
                   std::shared_ptr<engine::Material> material) const override;
  bool KeepsMissingMaterial() const override { return false; }
};

class SetValueOnMaterial : public MaterialValueSetter<engine::Renderer> {
 public:
  static void DescribeFields(engine::FieldList<SetValueOnMaterial>& f);

  void SetRenderers(std::vector<engine::Renderer*> renderers);

  std::vector<engine::Ref<engine::Renderer>>& _renderers() { return targets_; }

 protected:
  std::shared_ptr<engine::Material> MaterialOf(engine::Renderer& target) const override;
  void PutMaterial(engine::Renderer& target,
                   std::shared_ptr<engine::Material> material) const override;
  bool KeepsMissingMaterial() const override { return true; }
};

// The decorators: clones made on the first frame, nothing on enable and disable.
template <class Base>
class MaterialValueDecorator : public Base {
 public:
  bool ExecuteInEditor() const { return _executeInEditor; }

 protected:
  void Awake() override { _executeInEditor = false; }
  void OnEnable() override {
    if (_executeInEditor) Base::OnEnable();
  }
  void OnDisable() override {
    if (_executeInEditor) Base::OnDisable();
  }
  bool SetupExecuteInEditorMaterial() override {
    if (!this->_isMaterialInstanceCreated) this->CreateMaterialInstance();
    return true;
  }

  bool _executeInEditor = true;
};

class SetValueOnMaterialUiDecorator : public MaterialValueDecorator<SetValueOnMaterialUi> {
 public:
  static void DescribeFields(engine::FieldList<SetValueOnMaterialUiDecorator>& f);
};

class SetValueOnMaterialDecorator : public MaterialValueDecorator<SetValueOnMaterial> {
 public:
  static void DescribeFields(engine::FieldList<SetValueOnMaterialDecorator>& f);
};

}  // namespace zq
