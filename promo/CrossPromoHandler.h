// The promotion window and the native-ad tile: one app of the descriptor at a
// time, picked at random every 2 s, with a play control that opens the app's
// page in the store. Both run only while their gate preference is 1, which
// becomes so the first time they are switched on with a connection.
#pragma once
#include <string>

#include "platform/graphics/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/PromoHandler.h"

namespace Pexwick {

class CrossPromoHandler : public PromoHandler {
 public:
  static constexpr float kTurnSeconds = 2.0f;  // how long one app is shown

  Handle<Image> PromoImage;  // shows the current app's icon
  Handle<Text> PromoTitle;   // shows its name, where the view has room for one

  // Store id opened by GoToLink; starts as the handler's default app.
  std::string link;
  int randomNumberofApps = 0;
  std::string id;
  std::string title;  // the picked app's name, shown with its icon
  SpriteRef img;

  void OnEnable() override;  // E
  void GoToLink();
  // U: refreshes the icons, shows one app, and starts itself again 2 s later.
  Routine updateUI(bool forceReplace) override;

 protected:
  virtual const char* GatePreference() const = 0;
  // The window takes the id first, the tile the sprite first.
  virtual void PickApp(int index) = 0;
  bool IconsNeedConnection() const override { return true; }

  void PickId(int index);
  void PickSprite(int index);

 private:
  void ShowPickedApp();
  Routine resumeUI();
};

template <class T>
void ReflectCrossPromo(TypeBuilder<T>& t) {
  ReflectPromoSettings(t);
  t.template Setting<Handle<Image>>("PromoImage", &T::PromoImage);
  t.template Setting<Handle<Text>>("PromoTitle", &T::PromoTitle);
  t.Op("GoToLink", &T::GoToLink);
}

}  // namespace Pexwick
