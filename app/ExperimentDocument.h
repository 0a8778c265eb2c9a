#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "ExperimentFile.h"
#include "ExperimentState.h"

class QLineEdit;
class QSettings;
class QWidget;

namespace talvira {

// The dialog fields that keep their text between showings and that an opened
// experiment fills, as if its values had been typed into them.
struct ExperimentFields {
  QLineEdit* plantOrder = nullptr;
  QLineEdit* leftOrder = nullptr;
  QLineEdit* rightOrder = nullptr;
  QLineEdit* samples = nullptr;
  QLineEdit* noiseLevel = nullptr;
  QLineEdit* observations = nullptr;
  QLineEdit* gamma = nullptr;
  QLineEdit* alpha = nullptr;
};

// The experiment in force as a file of the batch tool's format: opening,
// saving, the recent files and the question about unsaved changes. Every
// failure is shown in an error box and leaves the experiment as it was.
class ExperimentDocument : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRecentCount = 5;

  // The seed and the last run's start that a saved file records are the
  // experiment's (state.record); an opened file gives the seed for its next run.
  ExperimentDocument(ExperimentState& state, const ExperimentFields& fields, QWidget* window);

  // Recent files are kept in this settings file instead of the user's.
  void SetSettingsFile(const QString& path) { settingsFile_ = path; }

  // "Открыть эксперимент…", "Сохранить эксперимент…", "Сохранить эксперимент как…".
  bool OpenWithDialog();
  bool Save();
  bool SaveAs();

  // The file given, without a dialog; false after an error box.
  bool Open(const QString& path);
  bool SaveTo(const QString& path);

  // The file last opened or saved; empty before.
  const QString& Path() const { return path_; }
  // Changed since it was opened or saved; never without a file.
  bool IsModified() const;
  // Changed since it was opened or saved, or, never saved, since the start.
  bool HasUnsavedChanges() const;
  // Asks whether to save unsaved changes: true when the program may go on
  // (saved, or not to be saved), false on "Отмена" or a failed save.
  bool MayDiscard();

  QStringList RecentFiles() const;

 Q_SIGNALS:
  // The experiment, its file or the recent files changed.
  void Changed();

 private:
  void Fill(const ExperimentSetup& setup, ExperimentFile::ModelForm form);
  void Remember(const QString& path);
  void Forget(const QString& path);
  QString AskSavePath();
  QByteArray Snapshot() const;
  // The settings a saved file records: those in force, with the initial
  // values the last run started from.
  ExperimentSetup RecordedSetup() const;
  std::unique_ptr<QSettings> Store() const;
  void Fail(const QString& message);

  ExperimentState& state_;
  ExperimentFields fields_;
  QWidget* window_;
  QString settingsFile_;
  QString path_;
  QByteArray saved_;  // the settings as opened, saved or started with, without the seed
};

}  // namespace talvira
