/*
 * Builds the method-comparison dialog and reads its entries back. The constructor lays out one row
 * per MethodTable entry: a check box, a coefficient field and, for forgetting least squares and
 * the Kalman filter, two further fields. Below these come the observation count, the seed with its
 * button, and OK and Cancel. Each method's id serves both as its row position and as its index
 * into checks_ and coefficients_. SetChoice writes numbers into the fields, and Ask shows the
 * dialog. Choices, Observations and Seed then parse the text, throwing ProgramError on entries
 * they refuse.
 */
#include "CompareDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DecimalSeparator.h"
#include "FloatError.h"
#include "MethodCaptions.h"
#include "NumberFormat.h"
#include "RandomGenerator.h"

namespace talvira {

namespace {

// Row top is kRowTop + kRowStep * method id, so method 3 sits at 12 + 26 * 3 = 90 pixels.
constexpr int kRowTop = 12;
constexpr int kRowStep = 26;
constexpr int kFieldLeft = 400;
constexpr int kFieldWidth = 121;
constexpr int kFieldHeight = 21;
// The further coefficients of forgetting least squares and of the Kalman
// filter, right of ALPHA in their rows.
constexpr int kExtraLabelLeft = 532;
// Each extra field starts 20 pixels right of its label; the second pair uses 632 and 690 the same
// way.
constexpr int kExtraFieldLeft = 552;
constexpr int kSecondLabelLeft = 632;
constexpr int kSecondFieldLeft = 690;
constexpr int kExtraFieldWidth = 70;
// Also places OK at 772 - 200 = 572 and Cancel at 658, measured from the right edge.
constexpr int kDialogWidth = 772;

// Only a position is given, so adjustSize sizes the label to its text; the parent owns the label.
QLabel* AddLabel(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// Every field gets the same fixed size; addExtra later narrows the extra fields to
// kExtraFieldWidth.
QLineEdit* AddField(QWidget* parent, const char* name, int left, int top) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setGeometry(left, top, kFieldWidth, kFieldHeight);
  return field;
}

}  // namespace

CompareDialog::CompareDialog(QWidget* parent)
    : ModalDialog(tr("Сравнение методов оценки"), kDialogWidth, 370, parent) {
  setObjectName(QStringLiteral("CompareDialog"));
  // Relies on entry ids running 0, 1, 2… in table order, because push_back order must match the id
  // that Choices and CoefficientField index by.
  for (const MethodEntry& entry : MethodTable::All()) {
    const int method = static_cast<int>(entry.id);
    const int top = kRowTop + kRowStep * method;
    auto* check = new QCheckBox(MethodCaptions::Caption(entry.id), this);
    check->setObjectName(QStringLiteral("MethodCheck%1").arg(method));
    check->setGeometry(12, top, 320, kFieldHeight);
    // Checked before the connect below, so this emits no toggle to the field, which starts enabled
    // anyway.
    check->setChecked(true);
    AddLabel(this,
             entry.coefficient == Coefficient::kAlpha ? tr("АЛЬФА:") : QStringLiteral("GAMMA:"),
             340, top + 3);
    QLineEdit* coefficient = AddField(
        this, QStringLiteral("Coefficient%1").arg(method).toLatin1().constData(), kFieldLeft, top);
    coefficient->setAccessibleName(check->text());
    // A method left out needs no coefficient.
    connect(check, &QCheckBox::toggled, coefficient, &QWidget::setEnabled);
    checks_.push_back(check);
    coefficients_.push_back(coefficient);
    // Captures check and top by reference, which is valid because it is only called within this
    // iteration.
    auto addExtra = [&](const QString& label, const char* name, int labelLeft, int fieldLeft) {
      AddLabel(this, label, labelLeft, top + 3);
      QLineEdit* field = AddField(this, name, fieldLeft, top);
      field->resize(kExtraFieldWidth, kFieldHeight);
      field->setAccessibleName(QStringLiteral("%1: %2").arg(check->text(), label));
      connect(check, &QCheckBox::toggled, field, &QWidget::setEnabled);
      return field;
    };
    // For a table without these methods, the four extra pointers stay nullptr, which SetChoice and
    // ReadExtras test for.
    if (entry.id == Method::kRlsForgetting) {
      lambda_ = addExtra(QStringLiteral("λ:"), "Lambda", kExtraLabelLeft, kExtraFieldLeft);
      traceLimit_ = addExtra(tr("след P ≤"), "TraceLimit", kSecondLabelLeft, kSecondFieldLeft);
      // An empty field means no limit: SetChoice writes empty for a limit of 0, and ReadExtras
      // reads empty as 0.
      traceLimit_->setToolTip(tr("Пусто: след P не ограничен"));
    } else if (entry.id == Method::kKalman) {
      driftVariance_ =
          addExtra(QStringLiteral("q:"), "DriftVariance", kExtraLabelLeft, kExtraFieldLeft);
      driftVariance_->setToolTip(tr("Дисперсия случайного блуждания параметров, q ≥ 0"));
      noiseVariance_ =
          addExtra(QStringLiteral("r:"), "NoiseVariance", kSecondLabelLeft, kSecondFieldLeft);
      noiseVariance_->setToolTip(tr("Дисперсия помехи на выходе, r > 0"));
    }
  }
  // Uses MethodTable::kCount, not the rows actually built, and leaves a 12-pixel gap below the
  // last method row.
  const int countTop = kRowTop + kRowStep * static_cast<int>(MethodTable::kCount) + 12;
  AddLabel(this, tr("Количество наблюдений:"), 12, countTop + 3);
  observations_ = AddField(this, "Observations", kFieldLeft, countTop);
  const int seedTop = countTop + kRowStep + 4;
  AddLabel(this, tr("Зерно генератора (одно для всех методов):"), 12, seedTop + 3);
  seed_ = AddField(this, "Seed", kFieldLeft, seedTop);
  auto* newSeed = new QPushButton(tr("Новое"), this);
  newSeed->setObjectName(QStringLiteral("NewSeedButton"));
  // Spans x 330 to 392, ending 8 pixels left of the seed field.
  newSeed->setGeometry(kFieldLeft - 70, seedTop - 2, 62, 25);
  // Keeps this button from taking Enter, so Enter goes to the dialog's OK button instead.
  newSeed->setAutoDefault(false);
  connect(newSeed, &QPushButton::clicked, this, &CompareDialog::NewSeed);
  const int buttonsTop = seedTop + 40;
  AddOkButton(kDialogWidth - 200, buttonsTop, 75, 25);
  AddCancelButton(kDialogWidth - 114, buttonsTop, 75, 25);
  // Height is the buttons' bottom plus a 12-pixel margin plus the frame.
  SetOuterSize(kDialogWidth, buttonsTop + 25 + 12 + kFrameHeight);
}

// All four extra values are set whatever the method; SetChoice only writes those that the method
// has fields for. A traceLimit of 0 shows as an empty field.
MethodChoice CompareDialog::DefaultChoice(Method method) {
  MethodChoice choice{method, DefaultCoefficient(method)};
  // Forgetting least squares and the Kalman filter on the same example: the
  // relative parameter error after 2000 iterations is 3e-10 (λ = 0.99) and
  // 7e-5 (q = 1e-6, r = 0.01) without noise, 3 % and 1.4 % at noise 0.01.
  choice.lambda = 0.99;
  choice.traceLimit = 0;
  choice.driftVariance = 1e-6;
  choice.noiseVariance = 0.01;
  return choice;
}

double CompareDialog::DefaultCoefficient(Method method) {
  // Chosen on the help's worked example (KO = 2, T1 = 1, T2 = 0.5, dT = 0.1,
  // model L = 2, R = 3, white noise) with talvira-batch over seeds 1..10 and
  // 200, 2000 and 10000 observations: each value lowers the relative
  // parameter error and no run diverges at noise levels 0 and 0.01; larger
  // steps of the quadratic-loss methods diverge with noise (gradient 0.02 and
  // stochastic approximation 1 at noise 0.1, simplified 1 even without noise).
  switch (method) {
    case Method::kRls:
      return 1000;  // error 0.7 % after 2000 iterations; the help advises 100..10000
    case Method::kStochasticApproximation:
      return 0.5;
    case Method::kKaczmarz:
      return 0.1;  // the help's "0.01 to 0.1"; every value there behaves alike
    case Method::kGradientQuadratic:
      return 0.01;
    case Method::kGradientModulus:
      return 0.003;
    case Method::kSimplifiedQuadratic:
      return 0.02;
    case Method::kSimplifiedModulus:
      return 0.003;
    case Method::kSign:
      return 0.001;  // barely moves at any step: it ends near 0.97
    case Method::kRlsForgetting:
    case Method::kKalman:
      return 1000;  // P(0) = ALPHA I, as for least squares
    // Reached by any method not listed above.
    default:
      return 0.01;  // the help's advice for a step
  }
}

void CompareDialog::SetChoice(const MethodChoice& choice) {
  // A method with no row is ignored without error.
  if (static_cast<std::size_t>(choice.method) >= coefficients_.size()) {
    return;
  }
  // Writes with the same decimal separator that Choices and ReadExtras parse with, so the text
  // round-trips.
  const char separator = DecimalSeparator::Current();
  auto number = [separator](double value) {
    return QString::fromStdString(NumberFormat::General(value, separator));
  };
  CoefficientField(choice.method)->setText(number(choice.coefficient));
  // traceLimit_ is created together with lambda_, so one null test covers both; the same holds for
  // the Kalman pair.
  if (choice.method == Method::kRlsForgetting && lambda_ != nullptr) {
    lambda_->setText(number(choice.lambda));
    traceLimit_->setText(choice.traceLimit > 0 ? number(choice.traceLimit) : QString());
  } else if (choice.method == Method::kKalman && driftVariance_ != nullptr) {
    driftVariance_->setText(number(choice.driftVariance));
    noiseVariance_->setText(number(choice.noiseVariance));
  }
}

void CompareDialog::NewSeed() {
  // Replaces any seed typed earlier.
  seed_->setText(QString::number(RandomGenerator::ClockSeed()));
}

bool CompareDialog::Ask(const ExperimentSetup& setup) {
  // filled_ sets the count only on the first showing; later showings keep whatever text was last
  // typed.
  if (!filled_) {
    filled_ = true;
    // A fresh experiment has no count yet: the help's first experiments take 200..2000.
    observations_->setText(
        QString::number(setup.ObservationCount > 0 ? setup.ObservationCount : 2000));
  }
  NewSeed();
  // Requires at least one method in the table.
  checks_[0]->setFocus();
  return ShowModal();
}

std::vector<MethodChoice> CompareDialog::Choices() const {
  std::vector<MethodChoice> choices;
  const char separator = DecimalSeparator::Current();
  for (const MethodEntry& entry : MethodTable::All()) {
    const auto index = static_cast<std::size_t>(entry.id);
    // Unchecked methods are skipped, so their fields are never parsed and cannot fail.
    if (checks_[index]->isChecked()) {
      MethodChoice choice{entry.id, NumberFormat::ParseDouble(
                                        coefficients_[index]->text().toStdString(), separator)};
      ReadExtras(choice);
      choices.push_back(choice);
    }
  }
  // Refuses an empty selection even after every field has parsed.
  if (choices.empty()) {
    throw ProgramError(tr("Отметьте хотя бы один метод для сравнения").toStdString());
  }
  return choices;
}

// Every check is written as a negated range test, so a NaN fails it too: !(NaN > 0) is true and is
// refused.
void CompareDialog::ReadExtras(MethodChoice& choice) const {
  const char separator = DecimalSeparator::Current();
  auto read = [separator](const QLineEdit* field) {
    return NumberFormat::ParseDouble(field->text().toStdString(), separator);
  };
  auto refuse = [](const QString& message, const QLineEdit* field) {
    throw ProgramError(message.arg(field->text()).toStdString());
  };
  if (choice.method == Method::kRlsForgetting && lambda_ != nullptr) {
    choice.lambda = read(lambda_);
    if (!(choice.lambda > 0 && choice.lambda <= 1)) {
      refuse(tr("'%1': коэффициент забывания λ должен быть больше 0 и не больше 1"), lambda_);
    }
    // Whitespace alone gives 0 without parsing; "0" or "-5" parses, fails > 0 and is refused.
    choice.traceLimit = traceLimit_->text().trimmed().isEmpty() ? 0 : read(traceLimit_);
    if (!traceLimit_->text().trimmed().isEmpty() && !(choice.traceLimit > 0)) {
      refuse(tr("'%1': предел следа P должен быть больше 0; пустое поле — без предела"),
             traceLimit_);
    }
  } else if (choice.method == Method::kKalman && driftVariance_ != nullptr) {
    choice.driftVariance = read(driftVariance_);
    if (!(choice.driftVariance >= 0)) {
      refuse(tr("'%1': дисперсия дрейфа q должна быть не меньше 0"), driftVariance_);
    }
    choice.noiseVariance = read(noiseVariance_);
    if (!(choice.noiseVariance > 0)) {
      refuse(tr("'%1': дисперсия помехи r должна быть больше 0"), noiseVariance_);
    }
  }
}

std::int32_t CompareDialog::Observations() const {
  // Has no range check of its own; ComparisonCommand::Execute compares the count with
  // RunCommand::kMaxObservations.
  return NumberFormat::ParseInteger(observations_->text().toStdString());
}

std::uint32_t CompareDialog::Seed() const {
  bool ok = false;
  const qulonglong seed = seed_->text().trimmed().toULongLong(&ok);
  // 4294967296 parses but exceeds 0xFFFFFFFF and is refused; the message quotes the untrimmed
  // text.
  if (!ok || seed > 0xFFFFFFFFull) {
    throw ProgramError(tr("'%1': зерно генератора должно быть целым числом от 0 до 4294967295")
                           .arg(seed_->text())
                           .toStdString());
  }
  return static_cast<std::uint32_t>(seed);
}

}  // namespace talvira
