// talvira-batch: runs one experiment from a file, without windows, through the
// same run loop as the window program, and prints the outcome as JSON.
#include <sys/stat.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

#include "CsvTarget.h"
#include "CsvWriter.h"
#include "ExperimentFile.h"
#include "IdentificationRun.h"
#include "RandomGenerator.h"

using namespace talvira;

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitRunFailed = 3;
constexpr int kExitOutputFailed = 4;

void Message(const QString& message) {
  std::fprintf(stderr, "talvira-batch: %s\n", qPrintable(message));
}

int Fail(const QString& message) {
  Message(message);
  return kExitBadInput;
}

QJsonValue Number(double value) {
  return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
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

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file-size limit, or to a pipe whose reader has gone, fails
  // with its reason instead of ending the process: the result is still reported.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("talvira-batch"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Runs one adaptive identification experiment and prints the outcome as "
                     "JSON.\n\n") +
      ExperimentFile::FormatHelp());
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("EXPERIMENT"),
                               QStringLiteral("experiment file (JSON), or - for standard input"));
  const QCommandLineOption csvOption(
      QStringLiteral("csv"),
      QStringLiteral("write one row per iteration to FILE (a FIFO or character device is "
                     "written as a stream; - is standard output)"),
      QStringLiteral("FILE"));
  const QCommandLineOption seedOption(
      QStringLiteral("seed"), QStringLiteral("seed of the random generator (overrides the file)"),
      QStringLiteral("N"));
  parser.addOption(csvOption);
  parser.addOption(seedOption);
  if (!parser.parse(QCoreApplication::arguments())) return Fail(parser.errorText());
  if (parser.isSet(QStringLiteral("help"))) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) return Fail(QStringLiteral("give exactly one experiment file"));

  std::optional<std::uint32_t> seedOverride;
  std::optional<QString> csvPath;
  try {
    if (const std::optional<QString> seed = SingleValue(parser, seedOption)) {
      seedOverride = ExperimentFile::ParseSeed(*seed);
      if (!seedOverride) {
        throw InputError(QStringLiteral("--seed"),
                         QStringLiteral("must be a whole number 0..4294967295 or $0..$FFFFFFFF, "
                                        "not '%1'")
                             .arg(ExperimentFile::Echo(*seed)));
      }
    }
    csvPath = SingleValue(parser, csvOption);
  } catch (const InputError& error) {
    return Fail(QString::fromStdString(error.what()));
  }

  QFile input;
  const QString path = positional.first();
  const bool opened = path == QLatin1String("-")
                          ? input.open(stdin, QIODevice::ReadOnly)
                          : (input.setFileName(path), input.open(QIODevice::ReadOnly));
  if (!opened) return Fail(QStringLiteral("%1: %2").arg(path, input.errorString()));
  // The experiment's own file may not be the CSV target.
  std::optional<struct stat> experimentIdentity;
  struct stat identity {};
  if (::fstat(input.handle(), &identity) == 0 && S_ISREG(identity.st_mode)) {
    experimentIdentity = identity;
  }
  const QByteArray json = input.readAll();

  ExperimentState state;
  std::optional<std::uint32_t> fileSeed;
  std::optional<CsvTarget> csvTarget;
  try {
    fileSeed = ExperimentFile::Load(json, state).Seed();
    if (csvPath) csvTarget.emplace(CsvTarget::Check(*csvPath, experimentIdentity));
  } catch (const InputError& error) {
    return Fail(QString::fromStdString(error.what()));
  }
  const std::uint32_t seed =
      seedOverride ? *seedOverride : (fileSeed ? *fileSeed : RandomGenerator::ClockSeed());

  std::optional<CsvWriter> csv;
  if (csvTarget) {
    csv.emplace(*csvTarget, state.setup.ModelParamCount);
    if (csvTarget->Open()) csv->WriteHeader();
  }

  QJsonValue error(QJsonValue::Null);
  QJsonValue failedAt(QJsonValue::Null);
  try {
    IdentificationRun::Run(state, seed, csv ? &*csv : nullptr);
  } catch (const FloatError& fault) {
    error = QString::fromLatin1(fault.what());
    failedAt = state.run.IterationIndex;
  }
  QJsonValue outputError(QJsonValue::Null);
  if (csv && !(csv->Flush() && csvTarget->Finish())) {
    Message(QStringLiteral("--csv: %1").arg(csvTarget->ErrorText()));
    outputError = csvTarget->ErrorText();
  }

  const ExperimentSetup& setup = state.setup;
  QJsonArray plantTheta;
  for (int i = 1; i <= 2 * setup.PlantOrder + 1; ++i) plantTheta.append(setup.ObjectTheta[i]);
  QJsonArray modelTheta;
  for (int i = 1; i <= setup.ModelParamCount; ++i) modelTheta.append(Number(setup.ModelTheta[i]));
  // After a fault the outputs hold whatever the failed iteration left: no error to report.
  const double finalError = state.run.ObjectOutput - state.run.ModelOutput;
  const QJsonValue finalSquaredError =
      error.isNull() ? Number(finalError * finalError) : QJsonValue(QJsonValue::Null);

  QJsonObject report;
  report.insert(QStringLiteral("plant_theta"), plantTheta);
  report.insert(QStringLiteral("model_theta"), modelTheta);
  report.insert(QStringLiteral("iterations"), state.run.IterationIndex);
  report.insert(QStringLiteral("final_squared_error"), finalSquaredError);
  report.insert(QStringLiteral("seed"), static_cast<qint64>(seed));
  report.insert(QStringLiteral("error"), error);
  report.insert(QStringLiteral("failed_at"), failedAt);
  report.insert(QStringLiteral("output_error"), outputError);

  // With the rows on standard output, the result goes to standard error.
  FILE* const resultStream = csvTarget && csvTarget->IsStandardOutput() ? stderr : stdout;
  const QByteArray result = QJsonDocument(report).toJson(QJsonDocument::Indented);
  errno = 0;
  if (std::fwrite(result.constData(), 1, static_cast<std::size_t>(result.size()), resultStream) !=
          static_cast<std::size_t>(result.size()) ||
      std::fflush(resultStream) != 0) {
    Message(QStringLiteral("%1: %2").arg(
        resultStream == stdout ? QStringLiteral("standard output")
                               : QStringLiteral("standard error"),
        QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO))));
    return kExitOutputFailed;
  }
  if (!outputError.isNull()) return kExitOutputFailed;
  return error.isNull() ? 0 : kExitRunFailed;
}
