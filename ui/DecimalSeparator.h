#pragma once

namespace talvira {

// The decimal separator of the user's regional settings, for number entry and
// display; "." when the locale's separator is not a single plain character.
class DecimalSeparator {
 public:
  static char Current();
};

}  // namespace talvira
