// ICardDarkener: what a card needs of the component that darkens an invalid card (its images
// and texts tinted dark, or back to white when valid).
#pragma once

namespace zq {

class ICardDarkener {
 public:
  virtual ~ICardDarkener() = default;
  virtual void SetColor(bool isValid) = 0;
};

}  // namespace zq
