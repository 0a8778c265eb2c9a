/*
 * Saves a file by writing a sibling temporary file with a random suffix, forcing it to disk,
 * closing it, renaming it over the target and then syncing the target's folder. Calls go Open,
 * then any number of Writes, then Commit; Cancel or the destructor drop an unfinished save. Every
 * failing step goes through Fail, which closes the descriptor, unlinks the temporary file and
 * records the stage and the reason.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "ShownText.h"

namespace talvira {

AtomicFile::AtomicFile(const QString& path) : path_(path) {}

AtomicFile::~AtomicFile() {
  Discard();
}

bool AtomicFile::Fail(Failure failure, int systemError) {
  return Fail(failure, QString::fromLocal8Bit(std::strerror(systemError)));
}

// Discarding first means a failed call leaves no open descriptor or stray temporary file behind; a
// later successful Open clears failure_ and error_.
bool AtomicFile::Fail(Failure failure, const QString& reason) {
  Discard();
  failure_ = failure;
  error_ = reason;
  return false;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.isEmpty()) {
    ::unlink(temporary_.constData());
    temporary_.clear();
  }
}

bool AtomicFile::Open() {
  // realpath follows the whole chain of links. If it fails, final_ stays the link's own name, and
  // the rename then replaces the link itself.
  final_ = QFile::encodeName(path_);
  // A symbolic link keeps pointing at the file it names; that file is replaced.
  char resolved[PATH_MAX];
  struct stat link {};
  if (::lstat(final_.constData(), &link) == 0 && S_ISLNK(link.st_mode) &&
      ::realpath(final_.constData(), resolved) != nullptr) {
    final_ = QByteArray(resolved);
  }
  struct stat old {};
  const bool exists = ::stat(final_.constData(), &old) == 0;
  if (exists) {
    // The same words as QSaveFile, which the window saved through before.
    if (S_ISDIR(old.st_mode)) {
      return Fail(Failure::Create,
                  QCoreApplication::translate("QSaveFile", "Filename refers to a directory"));
    }
    if (!S_ISREG(old.st_mode)) {
      return Fail(Failure::Create,
                  QCoreApplication::translate("talvira::AtomicFile", "это не обычный файл"));
    }
    // An existing target that cannot be written is refused before any temporary file is made; a
    // read-only file system reports its own system message.
    if (::access(final_.constData(), W_OK) != 0) {
      if (errno == EROFS) return Fail(Failure::Create, EROFS);
      return Fail(Failure::Create,
                  QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable")
                      .arg(ShownText(QDir::toNativeSeparators(path_))));
    }
  }
  // A new file gets the usual permissions (0666 less the umask), a replaced one keeps its own.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Six characters from 62 give the name, e.g. "data.json.aB3x9Q". O_EXCL makes a taken name
    // fail with EEXIST and try again, up to 100 times; any other error stops at once.
    QByteArray name = final_ + '.';
    for (int i = 0; i < 6; ++i) {
      name += "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
          [QRandomGenerator::global()->bounded(62)];
    }
    fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ >= 0) {
      temporary_ = name;
      break;
    }
    if (errno != EEXIST) return Fail(Failure::Create, errno);
  }
  if (fd_ < 0) return Fail(Failure::Create, EEXIST);
  // The replaced file's permission bits, including setuid, setgid and sticky, are copied onto the
  // temporary one.
  if (exists && ::fchmod(fd_, old.st_mode & 07777) != 0) return Fail(Failure::Create, errno);
  failure_ = Failure::None;
  error_.clear();
  return true;
}

bool AtomicFile::Write(const char* data, std::size_t size) {
  if (fd_ < 0) return false;
  // Loops over short writes and retries on EINTR, so a true return means all `size` bytes reached
  // the descriptor.
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(Failure::Write, errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  // A file system may report a full disk only when the data reach it.
  if (::fsync(fd_) != 0) return Fail(Failure::Write, errno);
  const int fd = fd_;
  // fd_ is reset before close so that a failing close is not closed a second time by Discard.
  fd_ = -1;
  if (::close(fd) != 0) return Fail(Failure::Write, errno);
  if (::rename(temporary_.constData(), final_.constData()) != 0) {
    return Fail(Failure::Replace, errno);
  }
  // Cleared so Discard no longer unlinks that name once it has been renamed.
  temporary_.clear();
  // The rename itself reaches the disk with its folder.
  const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(final_)).absolutePath());
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened or synced does not fail the save: the file has already replaced
  // the old one.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void AtomicFile::Cancel() {
  Discard();
}

}  // namespace talvira
