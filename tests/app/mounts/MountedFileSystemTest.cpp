// Saving where the file system refuses: a full one and a read-only one. Run by
// ctest through tests/support/private_mounts.sh, which mounts them in a private
// mount namespace and names them in TALVIRA_FULL_FS (a 64 KiB tmpfs),
// TALVIRA_SPARE_FS (a writable tmpfs) and TALVIRA_READ_ONLY_FS (the spare one
// again, bound read-only).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <cerrno>
#include <vector>

#include "FloatError.h"
#include "ProgramTest.h"
#include "RunCsvFile.h"

namespace talvira {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteAll(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(content), content.size());
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

class MountedFileSystemTest : public ProgramTest {
 protected:
  void SetUp() override {
    full = qEnvironmentVariable("TALVIRA_FULL_FS");
    spare = qEnvironmentVariable("TALVIRA_SPARE_FS");
    readOnly = qEnvironmentVariable("TALVIRA_READ_ONLY_FS");
    if (full.isEmpty() || spare.isEmpty() || readOnly.isEmpty()) {
      GTEST_SKIP() << "run through tests/support/private_mounts.sh";
    }
    for (const QString& folder : {full, spare}) Empty(folder);
    ProgramTest::SetUp();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    for (const QString& folder : {full, spare}) {
      if (!folder.isEmpty()) Empty(folder);
    }
  }

  static void Empty(const QString& folder) {
    for (const QString& name : Entries(folder)) QFile::remove(QDir(folder).filePath(name));
  }

  // Fills the file system with a file of its own until it is full, then frees
  // `spareBytes` (whole pages) again.
  static void Fill(const QString& folder, off_t spareBytes = 0) {
    const QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("filler")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'x');
    off_t size = 0;
    int error = 0;
    for (std::size_t chunk : {block.size(), std::size_t{1}}) {
      for (;;) {
        const ssize_t written = ::write(fd, block.data(), chunk);
        if (written <= 0) {
          error = errno;
          break;
        }
        size += written;
      }
    }
    EXPECT_EQ(error, ENOSPC);
    if (spareBytes > 0) {
      EXPECT_EQ(::ftruncate(fd, size - spareBytes), 0);
    }
    ::close(fd);
  }

  bool SaveExperiment(const QString& path, QString* error) {
    ModalDriver driver;
    driver.Expect(ReadError(error));
    driver.Start();
    const bool saved = program->Document().SaveTo(path);
    if (saved) {
      EXPECT_EQ(driver.Pending(), 1) << "an error box after a successful save";
    } else {
      EXPECT_TRUE(driver.Done());
    }
    return saved;
  }

  // An experiment of `observations` steps, opened from a file.
  void OpenExperiment(int observations) {
    const QString path = workDir.filePath(QStringLiteral("experiment.json"));
    WriteAll(path, QByteArrayLiteral(R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0],
        "step": 0.1}, "model": {"samples": 2}, "method": "sign", "gamma": 1, "observations": )") +
                       QByteArray::number(observations) + '}');
    ModalDriver driver;
    driver.Start();
    ASSERT_TRUE(program->Document().Open(path));
  }

  // The message of a failed "Сохранить CSV…"; empty when it was saved.
  QString SaveCsv(const QString& path) {
    try {
      RunCsvFile(program->State(), 7).Save(path);
    } catch (const ProgramError& error) {
      return QString::fromUtf8(error.what());
    }
    return QString();
  }

  QString full;
  QString spare;
  QString readOnly;
};

struct RefusedCase {
  const char* name;
  bool readOnlyFs;  // else the full one
  bool oldFile;     // a file saved before is there to be replaced
  const char* why;
};

// "Сохранить эксперимент…" where the file cannot be written: the old file stays
// byte for byte, the message gives the system's reason, the document stays
// changed and on its old file.
TEST_F(MountedFileSystemTest, ExperimentSaveThatFailsKeepsTheOldFile) {
  const RefusedCase cases[] = {
      {"full disk, over a saved file", false, true,
       "файл не записан (No space left on device). Прежний файл не изменен"},
      {"full disk, a new file", false, false,
       "файл не записан (No space left on device). Прежний файл не изменен"},
      {"read-only file system, over a saved file", true, true,
       "файл не создается (Read-only file system). Прежний файл не изменен"},
      {"read-only file system, a new file", true, false,
       "файл не создается (Read-only file system). Прежний файл не изменен"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Empty(full);
    Empty(spare);
    OpenExperiment(100);
    // Written where it can be, read back through the mount under test.
    const QString writable = c.readOnlyFs ? spare : full;
    const QString folder = c.readOnlyFs ? readOnly : full;
    const QString path = QDir(folder).filePath(QStringLiteral("опыт.json"));
    QString error;
    QByteArray old;
    if (c.oldFile) {
      ASSERT_TRUE(SaveExperiment(QDir(writable).filePath(QStringLiteral("опыт.json")), &error))
          << error.toStdString();
      old = ReadAll(path);
      ASSERT_TRUE(old.startsWith("{")) << old.toStdString();
    }
    const QString pathBefore = program->Document().Path();
    Choose(MenuItem(program->Main(), "N5"), {});  // a step input: the experiment changes
    ASSERT_TRUE(program->Document().IsModified());
    if (!c.readOnlyFs) Fill(full);
    const QStringList entriesBefore = Entries(folder);

    EXPECT_FALSE(SaveExperiment(path, &error));
    EXPECT_EQ(error.toStdString(), QStringLiteral("Эксперимент не сохранен в «%1»: %2.")
                                       .arg(path, QString::fromUtf8(c.why))
                                       .toStdString());
    if (c.oldFile) {
      EXPECT_EQ(ReadAll(path), old);
    }
    EXPECT_TRUE(program->Document().IsModified());
    EXPECT_EQ(Entries(folder), entriesBefore);  // no temporary file left beside it
    EXPECT_EQ(program->Document().Path(), pathBefore);
    EXPECT_TRUE(program->Main().StatusFile()->text().endsWith(QStringLiteral("(изменен)")));

    // With room again, the same save goes through.
    if (!c.readOnlyFs) {
      QFile::remove(QDir(full).filePath(QStringLiteral("filler")));
      EXPECT_TRUE(SaveExperiment(path, &error)) << error.toStdString();
      EXPECT_TRUE(ReadAll(path).contains("\"input\": \"step\""));
    }
  }
}

struct CsvCase {
  const char* name;
  bool readOnlyFs;
  int observations;  // the CSV has one row more: k = 0 too
  off_t spareBytes;  // room left on the full file system
  const char* why;
};

// "Сохранить CSV…" where the file cannot be written, for a run whose rows fit in
// one buffer and for one that needs many writes: the old CSV stays.
TEST_F(MountedFileSystemTest, CsvSaveThatFailsKeepsTheOldFile) {
  const CsvCase cases[] = {
      {"short run, full disk", false, 50, 0, "No space left on device"},
      {"long run, full disk", false, 3000, 0, "No space left on device"},
      {"long run, room for part of it", false, 3000, 8192, "No space left on device"},
      {"read-only file system", true, 50, 0, "Read-only file system"},
  };
  for (const CsvCase& c : cases) {
    SCOPED_TRACE(c.name);
    Empty(full);
    Empty(spare);
    const QString writable = c.readOnlyFs ? spare : full;
    const QString folder = c.readOnlyFs ? readOnly : full;
    const QString path = QDir(folder).filePath(QStringLiteral("run.csv"));
    // The old file: an earlier run's CSV.
    OpenExperiment(10);
    ASSERT_EQ(SaveCsv(QDir(writable).filePath(QStringLiteral("run.csv"))), QString());
    const QByteArray old = ReadAll(path);
    ASSERT_EQ(old.count('\n'), 1 + 11);

    OpenExperiment(c.observations);
    if (!c.readOnlyFs) Fill(full, c.spareBytes);
    const QStringList entriesBefore = Entries(folder);
    EXPECT_EQ(SaveCsv(path).toStdString(), QStringLiteral("Не удалось записать файл «%1»: %2")
                                               .arg(path, QString::fromUtf8(c.why))
                                               .toStdString());
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(Entries(folder), entriesBefore);

    if (!c.readOnlyFs) {
      QFile::remove(QDir(full).filePath(QStringLiteral("filler")));
      const QString again = SaveCsv(path);
      // The long run is more than the 64 KiB file system holds even when empty.
      if (c.observations <= 50) {
        EXPECT_EQ(again, QString());
        EXPECT_EQ(ReadAll(path).count('\n'), 1 + c.observations + 1);
      } else {
        EXPECT_TRUE(again.endsWith(QStringLiteral("No space left on device")))
            << again.toStdString();
        EXPECT_EQ(ReadAll(path), old);
      }
    }
  }
}

}  // namespace
}  // namespace talvira
