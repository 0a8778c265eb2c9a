#pragma once

#include <cstddef>

namespace talvira {

// Fixed-capacity array indexed from 1, as the dialogs and result pages number
// parameters. Index 0 is not part of the array.
template <typename T, int Capacity>
struct OneBasedArray {
  T items[Capacity] = {};

  static constexpr int capacity() { return Capacity; }
  T& operator[](int i) { return items[i - 1]; }
  const T& operator[](int i) const { return items[i - 1]; }
  // Contiguous storage of entries 1..Capacity, for tight loops.
  T* data() { return items; }
  const T* data() const { return items; }

  friend bool operator==(const OneBasedArray&, const OneBasedArray&) = default;
};

}  // namespace talvira
