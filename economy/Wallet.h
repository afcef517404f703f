#pragma once

#include <string_view>

namespace tv {

class Store;

// The two balances ("Coin" and "Coins") are plain saved integers changed by whoever grants
// or spends. Going through here keeps each change a read-modify-write inside the frame, which
// the store commits in one transaction, and keeps a balance from going below 0 or wrapping.
namespace wallet {

// Adds a positive amount; a balance already at the top of the integer's range stays there.
void grant(Store& store, std::string_view key, int amount);
// Takes the price when the balance covers it and returns true; otherwise writes nothing.
bool spend(Store& store, std::string_view key, int price);

}  // namespace wallet
}  // namespace tv
