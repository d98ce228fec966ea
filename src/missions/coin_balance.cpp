/*
 * Reads and raises the stored balance; Add builds on the clamped Read, so a stored -50 plus 100
 * gives 100.
 */
#include "missions/coin_balance.h"

#include <limits>

#include "core/preference_keys.h"

namespace tf::coin_balance {

int Read() {
    int stored = tf::Read(pref::kCoins);
    return stored < 0 ? 0 : stored;
}

int Add(int amount) {
    int now = Read();
    if (amount < 0) amount = 0;
    // Testing against max - amount avoids overflowing the sum itself; amount is already at least
    // 0, so the subtraction cannot overflow either.
    int next = now > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                              : now + amount;
    Write(pref::kCoins, next);
    return next;
}

}  // namespace tf::coin_balance
