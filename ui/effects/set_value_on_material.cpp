/*
 * Keeps parallel lists, indexed like targets_, of each target's original material, the material
 * that receives the value, and whether the original was already a clone. CreateMaterialInstance
 * fills them and applies the value once; UpdateProperties writes the chosen property into each
 * entry; DestroyClonedMaterial restores the targets and empties the lists. The subclasses supply
 * only how a target's material is read and put, and what a missing one means.
 */
#include "ui/effects/set_value_on_material.h"

#include <utility>

namespace zq {

template <class Target>
void MaterialValueSetter<Target>::OnEnable() {
  CreateMaterialInstance();
}

template <class Target>
void MaterialValueSetter<Target>::OnDisable() {
  DestroyClonedMaterial();
}

// The setup call stands first because the decorators create their clones in it, which must happen
// even when _executeOnUpdate is off.
template <class Target>
void MaterialValueSetter<Target>::Update() {
  if (SetupExecuteInEditorMaterial() && _executeOnUpdate) UpdateProperties();
}

template <class Target>
void MaterialValueSetter<Target>::CreateMaterialInstance() {
  // A second pass would record the clones as the originals, and the real ones would be lost.
  if (_isMaterialInstanceCreated) return;
  _materialClones.clear();
  _originalMaterials.clear();
  _originalMaterialsWereClones.clear();
  for (const engine::Ref<Target>& ref : targets_) {
    Target* target = ref.Get();
    std::shared_ptr<engine::Material> original = target != nullptr ? MaterialOf(*target) : nullptr;
    const bool wasClone =
        original && original->Name().find(MATERIAL_CLONE_NOMENCLATURE) != std::string::npos;
    // A null target still gets an entry in each list; skipping it would shift the later indexes
    // away from targets_.
    _originalMaterials.push_back(original);
    _originalMaterialsWereClones.push_back(wasClone);
    std::shared_ptr<engine::Material> clone;
    // Here the entry is the original itself, so the value is written straight into a material that
    // was already a clone, and disabling does not undo that. A renderer's missing material leaves
    // a null entry, which UpdateProperties skips.
    if (wasClone || (!original && KeepsMissingMaterial())) {
      clone = original;
    } else {
      clone = original ? original->Clone() : engine::Material().Clone();
      if (target != nullptr) PutMaterial(*target, clone);
    }
    _materialClones.push_back(std::move(clone));
  }
  _isMaterialInstanceCreated = true;
  UpdateProperties();
}

template <class Target>
void MaterialValueSetter<Target>::UpdateProperties() {
  for (const std::shared_ptr<engine::Material>& clone : _materialClones) {
    if (!clone) continue;
    if (clone->IsDestroyed()) {
      DestroyClonedMaterial();
      CreateMaterialInstance();
      // The two calls above have refilled the vector this loop walks, so going on would use
      // invalid iterators. The rebuilding has also applied the value to the new entries.
      return;
    }
    switch (_parameterType) {
      case ShaderPropertyType::Color:
        clone->SetColor(_parameterName, _colorValue);
        break;
      case ShaderPropertyType::Vector:
        clone->SetVector4(_parameterName, _vectorValue);
        break;
      case ShaderPropertyType::Float:
      case ShaderPropertyType::Range:
        clone->SetFloat(_parameterName, _floatValue);
        break;
      case ShaderPropertyType::TexEnv:
        clone->SetTexture(_parameterName, _textureValue);
        break;
    }
  }
}

// Works by index through targets_, so it must run before the targets are replaced. The flag is
// cleared first, and a later CreateMaterialInstance starts afresh; with empty lists the call
// changes nothing else.
template <class Target>
void MaterialValueSetter<Target>::DestroyClonedMaterial() {
  _isMaterialInstanceCreated = false;
  if (!_originalMaterials.empty()) {
    for (size_t i = 0; i < _originalMaterials.size() && i < _materialClones.size(); ++i) {
      if (_originalMaterialsWereClones[i]) continue;
      const std::shared_ptr<engine::Material>& clone = _materialClones[i];
      if (i < targets_.size()) {
        if (Target* target = targets_[i].Get()) {
          // Only the clone this component put there is taken back.
          if (MaterialOf(*target) == clone) PutMaterial(*target, _originalMaterials[i]);
        }
      }
      if (clone && clone != _originalMaterials[i]) clone->Destroy();
    }
  }
  _materialClones.clear();
  _originalMaterials.clear();
  _originalMaterialsWereClones.clear();
}

// The member templates are defined in this source file, so other files can link only against the
// instantiations named here. Another Target type needs its own line.
template class MaterialValueSetter<engine::Graphic>;
template class MaterialValueSetter<engine::Renderer>;

void SetValueOnMaterialUi::DescribeFields(engine::FieldList<SetValueOnMaterialUi>& f) {
  DescribeSetterFields(f, "_uiImages");
}

// The old targets get their materials back before the list is cleared, since restoring needs them.
// The new clones are made at once, even if the component is not enabled.
void SetValueOnMaterialUi::SetImages(std::vector<engine::Graphic*> graphics) {
  DestroyClonedMaterial();
  targets_.clear();
  for (engine::Graphic* g : graphics) targets_.emplace_back(g);
  CreateMaterialInstance();
}

std::shared_ptr<engine::Material> SetValueOnMaterialUi::MaterialOf(engine::Graphic& target) const {
  return target.GetMaterial();
}

void SetValueOnMaterialUi::PutMaterial(engine::Graphic& target,
                                       std::shared_ptr<engine::Material> material) const {
  target.SetMaterial(std::move(material));
}

void SetValueOnMaterial::DescribeFields(engine::FieldList<SetValueOnMaterial>& f) {
  DescribeSetterFields(f, "_renderers");
}

void SetValueOnMaterial::SetRenderers(std::vector<engine::Renderer*> renderers) {
  DestroyClonedMaterial();
  targets_.clear();
  for (engine::Renderer* r : renderers) targets_.emplace_back(r);
  CreateMaterialInstance();
}

std::shared_ptr<engine::Material> SetValueOnMaterial::MaterialOf(engine::Renderer& target) const {
  return target.SharedMaterial();
}

void SetValueOnMaterial::PutMaterial(engine::Renderer& target,
                                     std::shared_ptr<engine::Material> material) const {
  target.SetSharedMaterial(std::move(material));
}

// The field list is typed by class, so the decorator registers the inherited fields again under
// the same names as the plain component.
void SetValueOnMaterialUiDecorator::DescribeFields(
    engine::FieldList<SetValueOnMaterialUiDecorator>& f) {
  DescribeSetterFields(f, "_uiImages");
}

void SetValueOnMaterialDecorator::DescribeFields(
    engine::FieldList<SetValueOnMaterialDecorator>& f) {
  DescribeSetterFields(f, "_renderers");
}

}  // namespace zq
