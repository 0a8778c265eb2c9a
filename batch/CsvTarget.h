#pragma once

#include <sys/stat.h>

#include <QString>
#include <cstddef>
#include <optional>

namespace talvira {

// Where --csv sends its rows. A regular file is written beside its final name
// and takes that name only when the run is over, so a failed or killed run
// leaves any earlier file intact; a FIFO, a character device or standard
// output ("-") is written to directly, as a stream.
class CsvTarget {
 public:
  // Checks the path before anything runs. Throws InputError naming --csv for a
  // directory, the experiment file itself (`experiment`: its identity, if it
  // has one), a path whose directory does not exist, or a kind of file that
  // cannot take a stream of rows.
  static CsvTarget Check(const QString& path, const std::optional<struct stat>& experiment);

  CsvTarget(CsvTarget&& other) noexcept;
  CsvTarget& operator=(CsvTarget&&) = delete;
  ~CsvTarget();

  bool IsStandardOutput() const { return kind_ == Kind::StandardOutput; }
  bool Failed() const { return failed_; }

  // Each returns false on the first failure, with ErrorText() set; later calls
  // do nothing and return false.
  bool Open();
  bool Write(const char* data, std::size_t size);
  // Hands the rows over: the temporary file is synced, closed and renamed.
  bool Finish();

  // The file name and the operating system's reason, e.g. "x.csv: File too large".
  const QString& ErrorText() const { return error_; }

 private:
  enum class Kind { RegularFile, Stream, StandardOutput };

  CsvTarget(const QString& path, Kind kind) : path_(path), kind_(kind) {}
  bool Fail(int error);
  void RemoveTemporary();

  QString path_;
  Kind kind_;
  // The file a regular target replaces: its mode is kept.
  std::optional<mode_t> replacedMode_;
  QString temporary_;
  QString finalName_;
  int fd_ = -1;
  int slot_ = -1;  // of the temporary file among those removed on SIGINT, SIGTERM, SIGHUP
  bool failed_ = false;
  QString error_;
};

}  // namespace talvira
