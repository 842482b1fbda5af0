// P_UnitLayoutFrame: the frame of a unit card. Its sprites and sizes follow the unit's frame
// rarity, its metal and the card size (FrameLibrary): the frame, the optional frame mask (the
// frame's copy that clips the card), the optional portrait mask and the selection glow, which is
// coloured by metal, by frame rarity for the green glow, or blue (the bronze colour) when forced.
// The call to action's gleam runs over the frame when asked.
#pragma once

#include <memory>

#include "match/engine/units/unit_enums.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/image.h"
#include "ui/effects/call_to_action.h"
#include "ui/libraries/frame_library.h"

namespace zq {

class P_UnitLayoutFrame : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_UnitLayoutFrame>& f);

  void SetFrame(Rarity frameType, Rarity metalType, ELayoutViewSize size);
  void SetPortraitMask(Rarity frameType, Rarity metalType, ELayoutViewSize size);
  void SetFrameMask(const engine::Sprite& sprite, engine::Vector2 sizeDelta);
  void SetGlow(bool enabled, bool isGreenGlow, bool forceBlue);
  void SetGleamEffect(bool enabled);
  void SetLibrary(std::shared_ptr<const FrameLibrary> library) {
    frameLibrary = std::move(library);
  }

  Rarity MetalType() const { return _metalType; }
  Rarity FrameType() const { return _frameType; }
  ELayoutViewSize Size() const { return _size; }

  engine::Ref<engine::Image> frame;
  engine::Ref<engine::Image> frameMask;     // optional
  engine::Ref<engine::Image> portraitMask;  // optional
  engine::Ref<engine::Image> glowFrame;
  engine::Ref<CallToActionComponent> callToActionComponent;  // optional

 protected:
  // A new card starts without glow.
  void Awake() override;

 private:
  std::shared_ptr<const FrameLibrary> frameLibrary;
  Rarity _metalType = Rarity::BRONZE;
  Rarity _frameType = Rarity::BRONZE;
  ELayoutViewSize _size = ELayoutViewSize::BIG;
};

}  // namespace zq
