#pragma once
// The coin balance in the preference store ("Coins"), read and paid without ever wrapping: a
// negative stored balance reads as 0, and a reward that would pass the largest int stops there.
namespace tf::coin_balance {

int Read();
// Adds `amount` (>= 0) to the balance, saturating, and returns the new balance.
int Add(int amount);

}  // namespace tf::coin_balance
