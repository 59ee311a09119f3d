// Coin sums that cannot wrap: a balance near the largest int stays at the
// largest int instead of turning into a debt.
#pragma once
#include <algorithm>
#include <limits>

namespace Coins {

inline int Add(int balance, int amount) {
  const long long sum = static_cast<long long>(balance) + amount;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace Coins
