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

constexpr int kRowTop = 12;
constexpr int kRowStep = 26;
constexpr int kFieldLeft = 400;
constexpr int kFieldWidth = 121;
constexpr int kFieldHeight = 21;

QLabel* AddLabel(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLineEdit* AddField(QWidget* parent, const char* name, int left, int top) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setGeometry(left, top, kFieldWidth, kFieldHeight);
  return field;
}

}  // namespace

CompareDialog::CompareDialog(QWidget* parent)
    : ModalDialog(tr("Сравнение методов оценки"), 560, 370, parent) {
  setObjectName(QStringLiteral("CompareDialog"));
  for (const MethodEntry& entry : MethodTable::All()) {
    const int method = static_cast<int>(entry.id);
    const int top = kRowTop + kRowStep * method;
    auto* check = new QCheckBox(MethodCaptions::Caption(entry.id), this);
    check->setObjectName(QStringLiteral("MethodCheck%1").arg(method));
    check->setGeometry(12, top, 320, kFieldHeight);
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
  }
  const int countTop = kRowTop + kRowStep * static_cast<int>(MethodTable::kCount) + 12;
  AddLabel(this, tr("Количество наблюдений:"), 12, countTop + 3);
  observations_ = AddField(this, "Observations", kFieldLeft, countTop);
  const int seedTop = countTop + kRowStep + 4;
  AddLabel(this, tr("Зерно генератора (одно для всех методов):"), 12, seedTop + 3);
  seed_ = AddField(this, "Seed", kFieldLeft, seedTop);
  auto* newSeed = new QPushButton(tr("Новое"), this);
  newSeed->setObjectName(QStringLiteral("NewSeedButton"));
  newSeed->setGeometry(kFieldLeft - 70, seedTop - 2, 62, 25);
  newSeed->setAutoDefault(false);
  connect(newSeed, &QPushButton::clicked, this, &CompareDialog::NewSeed);
  const int buttonsTop = seedTop + 40;
  AddOkButton(360, buttonsTop, 75, 25);
  AddCancelButton(446, buttonsTop, 75, 25);
  SetOuterSize(560, buttonsTop + 25 + 12 + kFrameHeight);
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
    default:
      return 0.01;  // the help's advice for a step
  }
}

void CompareDialog::SetCoefficient(Method method, double value) {
  if (static_cast<std::size_t>(method) < coefficients_.size()) {
    CoefficientField(method)->setText(
        QString::fromStdString(NumberFormat::General(value, DecimalSeparator::Current())));
  }
}

void CompareDialog::NewSeed() {
  seed_->setText(QString::number(RandomGenerator::ClockSeed()));
}

bool CompareDialog::Ask(const ExperimentSetup& setup) {
  if (!filled_) {
    filled_ = true;
    // A fresh experiment has no count yet: the help's first experiments take 200..2000.
    observations_->setText(
        QString::number(setup.ObservationCount > 0 ? setup.ObservationCount : 2000));
  }
  NewSeed();
  checks_[0]->setFocus();
  return ShowModal();
}

std::vector<MethodChoice> CompareDialog::Choices() const {
  std::vector<MethodChoice> choices;
  const char separator = DecimalSeparator::Current();
  for (const MethodEntry& entry : MethodTable::All()) {
    const auto index = static_cast<std::size_t>(entry.id);
    if (checks_[index]->isChecked()) {
      choices.push_back({entry.id, NumberFormat::ParseDouble(
                                       coefficients_[index]->text().toStdString(), separator)});
    }
  }
  if (choices.empty()) {
    throw ProgramError(tr("Отметьте хотя бы один метод для сравнения").toStdString());
  }
  return choices;
}

std::int32_t CompareDialog::Observations() const {
  return NumberFormat::ParseInteger(observations_->text().toStdString());
}

std::uint32_t CompareDialog::Seed() const {
  bool ok = false;
  const qulonglong seed = seed_->text().trimmed().toULongLong(&ok);
  if (!ok || seed > 0xFFFFFFFFull) {
    throw ProgramError(tr("'%1': зерно генератора должно быть целым числом от 0 до 4294967295")
                           .arg(seed_->text())
                           .toStdString());
  }
  return static_cast<std::uint32_t>(seed);
}

}  // namespace talvira
