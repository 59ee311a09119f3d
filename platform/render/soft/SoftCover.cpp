/*
 * Collects the runs of pixels a drawing will replace, one list per row, for ForEachGap to walk.
 * Reset comes first, then the Adds, then SortAndJoin. The walk needs runs in order, and Empty
 * reads a count made only in that last step.
 */
#include "platform/render/soft/SoftCover.h"

#include <algorithm>

void SoftCover::Reset(int y0, int y1) {
  y0_ = y0;
  used_ = size_t(std::max(0, y1 - y0));
  if (rows_.size() < used_) rows_.resize(used_);
  for (size_t i = 0; i < used_; ++i) rows_[i].clear();
  pixels_ = 0;
}

void SoftCover::Add(int y, int x0, int x1) {
  const int index = y - y0_;
  if (x0 >= x1 || index < 0 || size_t(index) >= used_) return;
  auto& row = rows_[size_t(index)];
  // Runs of one drawing's row come left to right: most join the last.
  if (!row.empty() && x0 <= row.back().second && x1 >= row.back().first) {
    row.back().first = std::min(row.back().first, x0);
    row.back().second = std::max(row.back().second, x1);
    return;
  }
  row.emplace_back(x0, x1);
}

void SoftCover::SortAndJoin() {
  pixels_ = 0;
  for (size_t i = 0; i < used_; ++i) {
    auto& row = rows_[i];
    std::sort(row.begin(), row.end());
    size_t kept = 0;
    for (const auto& run : row) {
      // Touching runs join too: [3, 7) and [7, 9) become [3, 9), leaving no empty gap.
      if (kept > 0 && run.first <= row[kept - 1].second) {
        row[kept - 1].second = std::max(row[kept - 1].second, run.second);
        continue;
      }
      row[kept++] = run;
    }
    row.resize(kept);
    for (const auto& [x0, x1] : row) pixels_ += x1 - x0;
  }
}
