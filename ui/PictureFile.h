#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace talvira {

// The bitmap pictures the program shows (the main window's scheme and the
// plant's transfer functions). A picture is looked up by its bare name in the
// current directory first, then beside the program (the build tree), then in
// the installed data folder share/talvira/ next to the program's bin/, so that
// the program works wherever it is started from.
class PictureFile {
 public:
  // Throws ProgramError "File not found" when no directory has the file,
  // and "Bitmap image is not valid" when it is there but is no bitmap.
  static QPixmap Load(const QString& fileName);

  // Full path of the file, or an empty string.
  static QString Find(const QString& fileName);

  // The directories searched, in order.
  static QStringList SearchDirectories();

  // Replaces the two program folders by one (tests); an empty string restores them.
  static void SetDataDirectory(const QString& directory);
};

}  // namespace talvira
