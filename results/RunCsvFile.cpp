#include "RunCsvFile.h"

#include <QCoreApplication>
#include <QDir>

#include "AtomicFile.h"
#include "CsvWriter.h"
#include "EngineText.h"
#include "FloatError.h"
#include "IdentificationRun.h"
#include "ShownText.h"

namespace talvira {

namespace {

[[noreturn]] void Refuse(const QString& path, const QString& reason) {
  throw ProgramError(
      QCoreApplication::translate("talvira::RunCsvFile", "Не удалось записать файл «%1»: %2")
          .arg(ShownText(QDir::toNativeSeparators(path)), reason)
          .toStdString());
}

}  // namespace

RunCsvFile::RunCsvFile(const ExperimentState& initial, std::uint32_t seed)
    : initial_(initial), seed_(seed) {}

void RunCsvFile::Save(const QString& path) const {
  AtomicFile file(path);
  if (!file.Open()) Refuse(path, file.ErrorString());
  ExperimentState state = initial_;
  CsvWriter csv([&file](const char* data, std::size_t size) { return file.Write(data, size); },
                state.setup.ModelParamCount,
                // The plant's columns only when it moves, as the batch tool writes them.
                state.setup.PlantChanges.empty() ? 0 : 2 * state.setup.PlantOrder + 1);
  csv.WriteHeader();
  try {
    IdentificationRun::Run(state, seed_, &csv);
  } catch (const FloatError& fault) {
    // The run shown completed; the same run cannot fail now. Should it, the
    // file is not left behind with part of the rows.
    file.Cancel();
    Refuse(path, EngineText::Translate(QString::fromUtf8(fault.what())));
  }
  if (!csv.Flush() || !file.Commit()) Refuse(path, file.ErrorString());
}

}  // namespace talvira
