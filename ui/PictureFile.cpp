#include "PictureFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "BuildInfo.h"
#include "FloatError.h"
#include "Language.h"

namespace talvira {

namespace {

QString& DataDirectoryOverride() {
  static QString directory;
  return directory;
}

// Exact name first; then any spelling of it, as names are matched on the
// system the pictures were first made for.
QString FindIn(const QDir& directory, const QString& fileName) {
  const QFileInfo exact(directory.filePath(fileName));
  if (exact.isFile()) {
    return exact.absoluteFilePath();
  }
  const QStringList names = directory.entryList(QDir::Files | QDir::Hidden);
  for (const QString& name : names) {
    if (name.compare(fileName, Qt::CaseInsensitive) == 0) {
      return directory.absoluteFilePath(name);
    }
  }
  return {};
}

}  // namespace

QStringList PictureFile::SearchDirectories() {
  const QString& chosen = DataDirectoryOverride();
  if (!chosen.isEmpty()) {
    return {QDir::currentPath(), chosen};
  }
  // Beside the program in the build tree; share/talvira/ once installed.
  const QString programDirectory = QCoreApplication::applicationDirPath();
  return {
      QDir::currentPath(), programDirectory,
      QDir::cleanPath(programDirectory + QChar('/') + QLatin1String(build_info::kDataFromProgram))};
}

void PictureFile::SetDataDirectory(const QString& directory) {
  DataDirectoryOverride() = directory;
}

QString PictureFile::Find(const QString& fileName) {
  // A picture with words on it may have a copy in the language's subfolder
  // (en/), preferred in each directory to the Russian one beside it.
  const QString language = Language::Current();
  for (const QString& directory : SearchDirectories()) {
    if (directory.isEmpty()) {
      continue;
    }
    if (language != Language::kRussian) {
      const QDir translated(directory + QChar('/') + language);
      if (translated.exists()) {
        const QString path = FindIn(translated, fileName);
        if (!path.isEmpty()) {
          return path;
        }
      }
    }
    const QString path = FindIn(QDir(directory), fileName);
    if (!path.isEmpty()) {
      return path;
    }
  }
  return {};
}

QPixmap PictureFile::Load(const QString& fileName) {
  const QString path = Find(fileName);
  if (path.isEmpty()) {
    throw ProgramError("File not found");
  }
  // The extension names the format: only a bitmap is read.
  QImage image;
  if (!image.load(path, "BMP")) {
    throw ProgramError("Bitmap image is not valid");
  }
  return QPixmap::fromImage(image);
}

}  // namespace talvira
