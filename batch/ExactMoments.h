#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talvira {

// Count, minimum, maximum, mean and standard deviation of non-negative finite
// doubles, with the sum and the sum of squares kept exactly (as integers in
// units of 2^-1074 and 2^-2148). The figures are then rounded once from exact
// sums: the order in which values come, and how they are split between threads,
// jobs or files that are merged later, cannot change a single bit of them.
class ExactMoments {
 public:
  // A value that is negative, infinite or NaN is not counted: returns false.
  bool Add(double value);
  void Merge(const ExactMoments& other);

  std::int64_t Count() const { return count_; }
  // NaN when no value was added.
  double Minimum() const;
  double Maximum() const;
  double Mean() const;
  // The sample standard deviation (divisor count - 1); NaN for fewer than two values.
  double StandardDeviation() const;

  // The exact sums as binary numbers, "<hexadecimal integer>p<power of two>"
  // (e.g. "1ap-1074"), without leading or trailing zero digits.
  std::string SumText() const;
  std::string SumOfSquaresText() const;

  // The figure of a summary that Restore refuses, and why.
  enum class Field { Count, Minimum, Maximum, Sum, SumOfSquares };
  struct Fault {
    Field field;
    std::string problem;
  };
  // Moments written as count, minimum, maximum and the texts of the exact
  // sums, read back. Only what Add and Merge could have made is accepted: texts
  // exactly as SumText writes them, and sums that values between the minimum
  // and the maximum (both among them) can give. Nothing changes on a fault.
  std::optional<Fault> Restore(std::int64_t count, double minimum, double maximum,
                               const std::string& sum, const std::string& sumOfSquares);

 private:
  // An unsigned integer of any size, 32-bit limbs from the least significant.
  class Natural {
   public:
    void AddShifted(std::uint64_t high, std::uint64_t low, int shift);  // (high:low) << shift
    void Add(const Natural& other);
    Natural Times(const Natural& other) const;
    Natural Times(std::uint64_t factor) const;
    // this - other, for other <= this.
    Natural Minus(const Natural& other) const;
    bool IsZero() const;
    // Negative, zero or positive as this is below, equal to or above other.
    int Compare(const Natural& other) const;
    // The value times 2^power, rounded toward zero to 64 significant bits.
    long double Scaled(int power) const;
    std::string Text(int power) const;
    static std::optional<Natural> FromText(const std::string& text, int power);

   private:
    void Trim();
    std::vector<std::uint32_t> limbs_;
  };

  // A value in units of 2^-1074, and its square in units of 2^-2148.
  static Natural Units(double value);
  static Natural SquareUnits(double value);

  std::int64_t count_ = 0;
  double minimum_ = 0;
  double maximum_ = 0;
  Natural sum_;           // in units of 2^-1074
  Natural sumOfSquares_;  // in units of 2^-2148
};

}  // namespace talvira
