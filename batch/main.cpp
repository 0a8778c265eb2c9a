// talvira-batch: runs one experiment from a file, without windows, through the
// same run loop as the window program, and prints the outcome as JSON.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "BuildInfo.h"
#include "CsvWriter.h"
#include "ExperimentFile.h"
#include "IdentificationRun.h"
#include "RandomGenerator.h"

using namespace talvira;

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitRunFailed = 3;

int Fail(const QString& message) {
  std::fprintf(stderr, "talvira-batch: %s\n", qPrintable(message));
  return kExitBadInput;
}

QJsonValue Number(double value) {
  return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

std::optional<std::uint32_t> ParseSeed(const QString& text) {
  bool ok = false;
  const qulonglong seed = text.toULongLong(&ok, 10);
  if (!ok || seed > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(seed);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("talvira-batch"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(build_info::kVersion));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Runs one adaptive identification experiment and prints the outcome as "
                     "JSON.\n\n") +
      ExperimentFile::FormatHelp());
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("EXPERIMENT"),
                               QStringLiteral("experiment file (JSON), or - for standard input"));
  const QCommandLineOption csvOption(QStringLiteral("csv"),
                                     QStringLiteral("write one row per iteration to FILE"),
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
  if (parser.isSet(QStringLiteral("version"))) {
    std::printf("talvira-batch %s\n", build_info::kVersion);
    return 0;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) return Fail(QStringLiteral("give exactly one experiment file"));

  std::optional<std::uint32_t> seedOverride;
  if (parser.isSet(seedOption)) {
    seedOverride = ParseSeed(parser.value(seedOption));
    if (!seedOverride) return Fail(QStringLiteral("--seed: must be a whole number 0..4294967295"));
  }

  QFile input;
  const QString path = positional.first();
  const bool opened = path == QLatin1String("-")
                          ? input.open(stdin, QIODevice::ReadOnly)
                          : (input.setFileName(path), input.open(QIODevice::ReadOnly));
  if (!opened) return Fail(QStringLiteral("%1: %2").arg(path, input.errorString()));
  const QByteArray json = input.readAll();

  ExperimentState state;
  std::optional<std::uint32_t> fileSeed;
  try {
    fileSeed = ExperimentFile::Load(json, state).Seed();
  } catch (const InputError& error) {
    return Fail(QString::fromStdString(error.what()));
  }
  const std::uint32_t seed =
      seedOverride ? *seedOverride : (fileSeed ? *fileSeed : RandomGenerator::ClockSeed());

  // Rows go to a temporary file that takes the name only when the run is over.
  std::optional<QSaveFile> csvFile;
  std::optional<CsvWriter> csv;
  if (parser.isSet(csvOption)) {
    csvFile.emplace(parser.value(csvOption));
    if (!csvFile->open(QIODevice::WriteOnly)) {
      return Fail(QStringLiteral("--csv: %1").arg(csvFile->errorString()));
    }
    QSaveFile& file = *csvFile;
    csv.emplace(
        [&file](const char* data, std::size_t size) {
          return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
        },
        state.setup.ModelParamCount);
    csv->WriteHeader();
  }

  QJsonValue error(QJsonValue::Null);
  QJsonValue failedAt(QJsonValue::Null);
  try {
    IdentificationRun::Run(state, seed, csv ? &*csv : nullptr);
  } catch (const FloatError& fault) {
    error = QString::fromLatin1(fault.what());
    failedAt = state.run.IterationIndex;
  }
  if (csv && (!csv->Flush() || !csvFile->commit())) {
    return Fail(QStringLiteral("--csv: %1").arg(csvFile->errorString()));
  }

  const ExperimentSetup& setup = state.setup;
  QJsonArray plantTheta;
  for (int i = 1; i <= 2 * setup.PlantOrder + 1; ++i) plantTheta.append(setup.ObjectTheta[i]);
  QJsonArray modelTheta;
  for (int i = 1; i <= setup.ModelParamCount; ++i) modelTheta.append(Number(setup.ModelTheta[i]));
  const double finalError = state.run.ObjectOutput - state.run.ModelOutput;

  QJsonObject report;
  report.insert(QStringLiteral("plant_theta"), plantTheta);
  report.insert(QStringLiteral("model_theta"), modelTheta);
  report.insert(QStringLiteral("iterations"), state.run.IterationIndex);
  report.insert(QStringLiteral("final_squared_error"), Number(finalError * finalError));
  report.insert(QStringLiteral("seed"), static_cast<qint64>(seed));
  report.insert(QStringLiteral("error"), error);
  report.insert(QStringLiteral("failed_at"), failedAt);
  std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(), stdout);
  return error.isNull() ? 0 : kExitRunFailed;
}
