// PlayerNameDatabase: the built-in list of nicknames a new player is named from. A static holder
// of one list of 1,209 gamer-style texts (1 to 22 characters, no blank at either end), filled on
// first use and shared by every caller for the rest of the process; a game restart does not
// refill it.
//
//   PlayerNameDatabase::Prepate();                       // a new random order
//   std::string name = PlayerNameDatabase::GetName(0);   // its first entry
//
// Prepate reshuffles the list in place for every later caller; GetName takes the index modulo
// the list's size, so GetName(Count()) is GetName(0). Not a name checker: whether the backend
// accepts a name is the backend's answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zq {

class PlayerNameDatabase {
 public:
  PlayerNameDatabase() = delete;

  // Shuffles the list in place (a uniformly random permutation of its current order).
  static void Prepate();
  // The entry at pIndex modulo the list's size; callers pass 0 or a positive index.
  static std::string GetName(int32_t pIndex);
  static size_t Count();

  // Tests: replaces the list and seeds the shuffle, so that a test knows which names come up.
  static void ResetForTesting(std::vector<std::string> names, uint32_t seed);
  // Tests: the built-in list again, in its written order, with a fresh random seed.
  static void RestoreForTesting();
};

}  // namespace zq
