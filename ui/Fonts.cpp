/*
 * Maps the three Windows font names onto installed families and builds fonts by pixel height
 * rather than points, so that a size stays the same whatever the screen's dpi.
 */
#include "Fonts.h"

#include <QStringList>

namespace talvira {

void Fonts::Install() {
  // Each name's substitutes are tried in the order listed; the first one installed is used.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Times New Roman Cyr",
                             {"Liberation Serif", "Times New Roman", "DejaVu Serif"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
}

static QFont Make(const char* family, int pixelHeight, bool bold, bool italic) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QFont Fonts::DialogFont() {
  return Make("MS Sans Serif", 11, false, false);
}

QFont Fonts::TimesCyr(int pixelHeight, bool bold, bool italic) {
  return Make("Times New Roman Cyr", pixelHeight, bold, italic);
}

QFont Fonts::Arial(int pixelHeight, bool bold, bool italic) {
  return Make("Arial", pixelHeight, bold, italic);
}

}  // namespace talvira
