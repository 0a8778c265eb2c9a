#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace talvira {

// A file the window program saves: written beside its final name, forced to
// the disk and only then renamed over it, so a failed save leaves the old file
// byte for byte as it was. Unlike QSaveFile, every failing call is seen and
// reported in the system's words (a full disk, a read-only file system).
class AtomicFile {
 public:
  // Where a save failed: the temporary file was not made (or the target may
  // not be replaced), its bytes were not written, or it did not replace the old file.
  enum class Failure { None, Create, Write, Replace };

  explicit AtomicFile(const QString& path);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file of a save that was not committed.
  ~AtomicFile();

  bool Open();
  bool Write(const char* data, std::size_t size);
  bool Write(const QByteArray& bytes) {
    return Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  // Syncs, closes and renames; false, with the temporary file removed, on any failure.
  bool Commit();
  // Gives up the save: the old file stays.
  void Cancel();

  Failure Failed() const { return failure_; }
  // The reason of the failure, as the system words it.
  const QString& ErrorString() const { return error_; }

 private:
  bool Fail(Failure failure, int systemError);
  bool Fail(Failure failure, const QString& reason);
  void Discard();

  QString path_;
  QByteArray final_;      // the file replaced: the target of a symbolic link
  QByteArray temporary_;  // empty when there is none
  int fd_ = -1;
  Failure failure_ = Failure::None;
  QString error_;
};

}  // namespace talvira
