// Pixels that a drawing still to come will replace whatever is under them:
// where an opaque picture lands on texels of full alpha, through a tint that
// keeps its alpha, each of its pixels comes out the same over anything. The
// drawings below it may leave those pixels alone. Kept row by row as sorted
// runs of pixels.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

class SoftCover {
 public:
  // Forgets every run and takes rows y0 <= y < y1; the memory is kept for the next frame.
  void Reset(int y0, int y1);
  // Adds pixels x0 <= x < x1 of row y; rows outside those of Reset are ignored.
  void Add(int y, int x0, int x1);
  // Sorts and joins each row's runs: called once the last Add is done.
  void SortAndJoin();
  bool Empty() const { return pixels_ == 0; }
  long Pixels() const { return pixels_; }

  // Calls `draw(x0, x1)` for each piece of [left, right) on row y that the cover leaves open.
  template <class Draw>
  void ForEachGap(int y, int left, int right, Draw&& draw) const {
    const int index = y - y0_;
    if (index < 0 || size_t(index) >= used_) {
      if (left < right) draw(left, right);
      return;
    }
    int at = left;
    for (const auto& [x0, x1] : rows_[size_t(index)]) {
      if (x1 <= at) continue;
      if (x0 >= right) break;
      if (x0 > at) draw(at, x0);
      at = x1;
      if (at >= right) return;
    }
    if (at < right) draw(at, right);
  }

 private:
  int y0_ = 0;
  size_t used_ = 0;  // rows in use; any after them only keep their memory
  std::vector<std::vector<std::pair<int, int>>> rows_;
  long pixels_ = 0;
};
