// The privacy dialog: shown once per run of the application, over a screen
// whose buttons wait until it is closed.
#pragma once
#include <vector>

#include "platform/core/Component.h"

class privacypolicydialog : public Component {
  SPINNER_COMPONENT(privacypolicydialog)

 public:
  ObjectRef obj;                            // the dialog
  std::vector<ObjectRef> listofbtn_false;   // the screen behind: buttons off while the dialog shows
  std::vector<ObjectRef> listofbtn_pp;      // the dialog's own controls: buttons on while it shows

  void cross_btn();
  void accep_tbtn();
  void visitsite_btn();
  void Start() override;
};
