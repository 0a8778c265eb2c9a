#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

#include "ExperimentState.h"
#include "MethodTable.h"

class QSettings;

namespace talvira {

// What the comparison remembers from one start of the program to the next:
// the coefficient last used for each method, whether each chart's value axis
// is logarithmic, where the dialog was and the window's geometry. Kept in the
// user's settings, or in a settings file of the caller's (the tests' own).
class ComparisonSettings {
 public:
  // An empty path: the user's settings.
  explicit ComparisonSettings(QString file = QString()) : file_(std::move(file)) {}

  void SetFile(const QString& file) { file_ = file; }

  // The coefficients last used with the method (those of forgetting least
  // squares and of the Kalman filter included); none before its first use.
  std::optional<MethodChoice> Choice(Method method) const;
  void SetChoice(const MethodChoice& choice);

  // The value axis of the chart of that name ("Output", "Parameter").
  std::optional<bool> Logarithmic(const QString& chart) const;
  void SetLogarithmic(const QString& chart, bool logarithmic);

  // The dialog's outer top-left corner on the screen.
  std::optional<QPoint> DialogPosition() const;
  void SetDialogPosition(QPoint position);

  // The window's QWidget::saveGeometry; empty before its first closing.
  QByteArray WindowGeometry() const;
  void SetWindowGeometry(const QByteArray& geometry);

 private:
  std::unique_ptr<QSettings> Store() const;

  QString file_;
};

}  // namespace talvira
