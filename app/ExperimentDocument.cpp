#include "ExperimentDocument.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <cerrno>
#include <cstring>
#include <memory>

#include "DecimalSeparator.h"
#include "EngineText.h"
#include "ErrorBox.h"
#include "ExperimentFile.h"
#include "ExperimentWriter.h"

namespace talvira {

namespace {

QString Filter() {
  return ExperimentDocument::tr("Эксперимент Тальвиры (*.json)");
}

const QString kRecentKey = QStringLiteral("recentExperiments");

// The reader's problems in the user's language (the reader speaks English to
// the batch program); a problem not listed keeps its own words (the number
// entry's messages are the program's own in every dialog).
QString UserProblem(const QString& problem) {
  struct Pattern {
    const char* english;
    const char* text;
  };
  static const Pattern patterns[] = {
      {R"re(^missing$)re", QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "не задано")},
      {R"re(^must be a number$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "должно быть числом")},
      {R"re(^must be a whole number$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "должно быть целым числом")},
      {R"re(^must be between (\S+) and (\S+), not (\S+)$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "должно быть от \\1 до \\2, а не \\3")},
      {R"re(^must be an object$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "должно быть объектом {…}")},
      {R"re(^must be an array$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "должно быть списком […]")},
      {R"re(^must hold (\d+) values \(.*\), not (\d+)$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument",
                         "должно содержать значений: \\1, а не \\2")},
      {R"re(^unknown field$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "неизвестное поле")},
      {R"re(^line (\d+): (.*)$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "строка \\1: \\2")},
      {R"re(^the file must hold one JSON object$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "файл должен содержать один объект {…}")},
      {R"re(^must be "white-noise" or "step"$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument",
                         "должно быть \"white-noise\" или \"step\"")},
      {R"re(^give either samples or left_order and right_order$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument",
                         "задайте либо samples, либо left_order и right_order")},
      {R"re(^left_order \+ right_order must be at most (\d+), not (\d+)$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument",
                         "left_order + right_order должно быть не больше \\1, а не \\2")},
      {R"re(^must be true or false$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "должно быть true или false")},
      {R"re(^unknown method "(.*)"; expected one of (.*)$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument",
                         "неизвестный метод \"\\1\"; допустимы: \\2")},
      {R"re(^missing; method (\S+) needs it$)re",
       QT_TRANSLATE_NOOP("talvira::ExperimentDocument", "не задано, а его требует метод \\1")},
  };
  for (const Pattern& pattern : patterns) {
    const QRegularExpression expression(QString::fromUtf8(pattern.english));
    const QRegularExpressionMatch match = expression.match(problem);
    if (match.hasMatch()) {
      QString text = ExperimentDocument::tr(pattern.text);
      for (int i = match.lastCapturedIndex(); i >= 1; --i) {
        text.replace(QStringLiteral("\\%1").arg(i), match.captured(i));
      }
      return text;
    }
  }
  return problem;
}

QString FieldProblem(const InputError& error) {
  if (error.Field() == QLatin1String("JSON syntax")) {
    return ExperimentDocument::tr("файл не в формате JSON: %1").arg(UserProblem(error.Problem()));
  }
  if (error.Field() == QLatin1String("plant") &&
      error.Problem().startsWith(QLatin1String("Floating point"))) {
    return ExperimentDocument::tr("поле «plant»: объект не дискретизуется (%1)")
        .arg(error.Problem());
  }
  return ExperimentDocument::tr("поле «%1»: %2").arg(error.Field(), UserProblem(error.Problem()));
}

QString DisplayName(const QString& path) {
  return QDir::toNativeSeparators(path);
}

QString WhySaveFailed(const QSaveFile& file, int systemError) {
  QString why;
  switch (file.error()) {
    case QFileDevice::OpenError:
      why = ExperimentDocument::tr("файл не создается");
      break;
    case QFileDevice::RenameError:
      why = ExperimentDocument::tr("прежний файл не заменяется");
      break;
    default:
      why = ExperimentDocument::tr("файл не записан");
      break;
  }
  // Some failures leave Qt without a text of its own.
  QString detail = file.errorString();
  if ((detail.isEmpty() || detail == QLatin1String("Unknown error")) && systemError != 0) {
    detail = QString::fromLocal8Bit(std::strerror(systemError));
  }
  return detail.isEmpty() ? why : why + QStringLiteral(" (") + detail + QLatin1Char(')');
}

QString NumberField(double value) {
  QString text = QString::fromStdString(ExperimentWriter::FieldText(value));
  return text.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator::Current()));
}

}  // namespace

ExperimentDocument::ExperimentDocument(ExperimentState& state, const ExperimentFields& fields,
                                       QWidget* window)
    : state_(state), fields_(fields), window_(window) {}

void ExperimentDocument::Fail(const QString& message) {
  ErrorBox::Show(window_, message);
}

bool ExperimentDocument::OpenWithDialog() {
  if (!MayDiscard()) {
    return false;
  }
  QString folder = QFileInfo(path_).absolutePath();
  if (path_.isEmpty()) {
    const QStringList recent = RecentFiles();
    folder = recent.isEmpty() ? QDir::currentPath() : QFileInfo(recent.first()).absolutePath();
  }
  const QString path =
      QFileDialog::getOpenFileName(window_, tr("Открыть эксперимент"), folder, Filter());
  return !path.isEmpty() && Open(path);
}

bool ExperimentDocument::Open(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Fail(tr("Эксперимент не открыт: файл «%1» не читается (%2)")
             .arg(DisplayName(path), file.errorString()));
    Forget(path);
    return false;
  }
  const QByteArray json = file.readAll();

  // The whole file is read and checked before anything of the experiment in
  // force changes.
  auto scratch = std::make_unique<ExperimentState>();
  std::optional<std::uint32_t> seed;
  try {
    const ExperimentFile experiment = ExperimentFile::Load(json, *scratch);
    // The window runs one experiment with one seed: taking the first method of
    // a list, or the first seed of a sweep, would silently run something else.
    if (experiment.Methods().size() > 1) {
      throw InputError(QStringLiteral("method"),
                       tr("несколько методов сравнивает «СРАВНИТЬ МЕТОДЫ…» или "
                          "talvira-batch; окно открывает эксперимент с одним методом"));
    }
    if (experiment.Seeds()) {
      throw InputError(QStringLiteral("seeds"),
                       tr("серию по зернам выполняет talvira-batch; окно открывает "
                          "эксперимент с одним зерном (\"seed\")"));
    }
    seed = experiment.Seed();
  } catch (const InputError& error) {
    Fail(tr("Эксперимент не открыт: в файле «%1» %2. Задания остались прежними")
             .arg(DisplayName(path), FieldProblem(error)));
    return false;
  } catch (const ProgramError& error) {
    Fail(tr("Эксперимент не открыт: в файле «%1» ошибка: %2")
             .arg(DisplayName(path), EngineText::Translate(QString::fromUtf8(error.what()))));
    return false;
  }

  // The coefficient the file's method does not use keeps its value.
  ExperimentSetup& setup = scratch->setup;
  if (setup.EstimationMethod == kMethodRls) {
    setup.Gamma = state_.setup.Gamma;
  } else {
    setup.Alpha = state_.setup.Alpha;
  }
  state_.setup = setup;
  Fill(setup, json);
  state_.record.GiveSeed(seed);
  path_ = QFileInfo(path).absoluteFilePath();
  saved_ = Snapshot();
  Remember(path_);
  Q_EMIT Changed();
  return true;
}

void ExperimentDocument::Fill(const ExperimentSetup& setup, const QByteArray& json) {
  auto set = [](QLineEdit* field, const QString& text) {
    if (field != nullptr) {
      field->setText(text);
    }
  };
  set(fields_.plantOrder, QString::number(setup.PlantOrder));
  // The model's dialog is the one of the form the file gives.
  const QJsonObject model = QJsonDocument::fromJson(json).object().value("model").toObject();
  if (model.contains(QLatin1String("samples"))) {
    set(fields_.samples, QString::number(setup.ModelRightOrder));
  } else {
    set(fields_.leftOrder, QString::number(setup.ModelLeftOrder));
    set(fields_.rightOrder, QString::number(setup.ModelRightOrder));
  }
  set(fields_.noiseLevel, NumberField(setup.NoiseLevel));
  set(fields_.observations, QString::number(setup.ObservationCount));
  if (setup.EstimationMethod == kMethodRls) {
    set(fields_.alpha, NumberField(setup.Alpha));
  } else {
    set(fields_.gamma, NumberField(setup.Gamma));
  }
}

QByteArray ExperimentDocument::Snapshot() const {
  try {
    return ExperimentWriter::Write(state_.setup, std::nullopt);
  } catch (const ProgramError&) {
    return QByteArray();
  }
}

bool ExperimentDocument::IsModified() const {
  return !path_.isEmpty() && Snapshot() != saved_;
}

bool ExperimentDocument::Save() {
  if (path_.isEmpty()) {
    return SaveAs();
  }
  return SaveTo(path_);
}

bool ExperimentDocument::SaveAs() {
  const QString path = AskSavePath();
  return !path.isEmpty() && SaveTo(path);
}

QString ExperimentDocument::AskSavePath() {
  QString suggested = path_;
  if (suggested.isEmpty()) {
    const QStringList recent = RecentFiles();
    const QString folder =
        recent.isEmpty() ? QDir::currentPath() : QFileInfo(recent.first()).absolutePath();
    suggested = QDir(folder).filePath(tr("эксперимент.json"));
  }
  QString path =
      QFileDialog::getSaveFileName(window_, tr("Сохранить эксперимент как"), suggested, Filter());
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
  if (setup.PlantOrder < 1 || setup.PlantOrder > kMaxPlantOrder) {
    Fail(failed(tr("объект не задан. Задайте его командой «ОБЪЕКТ»")));
    return false;
  }
  QByteArray bytes;
  auto back = std::make_unique<ExperimentState>();
  try {
    bytes = ExperimentWriter::Write(RecordedSetup(), state_.record.Seed);
    // What is written must read back as the experiment in force.
    ExperimentFile::Load(bytes, *back);
  } catch (const InputError& error) {
    Fail(failed(FieldProblem(error)));
    return false;
  } catch (const ProgramError& error) {
    Fail(failed(EngineText::Translate(QString::fromUtf8(error.what()))));
    return false;
  }
  for (int i = 1; i <= 2 * setup.PlantOrder + 1; ++i) {
    if (back->setup.ObjectTheta[i] != setup.ObjectTheta[i]) {
      // A plant command ended before its coefficients were computed.
      Fail(
          failed(tr("объект задан не до конца: его коэффициенты не соответствуют "
                    "параметрам. Задайте объект командой «ОБЪЕКТ» заново")));
      return false;
    }
  }

  // Written beside the file and renamed over it only when complete.
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    Fail(failed(tr("%1. Прежний файл не изменен").arg(WhySaveFailed(file, errno))));
    return false;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  saved_ = Snapshot();
  Remember(path_);
  Q_EMIT Changed();
  return true;
}

ExperimentSetup ExperimentDocument::RecordedSetup() const {
  ExperimentSetup recorded = state_.setup;
  const std::optional<ExperimentSetup>& start = state_.record.LastRunStart;
  if (!start || !start->InitialValuesGiven || !recorded.InitialValuesGiven ||
      start->ModelParamCount != recorded.ModelParamCount) {
    return recorded;
  }
  const int count = recorded.ModelParamCount;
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
    recorded.FixedChecks[i] = start->AdjustFlags[i] == 0 ? 1 : 0;
  }
  return recorded;
}

bool ExperimentDocument::MayDiscard() {
  if (!IsModified()) {
    return true;
  }
  QMessageBox box(
      QMessageBox::Question, tr("Тальвира"),
      tr("Эксперимент «%1» изменен. Сохранить изменения?").arg(QFileInfo(path_).fileName()),
      QMessageBox::NoButton, window_);
  box.setObjectName(QStringLiteral("UnsavedChangesBox"));
  QPushButton* save = box.addButton(tr("Сохранить"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(tr("Не сохранять"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) {
    return Save();
  }
  return box.clickedButton() == discard;
}

std::unique_ptr<QSettings> ExperimentDocument::Store() const {
  if (settingsFile_.isEmpty()) {
    return std::make_unique<QSettings>();
  }
  return std::make_unique<QSettings>(settingsFile_, QSettings::IniFormat);
}

QStringList ExperimentDocument::RecentFiles() const {
  return Store()->value(kRecentKey).toStringList().mid(0, kRecentCount);
}

void ExperimentDocument::Remember(const QString& path) {
  QStringList recent = RecentFiles();
  recent.removeAll(path);
  recent.prepend(path);
  Store()->setValue(kRecentKey, recent.mid(0, kRecentCount));
}

void ExperimentDocument::Forget(const QString& path) {
  QStringList recent = RecentFiles();
  if (recent.removeAll(QFileInfo(path).absoluteFilePath()) + recent.removeAll(path) == 0) {
    return;
  }
  Store()->setValue(kRecentKey, recent);
  Q_EMIT Changed();
}

}  // namespace talvira
