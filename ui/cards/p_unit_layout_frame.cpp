/*
 * Dresses the frame images of a card from the frame library. SetFrame remembers the two rarities
 * and the size, then updates the frame, portrait mask and frame mask; SetGlow later reads that
 * state to colour and size the glow. The library is fetched through CardPictures::Frames at first
 * need unless SetLibrary supplied one.
 */
#include "ui/cards/p_unit_layout_frame.h"

#include "platform/engine/ui/rect_transform.h"
#include "ui/cards/card_pictures.h"

namespace zq {
namespace {

// The image must not be null, which the callers check. An object without a rect transform keeps
// its size.
void SetSize(engine::Image* image, engine::Vector2 size) {
  if (auto* rt = image->GetGameObject().GetComponent<engine::RectTransform>()) {
    rt->SetSizeDelta(size);
  }
}

}  // namespace

void P_UnitLayoutFrame::DescribeFields(engine::FieldList<P_UnitLayoutFrame>& f) {
  f.Add("frame", &P_UnitLayoutFrame::frame)
      .Add("frameMask", &P_UnitLayoutFrame::frameMask)
      .Add("portraitMask", &P_UnitLayoutFrame::portraitMask)
      .Add("glowFrame", &P_UnitLayoutFrame::glowFrame)
      .Add("callToActionComponent", &P_UnitLayoutFrame::callToActionComponent);
}

void P_UnitLayoutFrame::Awake() {
  if (glowFrame) glowFrame->SetEnabled(false);
}

void P_UnitLayoutFrame::SetFrame(Rarity frameType, Rarity metalType, ELayoutViewSize size) {
  _frameType = frameType;
  _metalType = metalType;
  _size = size;
  const FrameLibrary& library = CardPictures::Frames(frameLibrary);
  const engine::Sprite sprite = library.GetFrame(frameType, metalType);
  const engine::Vector2 frameSize = library.GetFrameSize(frameType, size);
  if (frame) {
    frame->SetSprite(sprite);
    SetSize(frame.Get(), frameSize);
  }
  SetPortraitMask(frameType, metalType, size);
  // The mask gets the frame's own sprite and size so that both outlines coincide.
  SetFrameMask(sprite, frameSize);
}

// Can also be called alone: it then updates the remembered rarities but not the size, so a later
// glow mixes these rarities with the size of the last SetFrame.
void P_UnitLayoutFrame::SetPortraitMask(Rarity frameType, Rarity metalType, ELayoutViewSize size) {
  if (!portraitMask) return;
  _frameType = frameType;
  _metalType = metalType;
  const FrameLibrary& library = CardPictures::Frames(frameLibrary);
  portraitMask->SetSprite(library.GetFramePortraitMask(frameType, metalType));
  SetSize(portraitMask.Get(), library.GetFramePortraitMaskSize(frameType, size));
}

void P_UnitLayoutFrame::SetFrameMask(const engine::Sprite& sprite, engine::Vector2 sizeDelta) {
  if (!frameMask) return;
  frameMask->SetSprite(sprite);
  SetSize(frameMask.Get(), sizeDelta);
}

void P_UnitLayoutFrame::SetGlow(bool enabled, bool isGreenGlow, bool forceBlue) {
  if (!glowFrame) return;
  glowFrame->SetEnabled(enabled);
  // The green glow takes precedence: with both flags set, the frame rarity's colour is used and
  // forceBlue has no effect.
  const Rarity colour = isGreenGlow ? _frameType : (forceBlue ? Rarity::BRONZE : _metalType);
  const FrameLibrary& library = CardPictures::Frames(frameLibrary);
  glowFrame->SetColor(library.GetColor(colour));
  SetSize(glowFrame.Get(), library.GetGlowFrameSize(_frameType, _size));
}

void P_UnitLayoutFrame::SetGleamEffect(bool enabled) {
  if (callToActionComponent) callToActionComponent->SetEnabled(enabled);
}

}  // namespace zq
