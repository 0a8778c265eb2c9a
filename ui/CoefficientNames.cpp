/*
 * Names parameter i of a difference equation for display. The input weights come first, numbered
 * from 0, and the past-output weights follow, numbered from 1. For example, Symbol(3, 2, 4) gives
 * "−a₁" because 4 > 3 and 4 − 3 = 1, and Term(3, 2, 4) gives "y(k−1)". Describe joins the two
 * after a caller-given name.
 */
#include "CoefficientNames.h"

#include <QCoreApplication>

namespace talvira {

namespace {

const QChar kMinus(0x2212);

// 12 -> "₁₂"
QString Subscript(int number) {
  QString digits = QString::number(number);
  // Each digit maps onto the subscript block: '1' has digitValue 1 and becomes U+2081 "₁".
  for (QChar& c : digits) c = QChar(0x2080 + c.digitValue());
  return digits;
}

// "k", "k−3"
QString Lag(int lag) {
  return lag == 0 ? QStringLiteral("k") : QStringLiteral("k") + kMinus + QString::number(lag);
}

}  // namespace

QString CoefficientNames::Symbol(int inputs, int outputs, int i) {
  if (i <= inputs) {
    // With no output terms the weights are impulse-response samples, so i = 1 gives "h(0)".
    return outputs == 0 ? QStringLiteral("h(%1)").arg(i - 1)
                        : QStringLiteral("b") + Subscript(i - 1);
  }
  return kMinus + QStringLiteral("a") + Subscript(i - inputs);
}

QString CoefficientNames::Term(int inputs, int /*outputs*/, int i) {
  if (i <= inputs) return QStringLiteral("u(%1)").arg(Lag(i - 1));
  return QStringLiteral("y(%1)").arg(Lag(i - inputs));
}

QString CoefficientNames::Describe(const QString& name, int inputs, int outputs, int i) {
  return QCoreApplication::translate("talvira::CoefficientNames", "%1 = %2, коэффициент при %3")
      .arg(name, Symbol(inputs, outputs, i), Term(inputs, outputs, i));
}

}  // namespace talvira
