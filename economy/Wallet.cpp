#include "economy/Wallet.h"

#include <climits>

#include "platform/store/Store.h"

namespace tv::wallet {

void grant(Store& store, std::string_view key, int amount) {
  if (amount <= 0) return;
  const int balance = store.getInt(key);
  // A long player career must not roll a fortune over into debt.
  store.setInt(key, balance > INT_MAX - amount ? INT_MAX : balance + amount);
}

bool spend(Store& store, std::string_view key, int price) {
  if (price < 0) return false;
  const int balance = store.getInt(key);
  if (balance < price) return false;
  store.setInt(key, balance - price);
  return true;
}

}  // namespace tv::wallet
