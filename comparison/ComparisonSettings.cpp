/*
 * Reads and writes what the comparison remembers, opening a new QSettings for each call: the
 * application's default settings when no file is set, else an INI file at the path given. All keys
 * lie under "comparison/". A method's remembered choice exists only once its coefficient has been
 * stored, and its other values fall back one by one to the MethodChoice defaults. Methods that
 * MethodTable gives no key are neither read nor written, and values missing or edited into
 * something unreadable read as absent.
 */
#include "ComparisonSettings.h"

#include <QSettings>

#include "MethodTable.h"

namespace talvira {

namespace {

// The key is "comparison/<name>/<method key>", so each value of each method has a key of its own.
QString CoefficientKey(const char* name, Method method) {
  return QStringLiteral("comparison/%1/%2")
      .arg(QLatin1String(name), QLatin1String(MethodTable::Key(method)));
}

// A number kept under the key; none when absent or edited into something else.
std::optional<double> Number(const QSettings& store, const QString& key) {
  const QVariant value = store.value(key);
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!value.isValid() || !ok) {
    return std::nullopt;
  }
  return number;
}

QString LogarithmicKey(const QString& chart) {
  return QStringLiteral("comparison/logarithmic/%1").arg(chart);
}

const QString kDialogPosition = QStringLiteral("comparison/dialogPosition");
const QString kWindowGeometry = QStringLiteral("comparison/windowGeometry");

}  // namespace

// Each call opens its own store, and QSettings writes pending changes when the object is destroyed
// at the end of the calling method.
std::unique_ptr<QSettings> ComparisonSettings::Store() const {
  if (file_.isEmpty()) {
    return std::make_unique<QSettings>();
  }
  return std::make_unique<QSettings>(file_, QSettings::IniFormat);
}

std::optional<MethodChoice> ComparisonSettings::Choice(Method method) const {
  // A method with no key has nowhere to be kept, so it never has a remembered choice.
  if (MethodTable::Key(method) == nullptr) {
    return std::nullopt;
  }
  const std::unique_ptr<QSettings> store = Store();
  const std::optional<double> coefficient = Number(*store, CoefficientKey("coefficient", method));
  // The coefficient marks the method's first use; without it the other values are ignored even
  // when present.
  if (!coefficient) {
    return std::nullopt;
  }
  MethodChoice choice;
  choice.method = method;
  choice.coefficient = *coefficient;
  // Each extra value falls back on its own, so a file holding only some of them still gives a full
  // choice.
  choice.lambda = Number(*store, CoefficientKey("lambda", method)).value_or(choice.lambda);
  choice.traceLimit =
      Number(*store, CoefficientKey("traceLimit", method)).value_or(choice.traceLimit);
  choice.driftVariance =
      Number(*store, CoefficientKey("driftVariance", method)).value_or(choice.driftVariance);
  choice.noiseVariance =
      Number(*store, CoefficientKey("noiseVariance", method)).value_or(choice.noiseVariance);
  return choice;
}

void ComparisonSettings::SetChoice(const MethodChoice& choice) {
  if (MethodTable::Key(choice.method) == nullptr) {
    return;
  }
  const std::unique_ptr<QSettings> store = Store();
  store->setValue(CoefficientKey("coefficient", choice.method), choice.coefficient);
  // Only forgetting least squares stores lambda and the trace limit, and only the Kalman filter
  // the two variances; Choice reads all four for every method and, finding none, keeps the
  // defaults.
  if (choice.method == Method::kRlsForgetting) {
    store->setValue(CoefficientKey("lambda", choice.method), choice.lambda);
    store->setValue(CoefficientKey("traceLimit", choice.method), choice.traceLimit);
  } else if (choice.method == Method::kKalman) {
    store->setValue(CoefficientKey("driftVariance", choice.method), choice.driftVariance);
    store->setValue(CoefficientKey("noiseVariance", choice.method), choice.noiseVariance);
  }
}

std::optional<bool> ComparisonSettings::Logarithmic(const QString& chart) const {
  const QVariant value = Store()->value(LogarithmicKey(chart));
  if (!value.isValid()) {
    return std::nullopt;
  }
  // An INI file keeps the value as text, and toBool turns "true" into true.
  return value.toBool();
}

void ComparisonSettings::SetLogarithmic(const QString& chart, bool logarithmic) {
  Store()->setValue(LogarithmicKey(chart), logarithmic);
}

std::optional<QPoint> ComparisonSettings::DialogPosition() const {
  const QVariant value = Store()->value(kDialogPosition);
  // A value edited into something that is no point reads as absent, so the dialog is then placed
  // as it would be at first.
  if (!value.isValid() || !value.canConvert<QPoint>()) {
    return std::nullopt;
  }
  return value.toPoint();
}

void ComparisonSettings::SetDialogPosition(QPoint position) {
  Store()->setValue(kDialogPosition, position);
}

QByteArray ComparisonSettings::WindowGeometry() const {
  // An absent key gives an empty array, which ShowModal takes as the first showing and maximizes
  // the window.
  return Store()->value(kWindowGeometry).toByteArray();
}

void ComparisonSettings::SetWindowGeometry(const QByteArray& geometry) {
  Store()->setValue(kWindowGeometry, geometry);
}

}  // namespace talvira
