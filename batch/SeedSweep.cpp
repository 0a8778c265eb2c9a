#include "SeedSweep.h"

#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "InputError.h"
#include "MethodNames.h"
#include "MethodRun.h"

namespace talvira {

namespace {

QJsonValue Number(double value) {
  return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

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

ExactMoments MomentsFromJson(const QJsonValue& value, const QString& where) {
  const QJsonObject object = value.toObject();
  const QJsonValue count = object.value(QStringLiteral("count"));
  ExactMoments moments;
  if (!value.isObject() || !count.isDouble() ||
      !moments.Restore(
          count.toInteger(-1), object.value(QStringLiteral("min")).toDouble(),
          object.value(QStringLiteral("max")).toDouble(),
          object.value(QStringLiteral("exact_sum")).toString().toStdString(),
          object.value(QStringLiteral("exact_sum_of_squares")).toString().toStdString())) {
    throw InputError(where, QStringLiteral("not the summary of a seed sweep"));
  }
  return moments;
}

}  // namespace

ExperimentFile::SeedRange SeedSweep::ParseRange(const QString& text) {
  const QString option = QStringLiteral("--seeds");
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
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

void SeedSweep::MethodSummary::Merge(const MethodSummary& other) {
  runs += other.runs;
  failed += other.failed;
  squaredError.Merge(other.squaredError);
  parameterError.Merge(other.parameterError);
}

SeedSweep SeedSweep::Run(const ExperimentState& experiment, const ExperimentFile& file,
                         ExperimentFile::SeedRange seeds, int jobs) {
  const std::vector<ExperimentFile::MethodChoice>& choices = file.Methods();
  SeedSweep sweep;
  sweep.experiment_ = file.Experiment();
  sweep.seeds_ = {seeds};
  sweep.methods_.resize(choices.size());
  for (std::size_t m = 0; m < choices.size(); ++m) sweep.methods_[m].method = choices[m].method;

  // Each thread takes the next seed and runs every method with it into
  // summaries of its own; they are added up at the end.
  const int threads =
      static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(jobs, seeds.count)));
  std::vector<std::vector<MethodSummary>> partial(static_cast<std::size_t>(threads),
                                                  sweep.methods_);
  std::atomic<std::int64_t> next{0};
  auto work = [&](std::vector<MethodSummary>& summaries) {
    for (std::int64_t i = next++; i < seeds.count; i = next++) {
      const std::uint32_t seed = static_cast<std::uint32_t>(seeds.first + i);
      for (std::size_t m = 0; m < choices.size(); ++m) {
        const MethodRun::Outcome outcome = MethodRun::Run(experiment, choices[m], seed, nullptr);
        MethodSummary& summary = summaries[m];
        ++summary.runs;
        if (outcome.error) {
          ++summary.failed;
          continue;
        }
        summary.squaredError.Add(outcome.finalSquaredError);
        summary.parameterError.Add(outcome.relativeParameterError);
      }
    }
  };
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) workers.emplace_back(work, std::ref(partial[t]));
  work(partial[0]);
  for (std::thread& worker : workers) worker.join();
  for (const std::vector<MethodSummary>& summaries : partial) {
    for (std::size_t m = 0; m < summaries.size(); ++m) sweep.methods_[m].Merge(summaries[m]);
  }
  return sweep;
}

QJsonObject SeedSweep::ToJson() const {
  QJsonArray seeds;
  for (const ExperimentFile::SeedRange& range : seeds_) {
    seeds.append(QJsonObject{{QStringLiteral("first"), static_cast<qint64>(range.first)},
                             {QStringLiteral("count"), static_cast<qint64>(range.count)}});
  }
  QJsonArray methods;
  for (const MethodSummary& summary : methods_) {
    methods.append(QJsonObject{
        {QStringLiteral("method"), QString::fromLatin1(MethodNames::Key(summary.method))},
        {QStringLiteral("runs"), static_cast<qint64>(summary.runs)},
        {QStringLiteral("failed"), static_cast<qint64>(summary.failed)},
        {QStringLiteral("final_squared_error"), MomentsJson(summary.squaredError)},
        {QStringLiteral("relative_parameter_error"), MomentsJson(summary.parameterError)}});
  }
  return QJsonObject{{QStringLiteral("experiment"), experiment_},
                     {QStringLiteral("seeds"), seeds},
                     {QStringLiteral("methods"), methods}};
}

SeedSweep SeedSweep::FromJson(const QJsonObject& summary, const QString& name) {
  SeedSweep sweep;
  const QJsonValue experiment = summary.value(QStringLiteral("experiment"));
  const QJsonValue seeds = summary.value(QStringLiteral("seeds"));
  const QJsonValue methods = summary.value(QStringLiteral("methods"));
  if (!experiment.isObject() || !seeds.isArray() || !methods.isArray() ||
      methods.toArray().isEmpty()) {
    throw InputError(name, QStringLiteral("not the summary of a seed sweep"));
  }
  sweep.experiment_ = experiment.toObject();
  for (const QJsonValue& range : seeds.toArray()) {
    const double first = range.toObject().value(QStringLiteral("first")).toDouble(-1);
    const double count = range.toObject().value(QStringLiteral("count")).toDouble(-1);
    if (!(first >= 0 && count >= 1 && first == std::floor(first) && count == std::floor(count) &&
          first + count <= 4294967296.0)) {
      throw InputError(name, QStringLiteral("not the summary of a seed sweep (seeds)"));
    }
    sweep.seeds_.push_back({static_cast<std::uint32_t>(first), static_cast<std::int64_t>(count)});
  }
  sweep.seeds_ = Joined(sweep.seeds_, name);
  for (const QJsonValue& value : methods.toArray()) {
    const QJsonObject method = value.toObject();
    const std::optional<std::uint8_t> id =
        MethodNames::FromKey(method.value(QStringLiteral("method")).toString().toStdString());
    const double runs = method.value(QStringLiteral("runs")).toDouble(-1);
    const double failed = method.value(QStringLiteral("failed")).toDouble(-1);
    if (!id || !(runs >= 0 && failed >= 0 && failed <= runs)) {
      throw InputError(name, QStringLiteral("not the summary of a seed sweep (methods)"));
    }
    MethodSummary summary;
    summary.method = *id;
    summary.runs = static_cast<std::int64_t>(runs);
    summary.failed = static_cast<std::int64_t>(failed);
    summary.squaredError =
        MomentsFromJson(method.value(QStringLiteral("final_squared_error")), name);
    summary.parameterError =
        MomentsFromJson(method.value(QStringLiteral("relative_parameter_error")), name);
    sweep.methods_.push_back(summary);
  }
  return sweep;
}

void SeedSweep::Merge(const SeedSweep& other, const QString& name) {
  if (other.experiment_ != experiment_) {
    throw InputError(name, QStringLiteral("summarises another experiment"));
  }
  bool sameMethods = other.methods_.size() == methods_.size();
  for (std::size_t m = 0; sameMethods && m < methods_.size(); ++m) {
    sameMethods = other.methods_[m].method == methods_[m].method;
  }
  if (!sameMethods) throw InputError(name, QStringLiteral("summarises other methods"));

  std::vector<ExperimentFile::SeedRange> ranges = seeds_;
  ranges.insert(ranges.end(), other.seeds_.begin(), other.seeds_.end());
  seeds_ = Joined(ranges, name);
  for (std::size_t m = 0; m < methods_.size(); ++m) methods_[m].Merge(other.methods_[m]);
}

std::vector<ExperimentFile::SeedRange> SeedSweep::Joined(
    std::vector<ExperimentFile::SeedRange> ranges, const QString& name) {
  std::sort(ranges.begin(), ranges.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ExperimentFile::SeedRange> joined;
  for (const ExperimentFile::SeedRange& range : ranges) {
    if (!joined.empty()) {
      ExperimentFile::SeedRange& last = joined.back();
      const std::int64_t end = std::int64_t{last.first} + last.count;
      if (range.first < end) {
        throw InputError(name, QStringLiteral("its seeds overlap those of another summary "
                                              "(seed %1)")
                                   .arg(range.first));
      }
      if (range.first == end) {
        last.count += range.count;
        continue;
      }
    }
    joined.push_back(range);
  }
  return joined;
}

}  // namespace talvira
