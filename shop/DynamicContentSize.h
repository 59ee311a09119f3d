// Sizes an interface object to fit its children in one row or column with
// equal gaps before, between and after them, and places the children along
// it (child 0 at the positive end). Runs at the end of the frame it is asked
// in, once the children exist; children are expected to be centre-anchored.
#pragma once
#include "platform/core/Component.h"

class DynamicContentSize : public Component {
  SPINNER_COMPONENT(DynamicContentSize)

 public:
  bool isVertical = true;  // true: the children in a column; false: in a row
  float itemSpacing = 10;  // interface units: the gap before, between and after the children
  float itemSize = 0;      // interface units: the children's extent along the axis; taken from child 0

  void SetSizeAndChildern();

 private:
  Routine LayOutAtEndOfFrame();
  void LayOut();
  float ExtentOfFirstChild();
};
