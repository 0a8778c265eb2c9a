#pragma once

#include <QFont>

namespace talvira {

// The program names its fonts as Windows programs of its kind do ("MS Sans Serif", "Times New
// Roman Cyr", "Arial"); these map them onto installed fonts with Cyrillic glyphs.
class Fonts {
 public:
  // Registers the substitutions; call once after the application object exists.
  static void Install();

  // "MS Sans Serif" at 8 points: 11 pixels character height at 96 dpi.
  static QFont DialogFont();
  // "Times New Roman Cyr" with the given character height in pixels.
  static QFont TimesCyr(int pixelHeight, bool bold = false, bool italic = false);
  // "Arial" with the given character height in pixels.
  static QFont Arial(int pixelHeight, bool bold = false, bool italic = false);
};

}  // namespace talvira
