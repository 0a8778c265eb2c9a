/*
 * Runs every listed method with each seed of a range and keeps, per method, how many runs ended,
 * how many failed and the exact moments of three error figures. A seed is counted only once all
 * its methods have ended and none was cancelled. ToJson writes the summary as JSON, and Read or
 * FromJson accepts only what ToJson could have written. Every count, range and printed figure is
 * checked against the exact sums, and any mismatch throws an InputError naming the field by its
 * JSON path. Read streams a file through a SummarySplitter, so that the seed ranges are parsed one
 * at a time into a RangeMap. Merge and Joined combine summaries of the same experiment and methods
 * whose seeds do not overlap.
 */
#include "SeedSweep.h"

#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "InputError.h"
#include "Interruption.h"
#include "MethodRunner.h"
#include "MethodTable.h"
#include "SummarySplitter.h"

namespace talvira {

namespace {

// Largest seed, 2^32 - 1. Seeds run 0..kLastSeed, so a range starting at F holds at most kLastSeed
// + 1 - F seeds.
constexpr std::int64_t kLastSeed = 4294967295;

QJsonValue Number(double value) {
  return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

// The exact sums go out as text, which MomentsFromJson hands back to Restore. On reading, the
// printed mean, std, min and max are checked against them.
QJsonObject MomentsJson(const ExactMoments& moments) {
  QJsonObject object;
  object.insert(QStringLiteral("count"), static_cast<qint64>(moments.Count()));
  object.insert(QStringLiteral("mean"), Number(moments.Mean()));
  object.insert(QStringLiteral("std"), Number(moments.StandardDeviation()));
  object.insert(QStringLiteral("min"), Number(moments.Minimum()));
  object.insert(QStringLiteral("max"), Number(moments.Maximum()));
  object.insert(QStringLiteral("exact_sum"), QString::fromStdString(moments.SumText()));
  object.insert(QStringLiteral("exact_sum_of_squares"),
                QString::fromStdString(moments.SumOfSquaresText()));
  return object;
}

// Refuses a summary, naming the file, the field by its JSON path and what is wrong.
[[noreturn]] void Refuse(const QString& name, const QString& field, const QString& problem) {
  // With InputError's form, a message reads like "NAME: not the summary of a seed sweep
  // (seeds[2].count: missing)".
  throw InputError(name,
                   QStringLiteral("not the summary of a seed sweep (%1: %2)").arg(field, problem));
}

// "methods[0]" and "runs" give "methods[0].runs".
QString Member(const QString& path, const char* key) {
  return path + QLatin1Char('.') + QLatin1String(key);
}

// "seeds" and 3 give "seeds[3]".
QString Indexed(const QString& path, qsizetype index) {
  return path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// Uses the fewest digits that read back as the same double, so messages show 0.1 rather than a
// long expansion.
QString Shortest(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A member ToJson writes as an object, with exactly the keys it writes.
QJsonObject ObjectAt(const QJsonValue& value, const QString& name, const QString& path,
                     std::initializer_list<const char*> keys) {
  // The listed keys are the ones allowed, not the ones required: callers refuse each key they need
  // as missing.
  if (value.isUndefined()) Refuse(name, path, QStringLiteral("missing"));
  if (!value.isObject()) Refuse(name, path, QStringLiteral("must be an object"));
  const QJsonObject object = value.toObject();
  for (auto key = object.begin(); key != object.end(); ++key) {
    if (std::none_of(keys.begin(), keys.end(),
                     [&](const char* known) { return key.key() == QLatin1String(known); })) {
      Refuse(name, path + QLatin1Char('.') + ExperimentFile::Echo(key.key()),
             QStringLiteral("unknown field"));
    }
  }
  return object;
}

QJsonArray ArrayAt(const QJsonValue& value, const QString& name, const QString& path) {
  if (value.isUndefined()) Refuse(name, path, QStringLiteral("missing"));
  if (!value.isArray()) Refuse(name, path, QStringLiteral("must be an array"));
  const QJsonArray array = value.toArray();
  if (array.isEmpty()) Refuse(name, path, QStringLiteral("must not be empty"));
  return array;
}

// A count ToJson writes as a JSON integer: a whole number, never a double out
// of the range of integers.
std::int64_t WholeAt(const QJsonValue& value, const QString& name, const QString& path,
                     std::int64_t low, std::int64_t high) {
  if (value.isUndefined()) Refuse(name, path, QStringLiteral("missing"));
  // toInteger gives the default -1 for anything that is not a whole double within qint64. A -1 is
  // therefore taken as a failure unless the value really is -1: 2.5 is refused here, while -1
  // passes on to the range check below.
  const qint64 whole = value.toInteger(-1);
  if (!value.isDouble() || (whole == -1 && value.toDouble() != -1)) {
    Refuse(name, path,
           QStringLiteral("must be a whole number between %1 and %2").arg(low).arg(high));
  }
  if (whole < low || whole > high) {
    Refuse(name, path,
           QStringLiteral("must be between %1 and %2, not %3").arg(low).arg(high).arg(whole));
  }
  return whole;
}

// min or max: null when nothing was counted, else a number.
double ExtremeAt(const QJsonValue& value, const QString& name, const QString& path,
                 std::int64_t count) {
  if (value.isUndefined()) Refuse(name, path, QStringLiteral("missing"));
  // With nothing counted, the 0 returned is only a placeholder for Restore.
  if (count == 0) {
    if (!value.isNull()) Refuse(name, path, QStringLiteral("must be null when count is 0"));
    return 0;
  }
  if (!value.isDouble()) Refuse(name, path, QStringLiteral("must be a number"));
  return value.toDouble();
}

std::string TextAt(const QJsonValue& value, const QString& name, const QString& path) {
  if (value.isUndefined()) Refuse(name, path, QStringLiteral("missing"));
  if (!value.isString()) Refuse(name, path, QStringLiteral("must be a string"));
  return value.toString().toStdString();
}

// Whether a printed figure is what ToJson prints for `figure`.
bool Printed(const QJsonValue& printed, double figure) {
  // Compared exactly: a finite figure must be that same double, and a non-finite one must be null,
  // as Number writes it.
  return std::isfinite(figure) ? printed.isDouble() && printed.toDouble() == figure
                               : printed.isNull();
}

QString Text(const QJsonValue& printed) {
  // "?" stands for any printed value that is neither a number nor null, such as a string.
  return printed.isDouble() ? Shortest(printed.toDouble())
                            : (printed.isNull() ? QStringLiteral("null") : QStringLiteral("?"));
}

// The moments of a summary, at most `most` values; every figure must be the
// one ToJson prints for the exact sums.
ExactMoments MomentsFromJson(const QJsonValue& value, const QString& name, const QString& path,
                             std::int64_t most) {
  // Only the seven listed keys may appear, and each one is then refused if missing.
  const QJsonObject object =
      ObjectAt(value, name, path,
               {"count", "mean", "std", "min", "max", "exact_sum", "exact_sum_of_squares"});
  // A completed run whose figure is undefined (NaN) is not counted: at most runs - failed.
  const std::int64_t count =
      WholeAt(object.value(QStringLiteral("count")), name, Member(path, "count"), 0, most);
  const QJsonValue mean = object.value(QStringLiteral("mean"));
  const QJsonValue deviation = object.value(QStringLiteral("std"));
  if (mean.isUndefined()) Refuse(name, Member(path, "mean"), QStringLiteral("missing"));
  if (deviation.isUndefined()) Refuse(name, Member(path, "std"), QStringLiteral("missing"));
  const double minimum =
      ExtremeAt(object.value(QStringLiteral("min")), name, Member(path, "min"), count);
  const double maximum =
      ExtremeAt(object.value(QStringLiteral("max")), name, Member(path, "max"), count);
  const std::string sum =
      TextAt(object.value(QStringLiteral("exact_sum")), name, Member(path, "exact_sum"));
  const std::string sumOfSquares = TextAt(object.value(QStringLiteral("exact_sum_of_squares")),
                                          name, Member(path, "exact_sum_of_squares"));

  ExactMoments moments;
  // Restore returns no fault on success. On failure, fault->field cast to int picks the key to
  // name, so kKeys has to follow the order of that field's values.
  if (const std::optional<ExactMoments::Fault> fault =
          moments.Restore(count, minimum, maximum, sum, sumOfSquares)) {
    static const char* const kKeys[] = {"count", "min", "max", "exact_sum", "exact_sum_of_squares"};
    Refuse(name, Member(path, kKeys[static_cast<int>(fault->field)]),
           QString::fromStdString(fault->problem));
  }
  // The mean comes from the sum alone, the deviation from both sums: when
  // both disagree, the sum or the count is the one at fault. With the count
  // that gives the printed mean from the sum, does everything agree?
  const bool meanAgrees = Printed(mean, moments.Mean());
  const bool deviationAgrees = Printed(deviation, moments.StandardDeviation());
  // Count is blamed only if a different count, round(exact_sum / printed mean), within 1..most and
  // unlike count, restores cleanly and reproduces both printed figures. Example: exact_sum 30 with
  // count 5 gives a mean of 6; a printed mean of 10 implies 3, and if count 3 also matches the
  // printed std, the message says count must be 3.
  if (!meanAgrees && !deviationAgrees && count > 0 && mean.toDouble() > 0) {
    const double implied =
        std::round(moments.Mean() * static_cast<double>(count) / mean.toDouble());
    ExactMoments other;
    if (implied >= 1 && implied <= static_cast<double>(most) && implied != count &&
        !other.Restore(static_cast<std::int64_t>(implied), minimum, maximum, sum, sumOfSquares) &&
        Printed(mean, other.Mean()) && Printed(deviation, other.StandardDeviation())) {
      Refuse(name, Member(path, "count"),
             QStringLiteral("must be %1 (exact_sum / mean), not %2").arg(implied).arg(count));
    }
  }
  // Both figures are wrong and no other count fits them, so the sum itself is blamed.
  if (!meanAgrees && !deviationAgrees) {
    Refuse(name, Member(path, "exact_sum"),
           QStringLiteral("gives a mean of %1 and a std of %2, not the %3 and %4 printed")
               .arg(Text(Number(moments.Mean())), Text(Number(moments.StandardDeviation())),
                    Text(mean), Text(deviation)));
  }
  // Only one figure disagrees, so that figure is the one at fault.
  if (!meanAgrees) {
    Refuse(name, Member(path, "mean"),
           QStringLiteral("must be %1 (exact_sum / count), not %2")
               .arg(Text(Number(moments.Mean())), Text(mean)));
  }
  if (!deviationAgrees) {
    Refuse(name, Member(path, "std"),
           QStringLiteral("must be %1 (from exact_sum and exact_sum_of_squares), not %2")
               .arg(Text(Number(moments.StandardDeviation())), Text(deviation)));
  }
  return moments;
}

// Disjoint seed ranges by their first seed, adjacent ones joined as they come:
// memory follows the number of disjoint ranges, not of ranges added.
using RangeMap = std::map<std::uint32_t, std::int64_t>;

// Adds a range to the map; the first seed it shares with one already there,
// if any (the map is then unchanged).
std::optional<std::int64_t> Join(RangeMap& ranges, const ExperimentFile::SeedRange& range) {
  // Ends are exclusive and held in 64 bits: a range at the last seed, 4294967295 with count 1,
  // ends at 2^32, past what a uint32 holds.
  const std::int64_t first = range.first;
  const std::int64_t end = first + range.count;
  // The range at or after it, and the one before it.
  auto next = ranges.lower_bound(range.first);
  // Overlap with a later range: the first shared seed is where that range starts. Every overlap
  // returns before the map is touched.
  if (next != ranges.end() && next->first < end) return next->first;
  if (next != ranges.begin()) {
    const auto before = std::prev(next);
    const std::int64_t beforeEnd = std::int64_t{before->first} + before->second;
    // Overlap with an earlier range that runs past first, so first itself is shared. Example: with
    // {0: 10} there, adding {5, 3} returns 5.
    if (beforeEnd > first) return first;
    // The new range touches the earlier one, which grows, and also swallows the next range if the
    // new one ends where that begins. With {0: 10, 20: 5}, adding {10, 10} leaves {0: 25}.
    if (beforeEnd == first) {
      before->second += range.count;
      if (next != ranges.end() && next->first == end) {
        before->second += next->second;
        ranges.erase(next);
      }
      return std::nullopt;
    }
  }
  // There is no earlier neighbour to grow, so a new entry is made. It takes over a following range
  // that starts exactly at end, and the hint is the position after it.
  std::int64_t count = range.count;
  if (next != ranges.end() && next->first == end) {
    count += next->second;
    next = ranges.erase(next);
  }
  ranges.emplace_hint(next, range.first, count);
  return std::nullopt;
}

// The seed ranges of a summary as they are read, each checked and joined.
struct SeedList {
  // First seed to count.
  RangeMap ranges;
  std::int64_t count = 0;  // at most 2^32: the ranges do not overlap
  // Ranges taken so far, which gives the index in seeds[i] paths.
  qsizetype read = 0;

  // A range as ToJson writes it, {"count": C, "first": F} in either order with
  // plain digits, added without a JSON parser; false for any other text (the
  // parser then reads it and says what is wrong), or a range out of bounds.
  bool AddWritten(const QByteArray& text, const QString& name) {
    // Fast path for the many ranges of a large summary. Only overlaps are refused from here; any
    // other fault returns false, so that the parser and Add name it.
    const char* c = text.constData();
    const char* const end = c + text.size();
    auto space = [&] {
      while (c != end && (*c == ' ' || *c == '\n' || *c == '\r' || *c == '\t')) ++c;
    };
    auto expect = [&](char wanted) {
      space();
      if (c == end || *c != wanted) return false;
      ++c;
      return true;
    };
    std::int64_t values[2] = {-1, -1};  // first, count
    if (!expect('{')) return false;
    for (int member = 0; member < 2; ++member) {
      if (member == 1 && !expect(',')) return false;
      if (!expect('"')) return false;
      int key = -1;
      // Keys follow the quote directly and must be exactly first or count; a second copy of either
      // returns false.
      if (end - c >= 6 && std::memcmp(c, "first\"", 6) == 0) key = 0;
      if (end - c >= 6 && std::memcmp(c, "count\"", 6) == 0) key = 1;
      if (key < 0 || values[key] >= 0) return false;
      c += 6;
      if (!expect(':')) return false;
      space();
      const char* digits = c;
      while (c != end && *c >= '0' && *c <= '9' && c - digits < 11) ++c;
      // The loop stops after 11 digits, so a longer number is caught here. c == digits is tested
      // before *digits is read, so an empty number never reads past the end. A leading zero, as in
      // 01, is refused, while 0 alone passes.
      if (c == digits || c - digits > 10 || (*digits == '0' && c - digits > 1)) return false;
      // At most 10 digits, so the value fits easily in 64 bits.
      values[key] = std::strtoll(std::string(digits, c).c_str(), nullptr, 10);
    }
    if (!expect('}')) return false;
    space();
    const std::int64_t first = values[0];
    const std::int64_t seeds = values[1];
    // Only trailing whitespace may follow, and then the same bounds apply that Add checks with
    // WholeAt.
    if (c != end || first > kLastSeed || seeds < 1 || seeds > kLastSeed + 1 - first) return false;
    if (const std::optional<std::int64_t> shared =
            Join(ranges, {static_cast<std::uint32_t>(first), seeds})) {
      Refuse(name, Indexed(QStringLiteral("seeds"), read),
             QStringLiteral("overlaps another range (seed %1)").arg(*shared));
    }
    // read advances only on success. After a false return, Read builds the path from the same
    // read, and Add then advances it.
    ++read;
    count += seeds;
    return true;
  }

  void Add(const QJsonValue& value, const QString& name) {
    // read advances before any check, so each message names the range it is about.
    const QString path = Indexed(QStringLiteral("seeds"), read++);
    const QJsonObject range = ObjectAt(value, name, path, {"first", "count"});
    const std::int64_t first =
        WholeAt(range.value(QStringLiteral("first")), name, Member(path, "first"), 0, kLastSeed);
    // The upper bound depends on first: from 4294967290, at most 6 seeds.
    const std::int64_t seeds = WholeAt(range.value(QStringLiteral("count")), name,
                                       Member(path, "count"), 1, kLastSeed + 1 - first);
    if (const std::optional<std::int64_t> shared =
            Join(ranges, {static_cast<std::uint32_t>(first), seeds})) {
      Refuse(name, path, QStringLiteral("overlaps another range (seed %1)").arg(*shared));
    }
    count += seeds;
  }
};

// Map order gives the ranges by ascending first seed.
std::vector<ExperimentFile::SeedRange> Ranges(const RangeMap& ranges) {
  std::vector<ExperimentFile::SeedRange> list;
  list.reserve(ranges.size());
  for (const auto& [first, count] : ranges) list.push_back({first, count});
  return list;
}

}  // namespace

ExperimentFile::SeedRange SeedSweep::ParseRange(const QString& text) {
  const QString option = QStringLiteral("--seeds");
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  // Text like "100:50" splits at the first colon; without a colon, both parts count as unread.
  const std::optional<std::uint32_t> first =
      colon < 0 ? std::nullopt : ExperimentFile::ParseSeed(text.left(colon));
  bool countRead = false;
  const qlonglong count = colon < 0 ? 0 : text.mid(colon + 1).toLongLong(&countRead, 10);
  if (!first || !countRead) {
    throw InputError(option, QStringLiteral("must be FIRST:COUNT, FIRST a seed 0..4294967295 "
                                            "and COUNT a whole number, not '%1'")
                                 .arg(ExperimentFile::Echo(text)));
  }
  return ExperimentFile::CheckedRange(*first, count, option);
}

// Adds the counts and merges the moments; Merge calls it for each method in turn.
void SeedSweep::MethodSummary::Merge(const MethodSummary& other) {
  runs += other.runs;
  failed += other.failed;
  squaredError.Merge(other.squaredError);
  parameterError.Merge(other.parameterError);
  meanParameterError.Merge(other.meanParameterError);
}

SeedSweep SeedSweep::Run(const ExperimentState& experiment, const ExperimentFile& file,
                         ExperimentFile::SeedRange seeds, int jobs, Interruption* interruption) {
  const std::vector<MethodChoice>& choices = file.Methods();
  SeedSweep sweep;
  sweep.experiment_ = file.Experiment();
  sweep.methods_.resize(choices.size());
  for (std::size_t m = 0; m < choices.size(); ++m) sweep.methods_[m].method = choices[m].method;

  // A seed counts once every method has run with it to its end: a sweep
  // stopped by a signal then holds whole seeds only, and the rest can be run
  // and merged. Until then its runs' figures wait here; no run is kept after.
  // The runs go in seed order, so only the seeds of the runs under way wait.
  struct Figures {
    bool completed = false;
    double squaredError = 0;
    double parameterError = 0;
    double meanParameterError = 0;
  };
  struct Waiting {
    std::size_t ended = 0;
    bool cancelled = false;
    std::vector<Figures> runs;
  };
  std::mutex mutex;
  std::map<std::uint32_t, Waiting> waiting;
  RangeMap done;
  MethodRunner runner(experiment, choices, seeds.first, seeds.count);
  // The sink runs on the runner's threads, hence the mutex around waiting, done and the method
  // summaries.
  runner.SetSink([&](int, MethodRunner::Outcome&& outcome) {
    Figures figures;
    figures.completed = outcome.Completed();
    if (figures.completed) {
      const double finalError = outcome.plantOutput - outcome.modelOutput;
      figures.squaredError = finalError * finalError;
      figures.parameterError = outcome.relativeError;
      figures.meanParameterError = outcome.meanRelativeError;
    }
    const std::lock_guard lock(mutex);
    Waiting& seed = waiting[outcome.seed];
    // The first outcome of a seed sizes its slot list; later calls resize it to the same size.
    seed.runs.resize(choices.size());
    seed.runs[outcome.choiceIndex] = figures;
    seed.cancelled = seed.cancelled || outcome.status == MethodRunner::Status::kCancelled;
    // Waits until every method has ended with this seed.
    if (++seed.ended < choices.size()) return;
    // A single cancelled run discards the whole seed: none of its methods' figures are counted.
    if (!seed.cancelled) {
      for (std::size_t m = 0; m < choices.size(); ++m) {
        MethodSummary& summary = sweep.methods_[m];
        ++summary.runs;
        // A run that ended without completing counts among runs and failed, but adds no figures.
        if (!seed.runs[m].completed) {
          ++summary.failed;
          continue;
        }
        summary.squaredError.Add(seed.runs[m].squaredError);
        summary.parameterError.Add(seed.runs[m].parameterError);
        summary.meanParameterError.Add(seed.runs[m].meanParameterError);
      }
      // Seeds join into ranges as they end, and with runs in seed order most join the range before
      // them.
      Join(done, {outcome.seed, 1});
    }
    // The seed is erased whether it was counted or not, so only seeds with runs under way stay in
    // waiting.
    waiting.erase(outcome.seed);
  });
  if (interruption != nullptr) interruption->Watch(&runner);
  // A jobs value below 1 runs on one thread.
  runner.Run(std::max(1, jobs));
  if (interruption != nullptr) interruption->Watch(nullptr);
  sweep.seeds_ = Ranges(done);
  std::int64_t doneCount = 0;
  for (const ExperimentFile::SeedRange& range : sweep.seeds_) doneCount += range.count;
  // The sweep is marked interrupted only when seeds are missing and a signal came, so a signal
  // after the last run changes nothing.
  if (doneCount < seeds.count && interruption != nullptr && interruption->Signal() != 0) {
    sweep.interrupted_ = Interruption::Name(interruption->Signal());
  }
  return sweep;
}

// Writes experiment, seeds, methods in the file's order, and interrupted if set. FromJson and Read
// accept these keys and no others.
QJsonObject SeedSweep::ToJson() const {
  QJsonArray seeds;
  for (const ExperimentFile::SeedRange& range : seeds_) {
    seeds.append(QJsonObject{{QStringLiteral("first"), static_cast<qint64>(range.first)},
                             {QStringLiteral("count"), static_cast<qint64>(range.count)}});
  }
  QJsonArray methods;
  for (const MethodSummary& summary : methods_) {
    methods.append(QJsonObject{
        {QStringLiteral("method"), QString::fromLatin1(MethodTable::Key(summary.method))},
        {QStringLiteral("runs"), static_cast<qint64>(summary.runs)},
        {QStringLiteral("failed"), static_cast<qint64>(summary.failed)},
        {QStringLiteral("final_squared_error"), MomentsJson(summary.squaredError)},
        {QStringLiteral("relative_parameter_error"), MomentsJson(summary.parameterError)},
        {QStringLiteral("mean_relative_parameter_error"),
         MomentsJson(summary.meanParameterError)}});
  }
  // experiment is the file's object as given, and Merge requires both sweeps' objects to be equal.
  QJsonObject summary{{QStringLiteral("experiment"), experiment_},
                      {QStringLiteral("seeds"), seeds},
                      {QStringLiteral("methods"), methods}};
  if (!interrupted_.isEmpty()) summary.insert(QStringLiteral("interrupted"), interrupted_);
  return summary;
}

// Read uses this when its splitter found no seeds, reading them with the rest of the document.
SeedSweep SeedSweep::FromJson(const QJsonObject& summary, const QString& name) {
  const QString seedsPath = QStringLiteral("seeds");
  SeedList seeds;
  const QJsonValue ranges = summary.value(seedsPath);
  // An interrupted sweep may have finished no seed.
  const bool none = summary.contains(QStringLiteral("interrupted")) && ranges.isArray() &&
                    ranges.toArray().isEmpty();
  for (const QJsonValue& range : none ? QJsonArray() : ArrayAt(ranges, name, seedsPath)) {
    seeds.Add(range, name);
  }
  // The ranges come back joined and sorted, and seeds.count is the figure each method's runs must
  // equal.
  return FromJson(summary, name, Ranges(seeds.ranges), seeds.count);
}

SeedSweep SeedSweep::Read(QFileDevice& input, const QString& name) {
  SeedList seeds;
  // Each text the splitter passes is read as one seed range, by the fast path or else by the JSON
  // parser.
  SummarySplitter splitter([&](const QByteArray& text) {
    if (seeds.AddWritten(text, name)) return;
    // A range alone, as the one value of an array.
    QJsonParseError error;
    // Wrapping the text in brackets lets the parser read a lone value. Blank text gives an empty
    // array, which is refused as missing.
    const QJsonArray range = QJsonDocument::fromJson("[" + text + "]", &error).array();
    const QString path = Indexed(QStringLiteral("seeds"), seeds.read);
    if (error.error != QJsonParseError::NoError) {
      Refuse(name, path, QStringLiteral("not JSON: %1").arg(error.errorString()));
    }
    if (range.isEmpty()) Refuse(name, path, QStringLiteral("missing"));
    seeds.Add(range.first(), name);
  });
  while (true) {
    // Reads 64 KiB pieces. An empty piece ends the loop at end of file or on an error, and the
    // check below tells the two apart.
    const QByteArray piece = input.read(1 << 16);
    if (piece.isEmpty()) break;
    splitter.Feed(piece);
  }
  if (input.error() != QFileDevice::NoError) {
    throw InputError(name, input.errorString());
  }
  if (splitter.EndedInSeeds()) {
    throw InputError(name, QStringLiteral("not the summary of a seed sweep (not JSON: the text "
                                          "ends inside seeds)"));
  }
  QJsonParseError error;
  // Rest is the text the splitter kept, and TextOffset turns the parser's offset in it into the
  // byte reported.
  const QJsonDocument document = QJsonDocument::fromJson(splitter.Rest(), &error);
  if (error.error != QJsonParseError::NoError) {
    throw InputError(name, QStringLiteral("not the summary of a seed sweep (not JSON: %1 at byte "
                                          "%2)")
                               .arg(error.errorString())
                               .arg(splitter.TextOffset(error.offset)));
  }
  if (!document.isObject()) {
    throw InputError(name, QStringLiteral("not the summary of a seed sweep (not a JSON object)"));
  }
  // Seeds written otherwise than ToJson writes them are read with the rest.
  if (!splitter.FoundSeeds()) return FromJson(document.object(), name);
  // A summary with two seeds keys is refused rather than merged.
  if (splitter.SeedsKeys() > 1)
    Refuse(name, QStringLiteral("seeds"), QStringLiteral("given twice"));
  // As in the other FromJson, having no range at all is allowed only with interrupted.
  if (seeds.read == 0 && !document.object().contains(QStringLiteral("interrupted"))) {
    Refuse(name, QStringLiteral("seeds"), QStringLiteral("must not be empty"));
  }
  return FromJson(document.object(), name, Ranges(seeds.ranges), seeds.count);
}

SeedSweep SeedSweep::FromJson(const QJsonObject& summary, const QString& name,
                              std::vector<ExperimentFile::SeedRange> seeds,
                              std::int64_t seedCount) {
  // Top-level keys are limited to the four that ToJson writes, and interrupted is optional.
  for (auto key = summary.begin(); key != summary.end(); ++key) {
    if (key.key() != QLatin1String("experiment") && key.key() != QLatin1String("seeds") &&
        key.key() != QLatin1String("methods") && key.key() != QLatin1String("interrupted")) {
      Refuse(name, ExperimentFile::Echo(key.key()), QStringLiteral("unknown field"));
    }
  }
  SeedSweep sweep;
  const QJsonValue experiment = summary.value(QStringLiteral("experiment"));
  if (experiment.isUndefined()) {
    Refuse(name, QStringLiteral("experiment"), QStringLiteral("missing"));
  }
  if (!experiment.isObject()) {
    Refuse(name, QStringLiteral("experiment"), QStringLiteral("must be an object"));
  }
  sweep.experiment_ = experiment.toObject();
  const QJsonValue interrupted = summary.value(QStringLiteral("interrupted"));
  if (!interrupted.isUndefined()) {
    // interrupted must be a nonempty string. It is kept only when no seed finished, since a
    // summary whose seeds are whole merges like a complete one.
    if (!interrupted.isString() || interrupted.toString().isEmpty()) {
      Refuse(name, QStringLiteral("interrupted"), QStringLiteral("must be the name of a signal"));
    }
    // The seeds it lists are whole: merged, they are a sweep like any other.
    if (seeds.empty()) sweep.interrupted_ = interrupted.toString();
  }
  sweep.seeds_ = std::move(seeds);

  const QString methodsPath = QStringLiteral("methods");
  const QJsonArray methods = ArrayAt(summary.value(methodsPath), name, methodsPath);
  for (qsizetype i = 0; i < methods.size(); ++i) {
    const QString path = Indexed(methodsPath, i);
    const QJsonObject method =
        ObjectAt(methods.at(i), name, path,
                 {"method", "runs", "failed", "final_squared_error", "relative_parameter_error",
                  "mean_relative_parameter_error"});
    // FromKey gives null for a key it does not know.
    const MethodEntry* entry =
        MethodTable::FromKey(method.value(QStringLiteral("method")).toString().toStdString());
    if (entry == nullptr) {
      Refuse(name, Member(path, "method"),
             QStringLiteral("unknown method \"%1\"")
                 .arg(ExperimentFile::Echo(method.value(QStringLiteral("method")).toString())));
    }
    // Each method is compared with those already read, so it may appear only once.
    for (const MethodSummary& before : sweep.methods_) {
      if (before.method == entry->id) {
        Refuse(name, Member(path, "method"),
               QStringLiteral("%1 is listed twice").arg(MethodTable::Key(entry->id)));
      }
    }
    // Every method ran with every seed.
    const QJsonValue runs = method.value(QStringLiteral("runs"));
    // runs is read with no upper bound of its own and must then equal the number of seeds, since
    // every method ran with every seed.
    const std::int64_t runCount =
        WholeAt(runs, name, Member(path, "runs"), 0, std::numeric_limits<std::int64_t>::max());
    if (runCount != seedCount) {
      Refuse(
          name, Member(path, "runs"),
          QStringLiteral("must be %1, the number of seeds, not %2").arg(seedCount).arg(runCount));
    }
    MethodSummary summary;
    summary.method = entry->id;
    summary.runs = runCount;
    // failed lies within 0..runs, and runs - failed caps each count of moments.
    summary.failed =
        WholeAt(method.value(QStringLiteral("failed")), name, Member(path, "failed"), 0, runCount);
    summary.squaredError =
        MomentsFromJson(method.value(QStringLiteral("final_squared_error")), name,
                        Member(path, "final_squared_error"), summary.runs - summary.failed);
    summary.parameterError =
        MomentsFromJson(method.value(QStringLiteral("relative_parameter_error")), name,
                        Member(path, "relative_parameter_error"), summary.runs - summary.failed);
    summary.meanParameterError = MomentsFromJson(
        method.value(QStringLiteral("mean_relative_parameter_error")), name,
        Member(path, "mean_relative_parameter_error"), summary.runs - summary.failed);
    sweep.methods_.push_back(summary);
  }
  return sweep;
}

void SeedSweep::Merge(const SeedSweep& other, const QString& name) {
  // Both checks come before any change, and Joined throws before seeds_ is assigned, so a refused
  // merge leaves this sweep as it was.
  if (other.experiment_ != experiment_) {
    throw InputError(name, QStringLiteral("summarises another experiment"));
  }
  // The methods must match in the same order, since they are merged by position.
  bool sameMethods = other.methods_.size() == methods_.size();
  for (std::size_t m = 0; sameMethods && m < methods_.size(); ++m) {
    sameMethods = other.methods_[m].method == methods_[m].method;
  }
  if (!sameMethods) throw InputError(name, QStringLiteral("summarises other methods"));

  seeds_ = Joined(seeds_, other.seeds_, name);
  // interrupted stays only while the merged sweep has no seeds.
  if (!seeds_.empty()) interrupted_.clear();
  // Both sweeps ran every method with each of their seeds, which do not
  // overlap: the counts add up to at most 2^32 runs.
  for (std::size_t m = 0; m < methods_.size(); ++m) methods_[m].Merge(other.methods_[m]);
}

std::vector<ExperimentFile::SeedRange> SeedSweep::Joined(
    const std::vector<ExperimentFile::SeedRange>& ranges,
    const std::vector<ExperimentFile::SeedRange>& others, const QString& name) {
  RangeMap joined;
  // ranges is taken as it is and must be ascending and disjoint, as Ranges returns them; the hint
  // at end keeps each insert cheap.
  for (const ExperimentFile::SeedRange& range : ranges)
    joined.emplace_hint(joined.end(), range.first, range.count);
  // Each other range is joined in turn, so adjacent ranges merge: {0, 100} and {100, 50} give {0,
  // 150}. The first overlap found is refused.
  for (const ExperimentFile::SeedRange& range : others) {
    if (const std::optional<std::int64_t> shared = Join(joined, range)) {
      throw InputError(name, QStringLiteral("its seeds overlap those of another summary "
                                            "(seed %1)")
                                 .arg(*shared));
    }
  }
  return Ranges(joined);
}

}  // namespace talvira
