#include "ComparisonSettings.h"

#include <QSettings>

#include "MethodTable.h"

namespace talvira {

namespace {

QString CoefficientKey(Method method) {
  return QStringLiteral("comparison/coefficient/%1").arg(QLatin1String(MethodTable::Key(method)));
}

QString LogarithmicKey(const QString& chart) {
  return QStringLiteral("comparison/logarithmic/%1").arg(chart);
}

const QString kDialogPosition = QStringLiteral("comparison/dialogPosition");
const QString kWindowGeometry = QStringLiteral("comparison/windowGeometry");

}  // namespace

std::unique_ptr<QSettings> ComparisonSettings::Store() const {
  if (file_.isEmpty()) {
    return std::make_unique<QSettings>();
  }
  return std::make_unique<QSettings>(file_, QSettings::IniFormat);
}

std::optional<double> ComparisonSettings::Coefficient(Method method) const {
  if (MethodTable::Key(method) == nullptr) {
    return std::nullopt;
  }
  const QVariant value = Store()->value(CoefficientKey(method));
  bool ok = false;
  const double number = value.toDouble(&ok);
  // A value edited by hand into something else counts as none.
  if (!value.isValid() || !ok) {
    return std::nullopt;
  }
  return number;
}

void ComparisonSettings::SetCoefficient(Method method, double value) {
  if (MethodTable::Key(method) != nullptr) {
    Store()->setValue(CoefficientKey(method), value);
  }
}

std::optional<bool> ComparisonSettings::Logarithmic(const QString& chart) const {
  const QVariant value = Store()->value(LogarithmicKey(chart));
  if (!value.isValid()) {
    return std::nullopt;
  }
  return value.toBool();
}

void ComparisonSettings::SetLogarithmic(const QString& chart, bool logarithmic) {
  Store()->setValue(LogarithmicKey(chart), logarithmic);
}

std::optional<QPoint> ComparisonSettings::DialogPosition() const {
  const QVariant value = Store()->value(kDialogPosition);
  if (!value.isValid() || !value.canConvert<QPoint>()) {
    return std::nullopt;
  }
  return value.toPoint();
}

void ComparisonSettings::SetDialogPosition(QPoint position) {
  Store()->setValue(kDialogPosition, position);
}

QByteArray ComparisonSettings::WindowGeometry() const {
  return Store()->value(kWindowGeometry).toByteArray();
}

void ComparisonSettings::SetWindowGeometry(const QByteArray& geometry) {
  Store()->setValue(kWindowGeometry, geometry);
}

}  // namespace talvira
