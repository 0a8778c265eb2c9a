/*
 * Gives each test a fresh temporary directory and a way to run the built tool against files in it.
 * Tests build their input paths with Path or Write, pass them to Run with optional standard input,
 * and get back an Outcome. They then parse its standard output with report, or inspect files
 * through ReadAll and Listing. Run also treats any sanitizer message on standard error as a
 * failure, so every run also checks for undefined behaviour.
 */
#pragma once
// Runs the built talvira-batch executable: the fixture of the batch tool's tests.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace batch_test {

// The exit status and both output streams of one finished run.
struct Outcome {
  int status = -1;
  QByteArray out;
  QByteArray err;
  // Parses standard output as one JSON object; on empty or non-JSON output, fromJson gives a null
  // document and this returns an empty object, so every value() lookup is undefined.
  QJsonObject report() const { return QJsonDocument::fromJson(out).object(); }
};

class BatchTool : public ::testing::Test {
 protected:
  // QTemporaryDir makes the directory in its constructor; if that failed, the ASSERT stops the
  // test before any file is written into a missing directory.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // A failed open is only a non-fatal expectation, so the path is still returned and the run that
  // follows fails on its own.
  QString Write(const QString& name, const QByteArray& content) const {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }

  // fileSizeLimit: the shell's `ulimit -f` (1024-byte blocks) for the run, 0 for none.
  static Outcome Run(const QStringList& arguments, const QByteArray& standardInput = {},
                     int fileSizeLimit = 0) {
    // Static, so the file-size limit and environment apply only to this one child process, not to
    // the test itself.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // the system's reasons
    process.setProcessEnvironment(environment);
    // bash sets the limit and then execs the tool in its own place; the tool path is passed as $0
    // and the arguments follow as $@, so paths with spaces or odd characters reach the tool as
    // they are. For example, a limit of 100 allows 100 blocks of 1024 bytes, 102400 bytes.
    if (fileSizeLimit > 0) {
      process.start(
          QStringLiteral("bash"),
          QStringList{QStringLiteral("-c"),
                      QStringLiteral("ulimit -f %1 && exec \"$0\" \"$@\"").arg(fileSizeLimit),
                      QStringLiteral(TALVIRA_BATCH_EXE)} +
              arguments);
    } else {
      process.start(QStringLiteral(TALVIRA_BATCH_EXE), arguments);
    }
    EXPECT_TRUE(process.waitForStarted());
    // Closing the write channel even when there is no input gives the tool end-of-file at once, so
    // a run reading "-" cannot wait forever.
    if (!standardInput.isEmpty()) process.write(standardInput);
    process.closeWriteChannel();
    // Waits up to two minutes; on a timeout the failure is recorded and whatever output has
    // arrived is still returned.
    EXPECT_TRUE(process.waitForFinished(120000));
    Outcome outcome{process.exitCode(), process.readAllStandardOutput(),
                    process.readAllStandardError()};
    // A sanitizer build reports undefined behaviour on the tool's standard error.
    EXPECT_FALSE(outcome.err.contains("runtime error:") || outcome.err.contains("Sanitizer"))
        << outcome.err.constData();
    return outcome;
  }

  // Sorted by name and without . and .., but with System entries, so FIFOs and device nodes left
  // in the directory show up in comparisons.
  static QStringList Listing(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                     QDir::Name);
  }

  // Empty for a missing or unreadable file, so a comparison with the expected content fails
  // instead of aborting.
  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Deleted together with its contents when the fixture is destroyed after each test.
  QTemporaryDir dir_;
};

}  // namespace batch_test
