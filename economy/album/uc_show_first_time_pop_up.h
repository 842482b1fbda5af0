// UC_ShowFirstTimePopUp: the explanation popup of the player's first album visit
// ("album_popup_information_title", "album_popup_information_description",
// "album_popup_information_button_continue"; closing it plays the button sound) and, at the
// same time, the server told that it was seen ("SetAlbumShowFirstTimePopUpAsDone", without the
// waiting screen). Once the server has answered, the album cache's first-time flag is cleared;
// a failed call goes to the fatal error handler.
#pragma once

#include <memory>

#include "backend/content/ds_cache_content.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "ui/manager/uc_show_window.h"

namespace zq {

class IShowFirstTimePopUp {
 public:
  virtual ~IShowFirstTimePopUp() = default;
  virtual void Show() = 0;
};

class UC_ShowFirstTimePopUp final : public IShowFirstTimePopUp {
 public:
  UC_ShowFirstTimePopUp(std::shared_ptr<DS_CacheAlbum> album,
                        std::shared_ptr<IUC_ShowWindow> showWindow,
                        std::shared_ptr<ILocalizationManager> localization,
                        std::shared_ptr<IAudio> audio)
      : album_(std::move(album)),
        showWindow_(std::move(showWindow)),
        localization_(std::move(localization)),
        audio_(std::move(audio)) {}
  void Show() override;

 private:
  std::shared_ptr<DS_CacheAlbum> album_;
  std::shared_ptr<IUC_ShowWindow> showWindow_;
  std::shared_ptr<ILocalizationManager> localization_;
  std::shared_ptr<IAudio> audio_;
};

}  // namespace zq
