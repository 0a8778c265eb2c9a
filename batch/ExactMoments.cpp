/*
 * Accumulates the count, minimum, maximum, sum and sum of squares of non-negative finite doubles,
 * with both sums held exactly in Natural, an unsigned big integer of 32-bit limbs. Split turns a
 * double into an integer mantissa and a non-negative offset, so that Units and SquareUnits can
 * place it with AddShifted into a Natural in units of 2^-1074 or 2^-2148. Add and Merge only ever
 * add such integers, so the order of values cannot change the sums. Mean and StandardDeviation
 * convert the exact integers through Scaled only at the end. Text and FromText write and read a
 * sum as a hexadecimal p-power text, and Restore accepts only a text that round-trips exactly and
 * fits the count, minimum and maximum.
 */
#include "ExactMoments.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvira {

namespace {

// A compiler-extension 128-bit unsigned type. It holds the product of two 53-bit mantissas and
// joins the two 64-bit halves that AddShifted takes.
__extension__ typedef unsigned __int128 Unsigned128;

// Every finite double is a whole multiple of 2^-1074, so sums in this unit are exact integers; a
// square needs the unit 2^-2148.
constexpr int kSumPower = -1074;  // the smallest subnormal double
constexpr int kSumOfSquaresPower = 2 * -1074;
// Bounds for texts read back: far beyond any sum of doubles.
constexpr std::size_t kLongestDigits = 4096;
// FromText refuses an exponent more than this many bits above the unit, which bounds the number of
// limbs that a restored sum can allocate.
constexpr int kLargestShift = 1 << 16;

// A non-negative finite value as mantissa * 2^(offset - 1074), the mantissa
// an integer below 2^53 and the offset not negative.
void Split(double value, std::uint64_t& mantissa, int& offset) {
  // Zero has no exponent to split; mantissa 0 with offset 0 makes AddShifted add nothing.
  if (value == 0) {
    mantissa = 0;
    offset = 0;
    return;
  }
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  // frexp gives a fraction in [0.5, 1), so scaling it by 2^53 yields an integer in [2^52, 2^53).
  // For 1.0: fraction 0.5, exponent 1, mantissa 2^52, offset 1 - 53 + 1074 = 1022, and 2^52 *
  // 2^(1022 - 1074) = 1.
  mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  offset = exponent - 53 - kSumPower;
  // Moving a negative offset into the mantissa keeps every shift that AddShifted sees at zero or
  // above.
  if (offset < 0) {  // a subnormal: its low bits are zero
    mantissa >>= -offset;
    offset = 0;
  }
}

}  // namespace

// Drops zero limbs from the top so that each value has one representation; IsZero and Compare rely
// on this.
void ExactMoments::Natural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

bool ExactMoments::Natural::IsZero() const {
  return limbs_.empty();
}

int ExactMoments::Natural::Compare(const Natural& other) const {
  // Both are trimmed: more limbs is larger.
  if (limbs_.size() != other.limbs_.size()) return limbs_.size() < other.limbs_.size() ? -1 : 1;
  // With equal lengths, the first differing limb from the most significant one decides.
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i] ? -1 : 1;
  }
  return 0;
}

// The shift, which must not be negative, splits into whole limbs (first) and a bit offset below
// 32. For example, shift 1022 gives first 31 and bit 30.
void ExactMoments::Natural::AddShifted(std::uint64_t high, std::uint64_t low, int shift) {
  // (high:low) << (shift % 32) spans at most five limbs.
  const std::size_t first = static_cast<std::size_t>(shift / 32);
  const int bit = shift % 32;
  std::uint32_t parts[5] = {};
  const Unsigned128 value = (static_cast<Unsigned128>(high) << 64) | low;
  // Each 32-bit limb shifted by at most 31 bits fits in 64 bits. Its low half is ORed into
  // parts[i], and its high half is assigned to parts[i + 1], which the next pass then ORs into.
  for (int i = 0; i < 4; ++i) {
    const Unsigned128 limb = (value >> (32 * i)) & 0xFFFFFFFFu;
    const std::uint64_t shifted = static_cast<std::uint64_t>(limb) << bit;
    parts[i] |= static_cast<std::uint32_t>(shifted);
    parts[i + 1] = static_cast<std::uint32_t>(shifted >> 32);
  }
  // Growing to first + 5 limbs makes room for all five parts; a carry beyond them extends the
  // vector below, and Trim removes any unused zero limbs.
  if (limbs_.size() < first + 5) limbs_.resize(first + 5, 0);
  std::uint64_t carry = 0;
  std::size_t i = first;
  for (int part = 0; part < 5; ++part, ++i) {
    const std::uint64_t sum = static_cast<std::uint64_t>(limbs_[i]) + parts[part] + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  for (; carry != 0; ++i) {
    if (i == limbs_.size()) limbs_.push_back(0);
    const std::uint64_t sum = static_cast<std::uint64_t>(limbs_[i]) + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  Trim();
}

// Adds limb by limb with a 64-bit sum, so the carry is 0 or 1. Two trimmed operands plus a pushed
// final carry leave the result trimmed without calling Trim.
void ExactMoments::Natural::Add(const Natural& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t sum = static_cast<std::uint64_t>(limbs_[i]) +
                              (i < other.limbs_.size() ? other.limbs_[i] : 0u) + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

// Schoolbook multiplication. A term is at most (2^32-1)^2 + 2(2^32-1) = 2^64 - 1, so it never
// overflows. The carry of row i lands in limb i + other.size(), which is still zero when row i
// reaches it.
ExactMoments::Natural ExactMoments::Natural::Times(const Natural& other) const {
  Natural product;
  if (IsZero() || other.IsZero()) return product;
  product.limbs_.assign(limbs_.size() + other.limbs_.size(), 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
      const std::uint64_t term =
          static_cast<std::uint64_t>(limbs_[i]) * other.limbs_[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = static_cast<std::uint32_t>(term);
      carry = term >> 32;
    }
    product.limbs_[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  product.Trim();
  return product;
}

// Builds the factor as a Natural through AddShifted, which trims it, so a factor of 0 yields zero.
ExactMoments::Natural ExactMoments::Natural::Times(std::uint64_t factor) const {
  Natural other;
  other.AddShifted(0, factor, 0);
  return Times(other);
}

ExactMoments::Natural ExactMoments::Natural::Minus(const Natural& other) const {
  Natural difference = *this;
  // The borrow is 0 or 1, and a negative limb difference gets 2^32 added back. The loop runs over
  // this value's limbs only, so other must not be longer.
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
    std::int64_t limb = static_cast<std::int64_t>(difference.limbs_[i]) - borrow -
                        (i < other.limbs_.size() ? other.limbs_[i] : 0u);
    borrow = limb < 0 ? 1 : 0;
    if (limb < 0) limb += std::int64_t{1} << 32;
    difference.limbs_[i] = static_cast<std::uint32_t>(limb);
  }
  difference.Trim();
  return difference;
}

long double ExactMoments::Natural::Scaled(int power) const {
  if (IsZero()) return 0.0L;
  // The top 64 bits, from the top three limbs, and where they stand.
  const std::size_t top = limbs_.size() - 1;
  // Up to the top three limbs (at most 96 bits) go into the window, and below is the bit position
  // of its lowest bit. Shifting right until 64 bits remain drops low bits, which rounds toward
  // zero. For example, a single limb 5 gives window 5, below 0 and the result 5 * 2^power.
  Unsigned128 window = limbs_[top];
  int below = static_cast<int>(32 * top);
  for (int i = 1; i <= 2 && top >= static_cast<std::size_t>(i); ++i) {
    window = (window << 32) | limbs_[top - i];
    below -= 32;
  }
  while (window >> 64 != 0) {
    window >>= 1;
    ++below;
  }
  return std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(window)), below + power);
}

std::string ExactMoments::Natural::Text(int power) const {
  if (IsZero()) return "0p0";
  // Zero limbs at the bottom are skipped and counted into the exponent at 32 bits each.
  std::size_t zeros = 0;
  while (limbs_[zeros] == 0) ++zeros;
  static const char kDigits[] = "0123456789abcdef";
  std::string digits;
  for (std::size_t i = limbs_.size(); i-- > zeros;) {
    for (int shift = 28; shift >= 0; shift -= 4)
      digits.push_back(kDigits[(limbs_[i] >> shift) & 15]);
  }
  // Strips leading zeros but keeps at least one digit; each trailing zero digit then moves into
  // the exponent as 4 bits. At power -1074, limb 0x1a0 gives "000001a0", then "1a0", then "1a"
  // with exponent -1070, written 1ap-1070.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  int exponent = power + static_cast<int>(32 * zeros);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    exponent += 4;
  }
  return digits + "p" + std::to_string(exponent);
}

std::optional<ExactMoments::Natural> ExactMoments::Natural::FromText(const std::string& text,
                                                                     int power) {
  const std::size_t p = text.find('p');
  // The text needs a p with at least one digit before it, and at most kLongestDigits digits.
  if (p == std::string::npos || p == 0 || p > kLongestDigits) return std::nullopt;
  std::size_t used = 0;
  int exponent = 0;
  try {
    // stoi throws on a non-number or an int overflow. The used count must cover everything after
    // p, so trailing characters are refused.
    exponent = std::stoi(text.substr(p + 1), &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (used != text.size() - p - 1 || used == 0) return std::nullopt;
  // An exponent below the unit would need a fraction of a unit, so the shift to the unit must lie
  // between 0 and kLargestShift.
  const long long shift = static_cast<long long>(exponent) - power;
  if (shift < 0 || shift > kLargestShift) return std::nullopt;
  Natural value;
  // Accepts only digits and lowercase a to f. The value grows by multiplying by 16 and then adding
  // each digit.
  for (std::size_t i = 0; i < p; ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = value.Times(16);
    value.AddShifted(0, static_cast<std::uint64_t>(digit), 0);
  }
  Natural shifted;
  // Each limb moves up by the shift plus 32 bits per limb position.
  for (std::size_t i = 0; i < value.limbs_.size(); ++i) {
    shifted.AddShifted(0, value.limbs_[i], static_cast<int>(shift) + static_cast<int>(32 * i));
  }
  return shifted;
}

// !(value >= 0) is true for NaN as well as for negatives. A zero is counted and can set the
// minimum and maximum, but it adds nothing to the sums.
bool ExactMoments::Add(double value) {
  if (!(value >= 0) || !std::isfinite(value)) return false;
  minimum_ = count_ == 0 ? value : std::min(minimum_, value);
  maximum_ = count_ == 0 ? value : std::max(maximum_, value);
  ++count_;
  if (value == 0) return true;
  sum_.Add(Units(value));
  sumOfSquares_.Add(SquareUnits(value));
  return true;
}

// Gives the value as mantissa * 2^offset in units of 2^-1074.
ExactMoments::Natural ExactMoments::Units(double value) {
  std::uint64_t mantissa = 0;
  int offset = 0;
  Split(value, mantissa, offset);
  Natural units;
  units.AddShifted(0, mantissa, offset);
  return units;
}

// (m * 2^(o - 1074))^2 = m^2 * 2^(2o - 2148). A mantissa below 2^53 squares to less than 2^106,
// which fits the 128-bit type, and it goes in with shift 2o.
ExactMoments::Natural ExactMoments::SquareUnits(double value) {
  std::uint64_t mantissa = 0;
  int offset = 0;
  Split(value, mantissa, offset);
  const Unsigned128 square = static_cast<Unsigned128>(mantissa) * mantissa;
  Natural units;
  units.AddShifted(static_cast<std::uint64_t>(square >> 64), static_cast<std::uint64_t>(square),
                   2 * offset);
  return units;
}

// An empty other changes nothing. Otherwise the minimum and maximum combine and the exact sums
// add, so any grouping of merges ends in the same state as adding every value to one object.
void ExactMoments::Merge(const ExactMoments& other) {
  if (other.count_ == 0) return;
  minimum_ = count_ == 0 ? other.minimum_ : std::min(minimum_, other.minimum_);
  maximum_ = count_ == 0 ? other.maximum_ : std::max(maximum_, other.maximum_);
  count_ += other.count_;
  sum_.Add(other.sum_);
  sumOfSquares_.Add(other.sumOfSquares_);
}

double ExactMoments::Minimum() const {
  return count_ == 0 ? std::numeric_limits<double>::quiet_NaN() : minimum_;
}

double ExactMoments::Maximum() const {
  return count_ == 0 ? std::numeric_limits<double>::quiet_NaN() : maximum_;
}

double ExactMoments::Mean() const {
  if (count_ == 0) return std::numeric_limits<double>::quiet_NaN();
  // Scaled truncates the exact sum to 64 significant bits; the result is divided by the count in
  // long double and then rounded to double.
  return static_cast<double>(sum_.Scaled(kSumPower) / static_cast<long double>(count_));
}

double ExactMoments::StandardDeviation() const {
  if (count_ < 2) return std::numeric_limits<double>::quiet_NaN();
  // (n * sum of squares - sum^2) / (n (n - 1)), the numerator exact.
  const Natural numerator =
      sumOfSquares_.Times(static_cast<std::uint64_t>(count_)).Minus(sum_.Times(sum_));
  const long double n = static_cast<long double>(count_);
  // For values 1 and 3: n = 2, sum 4, sum of squares 10, numerator 2 * 10 - 16 = 4, then 4 / (2 *
  // 1) = 2, so the result is sqrt 2.
  return static_cast<double>(std::sqrt(numerator.Scaled(kSumOfSquaresPower) / (n * (n - 1))));
}

std::string ExactMoments::SumText() const {
  return sum_.Text(kSumPower);
}

std::string ExactMoments::SumOfSquaresText() const {
  return sumOfSquares_.Text(kSumOfSquaresPower);
}

std::optional<ExactMoments::Fault> ExactMoments::Restore(std::int64_t count, double minimum,
                                                         double maximum, const std::string& sum,
                                                         const std::string& sumOfSquares) {
  if (count < 0) return Fault{Field::Count, "must not be negative"};
  // Only the text SumText writes for the value: no second spelling of a sum.
  const std::optional<Natural> restoredSum = Natural::FromText(sum, kSumPower);
  // Reading back and writing again must give the same text, so leading or trailing zeros, a plus
  // sign, or spaces before the exponent are refused.
  if (!restoredSum || restoredSum->Text(kSumPower) != sum) {
    return Fault{Field::Sum,
                 "must be hexadecimal digits without leading or trailing zeros, p and "
                 "a power of two of at least -1074 (as 1ap-1074)"};
  }
  const std::optional<Natural> restoredSquares =
      Natural::FromText(sumOfSquares, kSumOfSquaresPower);
  if (!restoredSquares || restoredSquares->Text(kSumOfSquaresPower) != sumOfSquares) {
    return Fault{Field::SumOfSquares,
                 "must be hexadecimal digits without leading or trailing zeros, p and a power "
                 "of two of at least -2148 (as 1ap-2148)"};
  }
  // Changes build up in a copy, which is assigned to *this only after every check has passed.
  ExactMoments restored;
  restored.count_ = count;
  restored.sum_ = *restoredSum;
  restored.sumOfSquares_ = *restoredSquares;
  // An empty summary must have zero sums. Its minimum and maximum arguments are then ignored, and
  // the defaults of 0 stay.
  if (count == 0) {
    if (!restored.sum_.IsZero()) return Fault{Field::Sum, "must be 0p0 when count is 0"};
    if (!restored.sumOfSquares_.IsZero()) {
      return Fault{Field::SumOfSquares, "must be 0p0 when count is 0"};
    }
    *this = restored;
    return std::nullopt;
  }
  if (!(minimum >= 0) || !std::isfinite(minimum)) {
    return Fault{Field::Minimum, "must be a finite number, at least 0"};
  }
  if (!std::isfinite(maximum)) return Fault{Field::Maximum, "must be a finite number"};
  // With minimum >= 0 and minimum <= maximum, the maximum is not negative either.
  if (minimum > maximum) return Fault{Field::Minimum, "must be at most max"};
  restored.minimum_ = minimum;
  restored.maximum_ = maximum;

  // The minimum and the maximum are two of the values (one when count is 1),
  // the others lie between them: (n-1) min + max <= sum <= min + (n-1) max,
  // and the same for the squares.
  const std::uint64_t others = static_cast<std::uint64_t>(count - 1);
  Natural least = Units(minimum).Times(others);
  least.Add(Units(maximum));
  Natural most = Units(maximum).Times(others);
  most.Add(Units(minimum));
  if (restored.sum_.Compare(least) < 0 || restored.sum_.Compare(most) > 0) {
    return Fault{Field::Sum,
                 "does not fit count, min and max: must lie between (count - 1) * min "
                 "+ max and min + (count - 1) * max"};
  }
  Natural leastSquares = SquareUnits(minimum).Times(others);
  leastSquares.Add(SquareUnits(maximum));
  Natural mostSquares = SquareUnits(maximum).Times(others);
  mostSquares.Add(SquareUnits(minimum));
  if (restored.sumOfSquares_.Compare(leastSquares) < 0 ||
      restored.sumOfSquares_.Compare(mostSquares) > 0) {
    return Fault{Field::SumOfSquares,
                 "does not fit count, min and max: must lie between (count - 1) * min^2 + max^2 "
                 "and min^2 + (count - 1) * max^2"};
  }
  // n * sum of squares >= sum^2: the variance is not negative.
  if (restored.sumOfSquares_.Times(static_cast<std::uint64_t>(count))
          .Compare(restored.sum_.Times(restored.sum_)) < 0) {
    return Fault{Field::SumOfSquares, "is less than exact_sum^2 / count"};
  }
  *this = restored;
  return std::nullopt;
}

}  // namespace talvira
