/*
 * Checks where PictureFile::Load looks for a picture and how it fails. Put writes one kind of
 * entry under a name into a directory. The fixture points the current directory and the data
 * directory at two temporary directories and restores both afterwards. The tests stage entries in
 * both, using a fresh name per case, and tell which file was read by its side length of 10 or 20
 * pixels.
 */
#include "PictureFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "FloatError.h"
#include "Language.h"

namespace talvira {
namespace {

// What a directory holds under the looked-up name.
enum class Entry { None, Bitmap10, Bitmap20, Png, Text, Folder, LowerCaseBitmap10 };

// None writes nothing. A failed ASSERT here returns only from Put, so the test goes on and fails
// later at the load.
void Put(const QDir& dir, const QString& name, Entry entry) {
  const QString path = dir.filePath(name);
  switch (entry) {
    case Entry::None:
      return;
    case Entry::Bitmap10:
    case Entry::Bitmap20: {
      // The two bitmaps differ only in side length, which is all the tests read back.
      const int side = entry == Entry::Bitmap10 ? 10 : 20;
      QImage image(side, side, QImage::Format_RGB32);
      image.fill(Qt::red);
      ASSERT_TRUE(image.save(path, "BMP"));
      return;
    }
    case Entry::LowerCaseBitmap10: {
      QImage image(10, 10, QImage::Format_RGB32);
      image.fill(Qt::blue);
      // Saved under the lower-cased name: "ОУ4.BMP" becomes "оу4.bmp". The "other spelling" case
      // expects this file to be read.
      ASSERT_TRUE(image.save(dir.filePath(name.toLower()), "BMP"));
      return;
    }
    case Entry::Png: {
      QImage image(10, 10, QImage::Format_RGB32);
      // PNG content under a .BMP name.
      ASSERT_TRUE(image.save(path, "PNG"));
      return;
    }
    case Entry::Text: {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("not a picture\n");
      return;
    }
    case Entry::Folder:
      // A directory that carries the picture's name.
      ASSERT_TRUE(dir.mkdir(name));
      return;
  }
}

class PictureFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(current_.isValid());
    ASSERT_TRUE(data_.isValid());
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current_.path()));
    // Load then searches current_ before data_.
    PictureFile::SetDataDirectory(data_.path());
  }
  void TearDown() override {
    QDir::setCurrent(previous_);
    PictureFile::SetDataDirectory(QString());
  }

  QTemporaryDir current_;
  QTemporaryDir data_;
  QString previous_;
};

TEST_F(PictureFileTest, CurrentDirectoryFirstThenDataDirectory) {
  struct Case {
    const char* what;
    Entry inCurrent;
    Entry inData;
    int side;             // of the picture read, when one is read
    const char* failure;  // otherwise
  };
  // A folder in the current directory is passed over and the data copy is read. A text file there
  // is not passed over: loading fails even though data holds a good bitmap. A PNG is refused like
  // any other non-bitmap.
  const Case cases[] = {
      {"both", Entry::Bitmap10, Entry::Bitmap20, 10, nullptr},
      {"data only", Entry::None, Entry::Bitmap20, 20, nullptr},
      {"folder of that name", Entry::Folder, Entry::Bitmap20, 20, nullptr},
      {"other spelling", Entry::LowerCaseBitmap10, Entry::Bitmap20, 10, nullptr},
      {"neither", Entry::None, Entry::None, 0, "File not found"},
      {"text file", Entry::Text, Entry::Bitmap20, 0, "Bitmap image is not valid"},
      {"png file", Entry::None, Entry::Png, 0, "Bitmap image is not valid"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh name per case keeps the cases apart in the same directories.
    const QString name = QStringLiteral("ОУ%1.BMP").arg(++round);
    Put(QDir(current_.path()), name, c.inCurrent);
    Put(QDir(data_.path()), name, c.inData);
    if (c.failure == nullptr) {
      const QPixmap picture = PictureFile::Load(name);
      EXPECT_EQ(picture.size(), QSize(c.side, c.side));
    } else {
      // Load must throw ProgramError. If it returns, ADD_FAILURE reports it, and any other
      // exception escapes into the test.
      try {
        PictureFile::Load(name);
        ADD_FAILURE() << "no failure";
      } catch (const ProgramError& e) {
        EXPECT_STREQ(e.what(), c.failure);
      }
    }
  }
}

// The English program prefers a picture's copy in en/ within each directory;
// the Russian one never reads en/.
TEST_F(PictureFileTest, EnglishCopyInEachDirectoryFirst) {
  struct Case {
    const char* what;
    const char* language;
    Entry current, currentEnglish, data, dataEnglish;
    int side;
  };
  // The search order these cases fix for English is current/en, current, data/en, data. In Russian
  // only current and data are searched.
  const Case cases[] = {
      {"English, copy in data/en", "en", Entry::None, Entry::None, Entry::Bitmap10, Entry::Bitmap20,
       20},
      {"English, the working directory's own picture wins", "en", Entry::Bitmap10, Entry::None,
       Entry::None, Entry::Bitmap20, 10},
      {"English, working directory's en/ first", "en", Entry::Bitmap10, Entry::Bitmap20,
       Entry::Bitmap10, Entry::None, 20},
      {"English without copies", "en", Entry::None, Entry::None, Entry::Bitmap10, Entry::None, 10},
      {"Russian ignores en/", "ru", Entry::None, Entry::None, Entry::Bitmap10, Entry::Bitmap20, 10},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The language is installed per case, since cases differ in it.
    ASSERT_TRUE(Language::Install(QString::fromLatin1(c.language)));
    const QString name = QStringLiteral("ОУ-en%1.BMP").arg(++round);
    for (const QTemporaryDir* dir : {&current_, &data_}) {
      // mkpath succeeds when en/ already exists, so repeating it each round is harmless.
      QDir(dir->path()).mkpath(QStringLiteral("en"));
    }
    Put(QDir(current_.path()), name, c.current);
    Put(QDir(current_.path() + "/en"), name, c.currentEnglish);
    Put(QDir(data_.path()), name, c.data);
    Put(QDir(data_.path() + "/en"), name, c.dataEnglish);
    EXPECT_EQ(PictureFile::Load(name).size(), QSize(c.side, c.side));
  }
  // The last case leaves Russian installed, but the language is reset anyway so the test does not
  // depend on the case order.
  Language::Install(Language::kRussian);
}

TEST_F(PictureFileTest, DataDirectoriesDefaultToBesideTheProgramThenItsShareFolder) {
  // An empty data directory selects the default search directories.
  PictureFile::SetDataDirectory(QString());
  // An installed program lives in <prefix>/bin, its pictures in <prefix>/share/talvira.
  QDir share(QCoreApplication::applicationDirPath());
  // ASSERT because an application directory at the file system root has no parent.
  ASSERT_TRUE(share.cdUp());
  // The list runs: current directory, then the program's directory, then <prefix>/share/talvira.
  EXPECT_EQ(PictureFile::SearchDirectories(),
            QStringList({QDir::currentPath(), QCoreApplication::applicationDirPath(),
                         share.filePath(QStringLiteral("share/talvira"))}));
}

}  // namespace
}  // namespace talvira
