/*
 * Expands a seed into a block of 624 state words, regenerates the whole block when it is used up,
 * and scrambles one word per output. Every draw goes through ExtractNumber, so it moves the index
 * and the draw count by exactly one. Seeding leaves the index at the end, which makes the first
 * draw regenerate the block.
 */
#include "match/engine/random/fg_random.h"

namespace zq {

FGRandom::FGRandom(uint32_t seed) {
  mt_[0] = seed;
  for (uint32_t i = 1; i < static_cast<uint32_t>(n); ++i) {
    mt_[i] = 1812433253u * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + i;
  }
  index_ = n;
}

void FGRandom::Twist() {
  // Updated in place, so ascending order matters: later steps read words this pass has already
  // replaced.
  for (int i = 0; i < n; ++i) {
    uint32_t next = mt_[(i + 1) % n];
    uint32_t y = (mt_[i] & 0x80000000u) | (next & 0x7ffffffeu);
    mt_[i] = mt_[(i + m) % n] ^ (y >> 1);
    if ((next & 1u) != 0) mt_[i] ^= 0x9908b0dfu;
  }
  index_ = 0;
}

uint32_t FGRandom::ExtractNumber() {
  if (index_ > n - 1) Twist();
  ++draws_;
  uint32_t y = mt_[index_];
  ++index_;
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

uint32_t FGRandom::NextUInt() {
  return ExtractNumber();
}

int32_t FGRandom::NextInt() {
  return static_cast<int32_t>(ExtractNumber());
}

int32_t FGRandom::NextInt(int32_t max) {
  uint32_t u = ExtractNumber();
  if (max == 0) return static_cast<int32_t>(u);
  // The remainder takes the sign of u (never negative) and is below |max| <= 2^31.
  int64_t r = static_cast<int64_t>(u) % static_cast<int64_t>(max);
  return static_cast<int32_t>(r);
}

int32_t FGRandom::NextInt(int32_t min, int32_t max) {
  uint32_t u = ExtractNumber();
  // A reversed range makes d negative, yet the remainder stays non-negative: NextInt(5, 2) with u
  // = 7 has d = -3, r = 1 and returns 6.
  int32_t d = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
  if (d == 0) return static_cast<int32_t>(u + static_cast<uint32_t>(min));
  int64_t r = static_cast<int64_t>(u) % static_cast<int64_t>(d);
  return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(r));
}

float FGRandom::NextFloat() {
  uint32_t u = ExtractNumber();
  return static_cast<float>(u & 0xFFFFu) / 65535.0f;
}

float FGRandom::NextFloat(float min, float max) {
  float f = NextFloat();
  return (max - min) * f + min;
}

}  // namespace zq
