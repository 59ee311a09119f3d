// Network C's start-up and event component. Starts network C (when
// "block_ad" reads true), names its own scene object as the receiver of the
// network's event texts and handles them: an approved reward pays once and
// loads the next video; a failed load loads again.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

class NetworkCBridge : public Component {
  SPINNER_COMPONENT(NetworkCBridge)

 public:
  SPINNER_CLASS_WIDE(std::string, sdkKey);

  void onNetworkCEventReceived(std::string text);

  void Start() override;
};
