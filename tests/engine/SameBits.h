#pragma once

#include <cstring>
#include <vector>

namespace talvira {

// Bit-for-bit equality: a run repeated on another thread must give the same
// numbers, not numbers within a tolerance.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace talvira
