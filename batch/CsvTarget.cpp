#include "CsvTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "ExperimentFile.h"
#include "InputError.h"

namespace talvira {

namespace {

const QString kOption = QStringLiteral("--csv");

// The temporary files of the runs, removed if the process ends by a signal:
// plain buffers, because a signal handler may only call async-signal-safe
// functions. A slot is claimed by its flag going from 0 to 1 (writing) to 2
// (registered).
constexpr int kSlots = 16;
char interruptedTemporaries[kSlots][PATH_MAX + 1];
std::atomic<int> slotStates[kSlots];
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the flags");

// The slot of the name, or -1 when none is free (the file then stays if interrupted).
int RegisterTemporary(const QByteArray& name) {
  if (name.size() > PATH_MAX) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    int expected = 0;
    if (!slotStates[slot].compare_exchange_strong(expected, 1)) continue;
    std::memcpy(interruptedTemporaries[slot], name.constData(),
                static_cast<std::size_t>(name.size()) + 1);
    slotStates[slot].store(2);
    return slot;
  }
  return -1;
}

void UnregisterTemporary(int slot) {
  if (slot >= 0) slotStates[slot].store(0);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

mode_t CreationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A file name as messages quote it: control and bidirectional characters escaped.
QString Quoted(const QString& path) {
  return ExperimentFile::Echo(path, false);
}

}  // namespace

void CsvTarget::RemoveTemporaries() {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slotStates[slot].load() == 2) ::unlink(interruptedTemporaries[slot]);
  }
}

CsvTarget CsvTarget::Check(const QString& path, const std::optional<struct stat>& experiment) {
  if (path == QLatin1String("-")) return CsvTarget(path, Kind::StandardOutput);
  if (path.isEmpty()) throw InputError(kOption, QStringLiteral("the file name is empty"));

  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::stat(name.constData(), &info) == 0) {
    if (experiment && SameFile(info, *experiment)) {
      throw InputError(kOption, QStringLiteral("%1 is the experiment file").arg(Quoted(path)));
    }
    if (S_ISDIR(info.st_mode)) {
      throw InputError(kOption, QStringLiteral("%1 is a directory").arg(Quoted(path)));
    }
    if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) return CsvTarget(path, Kind::Stream);
    if (!S_ISREG(info.st_mode)) {
      throw InputError(kOption,
                       QStringLiteral("%1 is neither a regular file, a FIFO nor a character device")
                           .arg(Quoted(path)));
    }
    CsvTarget target(path, Kind::RegularFile);
    target.replacedMode_ = info.st_mode & 07777;
    return target;
  }
  if (errno == ENOENT || errno == ENOTDIR) {
    // A new file: its directory must exist.
    const QString directory = QFileInfo(path).path();
    struct stat directoryInfo {};
    if (::stat(QFile::encodeName(directory).constData(), &directoryInfo) != 0 ||
        !S_ISDIR(directoryInfo.st_mode)) {
      throw InputError(kOption, QStringLiteral("the directory %1 of %2 does not exist")
                                    .arg(Quoted(directory), Quoted(path)));
    }
  }
  // Anything else (a directory we may not search, say) shows when the file is opened.
  return CsvTarget(path, Kind::RegularFile);
}

CsvTarget::CsvTarget(CsvTarget&& other) noexcept
    : path_(std::move(other.path_)),
      kind_(other.kind_),
      replacedMode_(other.replacedMode_),
      temporary_(std::move(other.temporary_)),
      finalName_(std::move(other.finalName_)),
      fd_(other.fd_),
      slot_(other.slot_),
      isFifo_(other.isFifo_),
      failed_(other.failed_),
      error_(std::move(other.error_)) {
  other.fd_ = -1;
  other.slot_ = -1;
  other.temporary_.clear();
}

CsvTarget::~CsvTarget() {
  if (fd_ >= 0 && kind_ != Kind::StandardOutput) ::close(fd_);
  RemoveTemporary();
}

bool CsvTarget::Fail(int error) {
  failed_ = true;
  // ENXIO of a FIFO opened without waiting: the system's "No such device or
  // address" would not say what is missing.
  const QString reason = error == ENXIO && isFifo_ ? QStringLiteral("no process reads this FIFO")
                                                   : QString::fromLocal8Bit(std::strerror(error));
  error_ = QStringLiteral("%1: %2").arg(Quoted(path_), reason);
  if (kind_ == Kind::RegularFile) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    RemoveTemporary();
  }
  return false;
}

void CsvTarget::RemoveTemporary() {
  if (temporary_.isEmpty()) return;
  UnregisterTemporary(slot_);
  slot_ = -1;
  ::unlink(QFile::encodeName(temporary_).constData());
  temporary_.clear();
}

bool CsvTarget::WaitForReader() {
  if (failed_) return false;
  return kind_ != Kind::Stream || fd_ >= 0 || OpenStream(true);
}

bool CsvTarget::OpenStream(bool wait) {
  const QByteArray name = QFile::encodeName(path_);
  struct stat info {};
  isFifo_ = ::stat(name.constData(), &info) == 0 && S_ISFIFO(info.st_mode);
  // Without O_NONBLOCK a FIFO without a reader would hold the whole run here.
  const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (wait ? 0 : O_NONBLOCK);
  do {
    fd_ = ::open(name.constData(), flags);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) return Fail(errno);
  // The rows then go as to any stream: a writer waits for a slow reader.
  const int status = ::fcntl(fd_, F_GETFL);
  if (status < 0 || ::fcntl(fd_, F_SETFL, status & ~O_NONBLOCK) != 0) return Fail(errno);
  return true;
}

bool CsvTarget::Open() {
  if (failed_) return false;
  if (fd_ >= 0) return true;
  switch (kind_) {
    case Kind::StandardOutput:
      fd_ = STDOUT_FILENO;
      return true;
    case Kind::Stream:
      return OpenStream(false);
    case Kind::RegularFile:
      break;
  }
  // Beside the file it replaces (through a symbolic link, beside the link's target),
  // so that the rename stays on one file system.
  QString finalName = path_;
  char resolved[PATH_MAX + 1];
  if (::realpath(QFile::encodeName(path_).constData(), resolved) != nullptr) {
    finalName = QFile::decodeName(resolved);
  }
  QByteArray pattern = QFile::encodeName(finalName) + ".XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return Fail(errno);
  temporary_ = QFile::decodeName(pattern);
  slot_ = RegisterTemporary(pattern);
  finalName_ = finalName;
  const mode_t mode = replacedMode_ ? *replacedMode_ : CreationMode();
  if (::fchmod(fd_, mode) != 0) return Fail(errno);
  return true;
}

bool CsvTarget::Write(const char* data, std::size_t size) {
  if (failed_ || fd_ < 0) return false;
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    if (written == 0) return Fail(ENOSPC);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void CsvTarget::Abandon() {
  if (fd_ >= 0 && kind_ != Kind::StandardOutput) ::close(fd_);
  fd_ = -1;
  RemoveTemporary();
}

bool CsvTarget::Finish() {
  if (failed_ || fd_ < 0) return false;
  if (kind_ == Kind::StandardOutput) return true;
  if (kind_ == Kind::Stream) {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 || Fail(errno);
  }
  // A full disk may show only when the data reach it.
  if (::fsync(fd_) != 0) return Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Fail(errno);
  if (::rename(QFile::encodeName(temporary_).constData(),
               QFile::encodeName(finalName_).constData()) != 0) {
    return Fail(errno);
  }
  UnregisterTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
  return true;
}

}  // namespace talvira
