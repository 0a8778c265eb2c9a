/*
 * Returns the system locale's decimal point when it is a single printable ASCII character, such as
 * ',' in many European locales, and '.' otherwise.
 */
#include "DecimalSeparator.h"

#include <QLocale>

namespace talvira {

char DecimalSeparator::Current() {
  const QString point = QLocale::system().decimalPoint();
  if (point.size() == 1 && point.front().unicode() > 0x20 && point.front().unicode() < 0x7f) {
    return static_cast<char>(point.front().unicode());
  }
  return '.';
}

}  // namespace talvira
