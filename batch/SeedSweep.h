#pragma once

#include <QFileDevice>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <vector>

#include "ExactMoments.h"
#include "ExperimentFile.h"
#include "ExperimentState.h"
#include "MethodTable.h"

namespace talvira {

class Interruption;

// An experiment repeated over consecutive seeds, every method with every seed,
// summarised per method: how many runs failed, and the count, mean, standard
// deviation, minimum and maximum of the final squared error and of the
// relative parameter error over the runs that completed. Memory does not grow
// with the number of seeds. The sums are exact, so the summary is the same
// bit for bit whatever the number of threads, the order in which runs finish,
// or how the seeds were split between summaries merged afterwards.
class SeedSweep {
 public:
  // --seeds FIRST:COUNT. Throws InputError naming the option for another
  // form, ExperimentError naming it for a count beyond the seeds.
  static ExperimentFile::SeedRange ParseRange(const QString& text);

  // Runs the sweep on `jobs` threads. A signal that `interruption` (if any)
  // takes stops it at the runs' next iteration: the summary then holds the
  // seeds with which every method ran to its end, and says that it was
  // interrupted, by which signal (Interrupted()).
  static SeedSweep Run(const ExperimentState& experiment, const ExperimentFile& file,
                       ExperimentFile::SeedRange seeds, int jobs,
                       Interruption* interruption = nullptr);

  // A summary written by ToJson, read back for a merge; `name` names it in
  // messages. Every field is checked against the others (runs against the
  // seeds, counts against runs and failed, figures against the exact sums);
  // throws InputError naming the field by its JSON path. Only an interrupted
  // sweep's summary may have no seeds.
  static SeedSweep FromJson(const QJsonObject& summary, const QString& name);
  // The same, read from a file or standard input as it comes: the seed ranges
  // are checked and joined one by one, so memory follows the number of
  // disjoint ranges and the rest of the summary, not the file's size.
  static SeedSweep Read(QFileDevice& input, const QString& name);
  // Adds another summary of the same experiment and methods over other seeds.
  // Throws InputError naming `name` (the other's) when they do not fit together.
  void Merge(const SeedSweep& other, const QString& name);

  QJsonObject ToJson() const;

  // The signal that stopped the sweep before all its seeds, e.g. "SIGINT";
  // empty for none.
  const QString& Interrupted() const { return interrupted_; }

 private:
  struct MethodSummary {
    Method method = Method::kRls;
    std::int64_t runs = 0;
    std::int64_t failed = 0;
    ExactMoments squaredError;
    ExactMoments parameterError;
    ExactMoments meanParameterError;
    void Merge(const MethodSummary& other);
  };

  // FromJson once the seeds are read: their ranges, joined, and their number.
  static SeedSweep FromJson(const QJsonObject& summary, const QString& name,
                            std::vector<ExperimentFile::SeedRange> seeds, std::int64_t seedCount);
  // The ranges of both, each in increasing order with adjacent ones joined, in
  // one such list; throws InputError naming `name` when two overlap.
  static std::vector<ExperimentFile::SeedRange> Joined(
      const std::vector<ExperimentFile::SeedRange>& ranges,
      const std::vector<ExperimentFile::SeedRange>& others, const QString& name);

  QJsonObject experiment_;
  std::vector<ExperimentFile::SeedRange> seeds_;  // in increasing order, adjacent ranges joined
  std::vector<MethodSummary> methods_;
  // Written as "interrupted"; a merge keeps it only while it has no seeds at
  // all, so that its summary can still be read back.
  QString interrupted_;
};

}  // namespace talvira
