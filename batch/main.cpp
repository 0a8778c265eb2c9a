// talvira-batch: runs one experiment from a file, without windows, through the
// same run loop as the window program, and prints the outcome as JSON.
#include <sys/stat.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "BatchHelp.h"
#include "BuildInfo.h"
#include "CsvTarget.h"
#include "CsvWriter.h"
#include "ExperimentFile.h"
#include "InputError.h"
#include "Interruption.h"
#include "MethodRun.h"
#include "MethodRunner.h"
#include "MethodTable.h"
#include "RandomGenerator.h"
#include "SeedSweep.h"

using namespace talvira;

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitRunFailed = 3;
constexpr int kExitOutputFailed = 4;
constexpr int kExitInterrupted = 5;
constexpr int kMostJobs = 1024;

// Every message may quote a file name or a text of the user's: its control and
// bidirectional characters are escaped here, whatever quoted it.
void Message(const QString& message) {
  std::fprintf(stderr, "talvira-batch: %s\n", qPrintable(ExperimentFile::Echo(message, false)));
}

int Fail(const QString& message) {
  Message(message);
  return kExitBadInput;
}

// An option given twice would silently lose one of its values.
std::optional<QString> SingleValue(const QCommandLineParser& parser,
                                   const QCommandLineOption& option) {
  const QStringList values = parser.values(option);
  if (values.isEmpty()) return std::nullopt;
  if (values.size() > 1) {
    throw InputError(QStringLiteral("--") + option.names().first(),
                     QStringLiteral("given %1 times; give it once").arg(values.size()));
  }
  return values.first();
}

// Prints the result; false (with a message) when it could not be written.
bool Print(const QJsonObject& result, FILE* stream) {
  const QByteArray text = QJsonDocument(result).toJson(QJsonDocument::Indented);
  errno = 0;
  if (std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream) ==
          static_cast<std::size_t>(text.size()) &&
      std::fflush(stream) == 0) {
    return true;
  }
  Message(QStringLiteral("%1: %2").arg(
      stream == stdout ? QStringLiteral("standard output") : QStringLiteral("standard error"),
      QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO))));
  return false;
}

// Reads a file, or standard input for "-"; throws InputError naming it.
QByteArray ReadInput(const QString& path, std::optional<struct stat>* identity = nullptr) {
  QFile input;
  const bool opened = path == QLatin1String("-")
                          ? input.open(stdin, QIODevice::ReadOnly)
                          : (input.setFileName(path), input.open(QIODevice::ReadOnly));
  if (!opened) throw InputError(path, input.errorString());
  struct stat info {};
  if (identity != nullptr && ::fstat(input.handle(), &info) == 0 && S_ISREG(info.st_mode)) {
    *identity = info;
  }
  return input.readAll();
}

int Merge(const QStringList& files) {
  if (files.isEmpty()) throw InputError(QStringLiteral("--merge"), QStringLiteral("no files"));
  std::optional<SeedSweep> merged;
  for (const QString& file : files) {
    QFile input;
    const bool opened = file == QLatin1String("-")
                            ? input.open(stdin, QIODevice::ReadOnly)
                            : (input.setFileName(file), input.open(QIODevice::ReadOnly));
    if (!opened) throw InputError(file, input.errorString());
    const SeedSweep sweep = SeedSweep::Read(input, file);
    if (merged) {
      merged->Merge(sweep, file);
    } else {
      merged = sweep;
    }
  }
  return Print(merged->ToJson(), stdout) ? 0 : kExitOutputFailed;
}

// The CSV targets of the runs, one per method (none without --csv). With a
// list of methods --csv names a directory holding one file per method.
std::vector<CsvTarget> CsvTargets(const std::optional<QString>& path, const ExperimentFile& file,
                                  const std::optional<struct stat>& experiment) {
  std::vector<CsvTarget> targets;
  if (!path) return targets;
  targets.reserve(file.Methods().size());
  if (!file.MethodList()) {
    targets.push_back(CsvTarget::Check(*path, experiment));
    return targets;
  }
  // Each METHOD.csv that is a FIFO is opened without waiting for a reader
  // (MethodRun): one without a reader fails alone instead of holding the rest.
  struct stat info {};
  const QString option = QStringLiteral("--csv");
  if (*path == QLatin1String("-") || ::stat(QFile::encodeName(*path).constData(), &info) != 0 ||
      !S_ISDIR(info.st_mode)) {
    throw InputError(option, QStringLiteral("with several methods give an existing directory (one "
                                            "file per method); %1 is not one")
                                 .arg(ExperimentFile::Echo(*path, false)));
  }
  for (const MethodChoice& choice : file.Methods()) {
    const QString name = QStringLiteral("%1/%2.csv").arg(*path, MethodTable::Key(choice.method));
    targets.push_back(CsvTarget::Check(name, experiment));
  }
  return targets;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file-size limit, or to a pipe whose reader has gone, fails
  // with its reason instead of ending the process: the result is still reported.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("talvira-batch"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(build_info::kVersion));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Runs an adaptive identification experiment and prints the outcome as "
                     "JSON.\n\n") +
      BatchHelp::Text());
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("EXPERIMENT"),
      QStringLiteral("experiment file (JSON), or - for standard input; with --merge, the "
                     "summaries to merge"));
  const QCommandLineOption csvOption(
      QStringLiteral("csv"),
      QStringLiteral("write one row per iteration to FILE (a FIFO or character device is "
                     "written as a stream; - is standard output); with several methods FILE is "
                     "a directory and gets METHOD.csv for each"),
      QStringLiteral("FILE"));
  const QCommandLineOption seedOption(
      QStringLiteral("seed"), QStringLiteral("seed of the random generator (overrides the file)"),
      QStringLiteral("N"));
  const QCommandLineOption seedsOption(
      QStringLiteral("seeds"),
      QStringLiteral("repeat the experiment over COUNT seeds from FIRST and print a summary "
                     "(overrides the file)"),
      QStringLiteral("FIRST:COUNT"));
  const QCommandLineOption jobsOption(
      QStringLiteral("jobs"),
      QStringLiteral("runs at a time, on as many threads (default: the number of cores)"),
      QStringLiteral("N"));
  const QCommandLineOption mergeOption(
      QStringLiteral("merge"),
      QStringLiteral("merge the summaries of seed sweeps given as files into one, the same as "
                     "one sweep over all their seeds"));
  parser.addOptions({csvOption, seedOption, seedsOption, jobsOption, mergeOption});
  if (!parser.parse(QCoreApplication::arguments())) return Fail(parser.errorText());
  if (parser.isSet(QStringLiteral("help"))) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    std::printf("talvira-batch %s\n", build_info::kVersion);
    return 0;
  }
  const QStringList positional = parser.positionalArguments();

  try {
    const std::optional<QString> csvPath = SingleValue(parser, csvOption);
    const std::optional<QString> seedText = SingleValue(parser, seedOption);
    const std::optional<QString> seedsText = SingleValue(parser, seedsOption);
    const std::optional<QString> jobsText = SingleValue(parser, jobsOption);

    int jobs = MethodRunner::DefaultThreadCount();
    if (jobsText) {
      bool ok = false;
      jobs = jobsText->toInt(&ok, 10);
      if (!ok || jobs < 1 || jobs > kMostJobs) {
        throw InputError(QStringLiteral("--jobs"),
                         QStringLiteral("must be a whole number 1..%1, not '%2'")
                             .arg(kMostJobs)
                             .arg(ExperimentFile::Echo(*jobsText)));
      }
    }

    if (parser.isSet(mergeOption)) {
      if (csvPath || seedText || seedsText) {
        throw InputError(QStringLiteral("--merge"),
                         QStringLiteral("takes no --csv, --seed or --seeds"));
      }
      return Merge(positional);
    }
    if (positional.size() != 1) {
      throw InputError(QStringLiteral("EXPERIMENT"),
                       QStringLiteral("give exactly one experiment file"));
    }
    if (seedText && seedsText) {
      throw InputError(QStringLiteral("--seeds"), QStringLiteral("give either --seed or --seeds"));
    }
    std::optional<std::uint32_t> seedOverride;
    if (seedText) {
      seedOverride = ExperimentFile::ParseSeed(*seedText);
      if (!seedOverride) {
        throw InputError(QStringLiteral("--seed"),
                         QStringLiteral("must be a whole number 0..4294967295 or $0..$FFFFFFFF, "
                                        "not '%1'")
                             .arg(ExperimentFile::Echo(*seedText)));
      }
    }
    std::optional<ExperimentFile::SeedRange> seedsOverride;
    if (seedsText) seedsOverride = SeedSweep::ParseRange(*seedsText);

    std::optional<struct stat> experimentIdentity;
    const QByteArray json = ReadInput(positional.first(), &experimentIdentity);
    ExperimentState state;
    const ExperimentFile file = ExperimentFile::Load(json, state);

    // The command line's seed or seeds win over the file's.
    const std::optional<ExperimentFile::SeedRange> seeds =
        seedsOverride ? seedsOverride : (seedOverride ? std::nullopt : file.Seeds());
    if (seeds) {
      if (csvPath) {
        throw InputError(QStringLiteral("--csv"),
                         QStringLiteral("a sweep over seeds writes no rows; run one seed for "
                                        "them"));
      }
      std::optional<SeedSweep> sweep;
      {
        Interruption interruption;
        sweep = SeedSweep::Run(state, file, *seeds, jobs, &interruption);
      }
      if (!Print(sweep->ToJson(), stdout)) return kExitOutputFailed;
      return sweep->Interrupted().isEmpty() ? 0 : kExitInterrupted;
    }

    std::vector<CsvTarget> targets = CsvTargets(csvPath, file, experimentIdentity);
    // A FIFO named alone waits for its reader, as any writer's does; a signal
    // meanwhile ends the process as it would any such writer.
    if (!file.MethodList() && !targets.empty()) targets.front().WaitForReader();
    const std::uint32_t seed =
        seedOverride ? *seedOverride : file.Seed().value_or(RandomGenerator::ClockSeed());

    // Every method with the same seed, so with the same input and noise.
    std::vector<MethodRun::Outcome> outcomes;
    int signal = 0;
    {
      Interruption interruption;
      outcomes = MethodRun::RunAll(state, file.Methods(), seed, targets, jobs, &interruption);
      signal = interruption.Signal();
    }
    const bool interrupted =
        std::any_of(outcomes.begin(), outcomes.end(), [](const MethodRun::Outcome& outcome) {
          return outcome.run.status == MethodRunner::Status::kCancelled;
        });

    // An unwritten output first, then an interruption, then a fault.
    int status = interrupted ? kExitInterrupted : 0;
    for (const MethodRun::Outcome& outcome : outcomes) {
      if (!outcome.outputError.isEmpty()) {
        Message(QStringLiteral("--csv: %1").arg(outcome.outputError));
        status = kExitOutputFailed;
      } else if (!outcome.run.Completed() && status == 0) {
        status = kExitRunFailed;
      }
    }
    QJsonObject result;
    if (file.MethodList()) {
      QJsonArray reports;
      for (const MethodRun::Outcome& outcome : outcomes) {
        reports.append(MethodRun::ListedReport(outcome, state.setup));
      }
      result.insert(QStringLiteral("seed"), static_cast<qint64>(seed));
      result.insert(QStringLiteral("methods"), reports);
    } else {
      result = MethodRun::Report(outcomes.front(), state.setup);
    }
    if (interrupted) result.insert(QStringLiteral("interrupted"), Interruption::Name(signal));
    // With the rows on standard output, the result goes to standard error.
    const bool rowsOnStandardOutput = !targets.empty() && targets.front().IsStandardOutput();
    if (!Print(result, rowsOnStandardOutput ? stderr : stdout)) return kExitOutputFailed;
    return status;
  } catch (const ExperimentError& error) {
    return Fail(error.English());
  } catch (const InputError& error) {
    return Fail(QString::fromStdString(error.what()));
  }
}
