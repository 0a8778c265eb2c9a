/*
 * Links the experiment in force (an ExperimentState) to a JSON file. Opening reads the whole file
 * and loads it into a scratch state. It refuses lists of methods and seed sweeps, and only then
 * copies the setup into state_ and fills the dialog fields. Saving checks that the plant is
 * complete, then writes RecordedSetup and the record's seed through AtomicFile. Every successful
 * open or save updates path_, saved_ (a snapshot without the seed) and the recent list, then emits
 * Changed. IsModified compares a fresh snapshot with saved_. The recent list lives in QSettings:
 * the user's default store, or an INI file given to SetSettingsFile.
 */
#include "ExperimentDocument.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "AtomicFile.h"
#include "DecimalSeparator.h"
#include "EngineText.h"
#include "ErrorBox.h"
#include "ExperimentErrorText.h"
#include "ExperimentFile.h"
#include "ExperimentWriter.h"
#include "FloatError.h"
#include "MethodTable.h"
#include "ShownText.h"

namespace talvira {

namespace {

// A function rather than a constant, so the filter is translated at each call, in the language in
// force at that moment.
QString Filter() {
  return ExperimentDocument::tr("Эксперимент Тальвиры (*.json)");
}

const QString kRecentKey = QStringLiteral("recentExperiments");

QString DisplayName(const QString& path) {
  // Native separators, so on Windows a path is shown with backslashes.
  return ShownText(QDir::toNativeSeparators(path));
}

// The message names the step that failed, then appends the file's own error text in parentheses
// when there is any, as in why + " (" + detail + ")".
QString WhySaveFailed(const AtomicFile& file) {
  QString why;
  switch (file.Failed()) {
    case AtomicFile::Failure::Create:
      why = ExperimentDocument::tr("файл не создается");
      break;
    case AtomicFile::Failure::Replace:
      why = ExperimentDocument::tr("прежний файл не заменяется");
      break;
    default:
      why = ExperimentDocument::tr("файл не записан");
      break;
  }
  const QString detail = file.ErrorString();
  return detail.isEmpty() ? why : why + QStringLiteral(" (") + detail + QLatin1Char(')');
}

// What a path names when it is not a file to read.
QString NotARegularFile(mode_t mode) {
  // The tests go from the most specific kind to a general fallback for any other non-regular type.
  if (S_ISDIR(mode)) return ExperimentDocument::tr("это каталог, а не файл");
  if (S_ISFIFO(mode)) return ExperimentDocument::tr("это именованный канал, а не обычный файл");
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return ExperimentDocument::tr("это устройство, а не обычный файл");
  }
  if (S_ISSOCK(mode)) return ExperimentDocument::tr("это сокет, а не обычный файл");
  return ExperimentDocument::tr("это не обычный файл");
}

// The whole of a regular file, or why not. Anything else (a pipe, a device)
// is refused before it is opened and once more as opened, without blocking:
// a pipe with no writer would freeze the window.
std::optional<QByteArray> ReadRegularFile(const QString& path, QString* why) {
  // Encoded the way the file system expects names, for the POSIX calls below.
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file passes this check.
  if (::stat(name.constData(), &info) != 0) {
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    *why = NotARegularFile(info.st_mode);
    return std::nullopt;
  }
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. O_CLOEXEC keeps the
  // descriptor out of child processes. O_NOCTTY keeps a terminal device from becoming the
  // controlling terminal.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return std::nullopt;
  }
  QByteArray bytes;
  QString problem;
  // Checked again on the opened descriptor, because the path may have been replaced by something
  // else between stat and open.
  if (::fstat(fd, &info) != 0) {
    problem = QString::fromLocal8Bit(std::strerror(errno));
  } else if (!S_ISREG(info.st_mode)) {
    problem = NotARegularFile(info.st_mode);
  } else {
    // Reads in 64 KiB blocks until read returns 0 (end of file). A read interrupted by a signal
    // (EINTR) is simply repeated.
    char block[65536];
    for (;;) {
      const ssize_t got = ::read(fd, block, sizeof block);
      if (got > 0) {
        bytes.append(block, got);
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
        break;
      }
    }
  }
  ::close(fd);
  if (!problem.isEmpty()) {
    *why = problem;
    return std::nullopt;
  }
  return bytes;
}

QString NumberField(double value) {
  QString text = QString::fromStdString(ExperimentWriter::FieldText(value));
  // FieldText writes a point, so the point is turned into the current decimal separator. For
  // example, 0.5 becomes "0,5" where the separator is a comma, just as a user would type it.
  return text.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator::Current()));
}

}  // namespace

// state_ is held by reference, so the ExperimentState must outlive the document.
ExperimentDocument::ExperimentDocument(ExperimentState& state, const ExperimentFields& fields,
                                       QWidget* window)
    : state_(state), fields_(fields), window_(window) {}

void ExperimentDocument::Fail(const QString& message) {
  ErrorBox::Show(window_, message);
}

bool ExperimentDocument::OpenWithDialog() {
  // When the user cancels the unsaved-changes question, no file dialog is shown.
  if (!MayDiscard()) {
    return false;
  }
  // The dialog starts in the current file's folder. With no file yet, it starts in the most recent
  // file's folder, or else in the working directory.
  QString folder = QFileInfo(path_).absolutePath();
  if (path_.isEmpty()) {
    const QStringList recent = RecentFiles();
    folder = recent.isEmpty() ? QDir::currentPath() : QFileInfo(recent.first()).absolutePath();
  }
  const QString path =
      QFileDialog::getOpenFileName(window_, tr("Открыть эксперимент"), folder, Filter());
  // An empty path means the dialog was cancelled: the result is false, with no error box.
  return !path.isEmpty() && Open(path);
}

bool ExperimentDocument::Open(const QString& path) {
  QString unreadable;
  const std::optional<QByteArray> read = ReadRegularFile(path, &unreadable);
  if (!read) {
    Fail(
        tr("Эксперимент не открыт: файл «%1» не читается (%2)").arg(DisplayName(path), unreadable));
    // A file that cannot be read is dropped from the recent list.
    Forget(path);
    return false;
  }
  const QByteArray& json = *read;

  // The whole file is read and checked before anything of the experiment in
  // force changes.
  auto scratch = std::make_unique<ExperimentState>();
  std::optional<ExperimentFile> experiment;
  auto refused = [this, &path](const QString& problem) {
    Fail(tr("Эксперимент не открыт: в файле «%1» %2. Задания остались прежними")
             .arg(DisplayName(path), problem));
    return false;
  };
  try {
    experiment = ExperimentFile::Load(json, *scratch);
  } catch (const ExperimentError& error) {
    // A file error gets a message that adds that the settings in force were kept. An engine error
    // gets a message with the engine's own translated text.
    return refused(ExperimentErrorText::Describe(error));
  } catch (const ProgramError& error) {
    Fail(tr("Эксперимент не открыт: в файле «%1» ошибка: %2")
             .arg(DisplayName(path), EngineText::Translate(QString::fromUtf8(error.what()))));
    return false;
  }
  // The window runs one experiment with one seed: taking the first method of
  // a list, or the first seed of a sweep, would silently run something else.
  if (experiment->Methods().size() > 1) {
    return refused(ExperimentErrorText::Field(
        QStringLiteral("method"), tr("несколько методов сравнивает «СРАВНИТЬ МЕТОДЫ…» или "
                                     "talvira-batch; окно открывает эксперимент с одним методом")));
  }
  if (experiment->Seeds()) {
    return refused(ExperimentErrorText::Field(
        QStringLiteral("seeds"), tr("серию по зернам выполняет talvira-batch; окно открывает "
                                    "эксперимент с одним зерном (\"seed\")")));
  }
  // The file may give no seed, in which case this stays empty.
  const std::optional<std::uint32_t> seed = experiment->Seed();

  // The coefficient the file's method does not use keeps its value.
  ExperimentSetup& setup = scratch->setup;
  // For example, a file whose method takes alpha brings its own alpha, while gamma keeps the value
  // it had in the window.
  if (MethodTable::TakesAlpha(setup.EstimationMethod)) {
    setup.Gamma = state_.setup.Gamma;
  } else {
    setup.Alpha = state_.setup.Alpha;
  }
  // state_ is changed only here, after every check on the file has passed.
  state_.setup = setup;
  Fill(setup, experiment->Form());
  state_.record.GiveSeed(seed);
  path_ = QFileInfo(path).absoluteFilePath();
  // Taken after state_ has been updated, so IsModified is false right after opening.
  saved_ = Snapshot();
  Remember(path_);
  Q_EMIT Changed();
  return true;
}

void ExperimentDocument::Fill(const ExperimentSetup& setup, ExperimentFile::ModelForm form) {
  // A null field is skipped, so a document can be built with only some of its fields.
  auto set = [](QLineEdit* field, const QString& text) {
    if (field != nullptr) {
      field->setText(text);
    }
  };
  set(fields_.plantOrder, QString::number(setup.PlantOrder));
  // The model's dialog is the one of the form the file gives.
  if (form == ExperimentFile::ModelForm::ImpulseResponse) {
    set(fields_.samples, QString::number(setup.ModelRightOrder));
  } else {
    set(fields_.leftOrder, QString::number(setup.ModelLeftOrder));
    set(fields_.rightOrder, QString::number(setup.ModelRightOrder));
  }
  set(fields_.noiseLevel, NumberField(setup.NoiseLevel));
  set(fields_.observations, QString::number(setup.ObservationCount));
  // Only the field of the coefficient the method takes is overwritten. The other keeps its text.
  if (MethodTable::TakesAlpha(setup.EstimationMethod)) {
    set(fields_.alpha, NumberField(setup.Alpha));
  } else {
    set(fields_.gamma, NumberField(setup.Gamma));
  }
}

QByteArray ExperimentDocument::Snapshot() const {
  try {
    // The snapshot is written without a seed, so a new seed alone does not count as a change. If
    // writing fails, the snapshot is empty.
    return ExperimentWriter::Write(state_.setup, std::nullopt);
  } catch (const ProgramError&) {
    return QByteArray();
  }
}

bool ExperimentDocument::IsModified() const {
  // With no file, the result is false even when the settings have changed.
  return !path_.isEmpty() && Snapshot() != saved_;
}

bool ExperimentDocument::Save() {
  // Nothing has been opened or saved yet, so the user has to pick a file.
  if (path_.isEmpty()) {
    return SaveAs();
  }
  return SaveTo(path_);
}

bool ExperimentDocument::SaveAs() {
  const QString path = AskSavePath();
  // A cancelled dialog returns false, with no error box.
  return !path.isEmpty() && SaveTo(path);
}

QString ExperimentDocument::AskSavePath() {
  QString suggested = path_;
  if (suggested.isEmpty()) {
    const QStringList recent = RecentFiles();
    const QString folder =
        recent.isEmpty() ? QDir::currentPath() : QFileInfo(recent.first()).absolutePath();
    // With no file yet, the suggested name is the translated default name, placed in the folder
    // chosen the same way as for opening.
    suggested = QDir(folder).filePath(tr("эксперимент.json"));
  }
  QString path =
      QFileDialog::getSaveFileName(window_, tr("Сохранить эксперимент как"), suggested, Filter());
  // A suffix is added only when there is none: "run" becomes "run.json", while "run.txt" stays as
  // typed.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
    path += QStringLiteral(".json");
  }
  return path;
}

bool ExperimentDocument::SaveTo(const QString& path) {
  const ExperimentSetup& setup = state_.setup;
  const QString name = DisplayName(path);
  auto failed = [&name](const QString& why) {
    return tr("Эксперимент не сохранен в «%1»: %2").arg(name, why);
  };
  // An order outside 1 to kMaxPlantOrder means no plant command has set the plant.
  if (setup.PlantOrder < 1 || setup.PlantOrder > kMaxPlantOrder) {
    Fail(failed(tr("объект не задан. Задайте его командой «ОБЪЕКТ»")));
    return false;
  }
  QByteArray bytes;
  ExperimentSetup plant;
  try {
    bytes = ExperimentWriter::Write(RecordedSetup(), state_.record.Seed);
    // A file gives the plant its parameters make: the coefficients in force
    // must be those, or the file would hold another experiment.
    plant = ExperimentWriter::PlantAsRead(setup);
  } catch (const ExperimentError& error) {
    Fail(failed(ExperimentErrorText::Describe(error)));
    return false;
  } catch (const ProgramError& error) {
    Fail(failed(EngineText::Translate(QString::fromUtf8(error.what()))));
    return false;
  }
  // Compares indices 1 through 2·order+1. For a third-order plant that is indices 1 to 7.
  for (int i = 1; i <= 2 * setup.PlantOrder + 1; ++i) {
    if (plant.ObjectTheta[i] != setup.ObjectTheta[i]) {
      // A plant command ended before its coefficients were computed.
      Fail(
          failed(tr("объект задан не до конца: его коэффициенты не соответствуют "
                    "параметрам. Задайте объект командой «ОБЪЕКТ» заново")));
      return false;
    }
  }

  // Written beside the file and renamed over it only when complete.
  AtomicFile file(path);
  // Evaluation stops at the first step that fails. WhySaveFailed then reads from the file which
  // step that was.
  if (!file.Open() || !file.Write(bytes) || !file.Commit()) {
    Fail(failed(tr("%1. Прежний файл не изменен").arg(WhySaveFailed(file))));
    return false;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  // saved_ is the snapshot of the settings in force, not the bytes written. That is what
  // IsModified compares against.
  saved_ = Snapshot();
  Remember(path_);
  Q_EMIT Changed();
  return true;
}

ExperimentSetup ExperimentDocument::RecordedSetup() const {
  ExperimentSetup recorded = state_.setup;
  const std::optional<ExperimentSetup>& start = state_.record.LastRunStart;
  // The settings in force are kept as they are when there was no run, when either side has no
  // initial values given, or when the number of parameters has changed since the run.
  if (!start || !start->InitialValuesGiven || !recorded.InitialValuesGiven ||
      start->ModelParamCount != recorded.ModelParamCount) {
    return recorded;
  }
  // Clamped to the arrays: the count comes from the state, and the compiler
  // cannot see that the model dialogs keep it within them.
  const int count = std::clamp(recorded.ModelParamCount, 0, kModelCapacity);
  for (int i = 1; i <= count; ++i) {
    if (start->InitialTheta[i] != recorded.InitialTheta[i] ||
        start->FixedChecks[i] != recorded.FixedChecks[i]) {
      return recorded;  // values given anew since the run: they are the experiment now
    }
  }
  // The last run started from the values it found, which may be an earlier
  // run's estimates: those are the values that repeat it with its seed.
  for (int i = 1; i <= count; ++i) {
    recorded.InitialTheta[i] = start->ModelTheta[i];
    // A parameter that the run did not adjust (flag 0) is saved as fixed (1). Any other flag is
    // saved as free (0).
    recorded.FixedChecks[i] = start->AdjustFlags[i] == 0 ? 1 : 0;
  }
  return recorded;
}

bool ExperimentDocument::MayDiscard() {
  if (!IsModified()) {
    return true;
  }
  QMessageBox box(QMessageBox::Question, tr("Тальвира"),
                  tr("Эксперимент «%1» изменен. Сохранить изменения?")
                      .arg(ShownText(QFileInfo(path_).fileName())),
                  QMessageBox::NoButton, window_);
  box.setObjectName(QStringLiteral("UnsavedChangesBox"));
  QPushButton* save = box.addButton(tr("Сохранить"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(tr("Не сохранять"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
  // Enter chooses save, and Escape or closing the box counts as cancel.
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) {
    // A failed save returns false, so the caller stops as it does on cancel.
    return Save();
  }
  // Only "Не сохранять" lets the caller go on without saving. Cancel gives false.
  return box.clickedButton() == discard;
}

std::unique_ptr<QSettings> ExperimentDocument::Store() const {
  // A new QSettings is made on each call. With no file set, it is the application's default store.
  if (settingsFile_.isEmpty()) {
    return std::make_unique<QSettings>();
  }
  return std::make_unique<QSettings>(settingsFile_, QSettings::IniFormat);
}

QStringList ExperimentDocument::RecentFiles() const {
  // The list is cut to kRecentCount entries each time it is read.
  return Store()->value(kRecentKey).toStringList().mid(0, kRecentCount);
}

void ExperimentDocument::Remember(const QString& path) {
  QStringList recent = RecentFiles();
  // The path moves to the front and any duplicate is removed. For example, remembering b in [a, b,
  // c] gives [b, a, c].
  recent.removeAll(path);
  recent.prepend(path);
  Store()->setValue(kRecentKey, recent.mid(0, kRecentCount));
}

void ExperimentDocument::Forget(const QString& path) {
  QStringList recent = RecentFiles();
  // Both the absolute form and the form as given are removed. The + makes both removeAll calls
  // run. When nothing was removed, nothing is written and Changed is not emitted.
  if (recent.removeAll(QFileInfo(path).absoluteFilePath()) + recent.removeAll(path) == 0) {
    return;
  }
  Store()->setValue(kRecentKey, recent);
  Q_EMIT Changed();
}

}  // namespace talvira
