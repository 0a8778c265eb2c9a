#pragma once

#include <sys/stat.h>

#include <QString>
#include <cstddef>
#include <optional>

namespace talvira {

// Where --csv sends its rows. A regular file is written beside its final name
// and takes that name only when the run is over, so a failed or killed run
// leaves any earlier file intact; a FIFO, a character device or standard
// output ("-") is written to directly, as a stream. A FIFO is opened without
// waiting for its reader (one without a reader is an error) unless
// WaitForReader is asked for.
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
  bool IsStream() const { return kind_ == Kind::Stream; }
  bool Failed() const { return failed_; }

  // Each returns false on the first failure, with ErrorText() set; later calls
  // do nothing and return false.
  // Open does nothing when the target is open already.
  bool Open();
  // A FIFO opened as any writer opens one, waiting for its reader.
  bool WaitForReader();
  bool Write(const char* data, std::size_t size);
  // Hands the rows over: the temporary file is synced, closed and renamed.
  bool Finish();
  // Gives the rows up (a cancelled run): an earlier regular file stays as it was.
  void Abandon();

  // Removes the temporary files of every target: async-signal-safe, for a
  // process that ends by a signal.
  static void RemoveTemporaries();

  // The file name and the operating system's reason, e.g. "x.csv: File too large".
  const QString& ErrorText() const { return error_; }

 private:
  enum class Kind { RegularFile, Stream, StandardOutput };

  CsvTarget(const QString& path, Kind kind) : path_(path), kind_(kind) {}
  bool Fail(int error);
  bool OpenStream(bool wait);
  void RemoveTemporary();

  QString path_;
  Kind kind_;
  // The file a regular target replaces: its mode is kept.
  std::optional<mode_t> replacedMode_;
  QString temporary_;
  QString finalName_;
  int fd_ = -1;
  int slot_ = -1;  // of the temporary file among those RemoveTemporaries removes
  bool isFifo_ = false;
  bool failed_ = false;
  QString error_;
};

}  // namespace talvira
