/*
 * Builds the strip as two rows of controls and a hint line. The three view buttons forward to
 * whichever ResultChart was last given to SetChart. SetChart also moves the single ViewChanged
 * connection to that chart, so the label follows its view. The run-end checkbox, the error-scale
 * combo and the CSV button are only created, laid out and shown or hidden here; none of their
 * signals is connected in this file.
 */
#include "ChartViewBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ResultChart.h"

namespace talvira {

namespace {

// Every button of the strip is made here, parented to the strip and named.
QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Enter closes the results window, whichever button was clicked last.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ChartViewBar::ChartViewBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ChartViewBar"));
  viewLabel_ = new QLabel(this);
  viewLabel_->setObjectName(QStringLiteral("ViewLabel"));
  // The label keeps at least 230 pixels, however short its current text.
  viewLabel_->setMinimumWidth(230);
  wholeRunButton_ = Button(QStringLiteral("WholeRunButton"), tr("Весь процесс"), this);
  startButton_ = Button(QStringLiteral("StartButton"), tr("Начало"), this);
  endButton_ = Button(QStringLiteral("EndButton"), tr("Конец"), this);
  wholeRunButton_->setToolTip(tr("Показать все итерации"));
  startButton_->setToolTip(tr("Первые 1000 итераций, как при открытии"));
  endButton_->setToolTip(tr("Последние 1000 итераций"));
  saveCsvButton_ = Button(QStringLiteral("SaveCsvButton"), tr("Сохранить CSV…"), this);
  saveCsvButton_->setToolTip(
      tr("Записать все итерации прогона в файл CSV (k, u, y, ym, abs_error, θ1..θM)"));

  runEndScale_ = new QCheckBox(tr("Масштаб по концу процесса"), this);
  runEndScale_->setObjectName(QStringLiteral("RunEndScale"));
  runEndScale_->setToolTip(
      tr("Шкала значений по последним 90 % итераций: видно, как оценка подходит к "
         "параметру объекта"));
  errorScaleLabel_ = new QLabel(tr("Шкала ошибки:"), this);
  errorScale_ = new QComboBox(this);
  errorScale_->setObjectName(QStringLiteral("ErrorScale"));
  // The entries' order fixes what currentIndex returns: 0 shared, 1 own on the right, 2 own
  // logarithmic.
  errorScale_->addItems({tr("общая с выходами"), tr("своя, справа"), tr("своя, логарифмическая")});
  errorScaleLabel_->setBuddy(errorScale_);

  hint_ = new QLabel(tr("Колесо мыши — масштаб, перетаскивание правой кнопкой — сдвиг, левой — "
                        "увеличение рамки, двойной щелчок — вид при открытии"),
                     this);
  hint_->setObjectName(QStringLiteral("ViewHint"));

  auto* views = new QHBoxLayout;
  views->addWidget(viewLabel_);
  views->addWidget(wholeRunButton_);
  views->addWidget(startButton_);
  views->addWidget(endButton_);
  views->addStretch(1);
  views->addWidget(saveCsvButton_);
  auto* scales = new QHBoxLayout;
  scales->addWidget(runEndScale_);
  scales->addWidget(errorScaleLabel_);
  scales->addWidget(errorScale_);
  scales->addStretch(1);
  // Installed on the strip, the outer layout takes over the two row layouts and the widgets added
  // to them.
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(12, 4, 12, 4);
  rows->setSpacing(4);
  rows->addLayout(views);
  rows->addLayout(scales);
  rows->addWidget(hint_);

  // chart_ is a QPointer and becomes null once its chart is destroyed, so each handler checks it,
  // even though SetChart disables the buttons without a chart.
  connect(wholeRunButton_, &QPushButton::clicked, this, [this] {
    if (chart_ != nullptr) chart_->ShowWholeRun();
  });
  connect(startButton_, &QPushButton::clicked, this, [this] {
    if (chart_ != nullptr) chart_->ShowOpeningView();
  });
  connect(endButton_, &QPushButton::clicked, this, [this] {
    if (chart_ != nullptr) chart_->ShowRunEnd();
  });
  // The strip starts without a chart: buttons disabled, hint hidden, label empty, and the
  // transient page's controls showing.
  SetChart(nullptr);
  ShowPageControls(true, false);
}

// The two flags are independent: both false hides all four controls, both true shows them all.
void ChartViewBar::ShowPageControls(bool transientPage, bool parameterPage) {
  runEndScale_->setVisible(parameterPage);
  errorScaleLabel_->setVisible(transientPage);
  errorScale_->setVisible(transientPage);
  saveCsvButton_->setVisible(transientPage);
}

ResultChart* ChartViewBar::Chart() const {
  return chart_;
}

void ChartViewBar::SetChart(ResultChart* chart) {
  // The previous chart's connection goes first, so its range changes no longer rewrite the label;
  // with no earlier connection the call does nothing.
  disconnect(viewConnection_);
  chart_ = chart;
  if (chart != nullptr) {
    // Only a real chart is connected.
    viewConnection_ = connect(chart, &ResultChart::ViewChanged, this, &ChartViewBar::ShowView);
  }
  for (QPushButton* button : {wholeRunButton_, startButton_, endButton_}) {
    button->setEnabled(chart != nullptr);
  }
  hint_->setVisible(chart != nullptr);
  // The label is filled at once, because ViewChanged comes only with the next change of the key
  // range.
  ShowView();
}

void ChartViewBar::ShowView() {
  // Empty text without a chart; ViewText itself is empty when the chart has no points.
  viewLabel_->setText(chart_ != nullptr ? chart_->ViewText() : QString());
}

}  // namespace talvira
