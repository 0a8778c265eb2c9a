#include "ResultsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ChartPage.h"
#include "ChartPainter.h"
#include "ChartViewBar.h"
#include "CoefficientNames.h"
#include "ComparisonTable.h"
#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "FloatError.h"
#include "Fonts.h"
#include "ModalDialog.h"
#include "NumberFormat.h"
#include "ResultChart.h"
#include "RunCollector.h"
#include "RunCsvFile.h"
#include "ScopeExit.h"

namespace talvira {

namespace {

// The designed content, and under it the view bar.
const QSize kDesignedContentSize(786, 572);
const QSize kContentSize(786, 572 + ChartViewBar::kHeight);
// Outer size when the window is not maximised.
const QSize kRestoredOuterSize(790, 514);

const QColor kGreen(0, 128, 0);

// The longest texts the general number format gives for a squared error
// (15 digits after a run of zeros, or with a three-digit negative exponent).
const QString kLongestErrorTexts[] = {QStringLiteral("0.000888888888888888"),
                                      QStringLiteral("8.88888888888888E-308")};

}  // namespace

ResultsWindow::ResultsWindow(QWidget* parent) : QDialog(parent), pictureSaver_(this) {
  setObjectName(QStringLiteral("Form11"));
  setWindowTitle(QString(54, QChar(0x20)) + tr("РЕЗУЛЬТАТЫ  МОДЕЛИРОВАНИЯ") +
                 QString(2, QChar(0x20)));
  setFont(Fonts::DialogFont());
  // Modal to the main window only, like the dialogs, so that F1 gives a
  // usable help window.
  setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  setSizeGripEnabled(false);
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

  // The client area scrolls when it is smaller than the content.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ClientScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(false);
  // Clicks on the client area leave the focus where it was.
  scroll->setFocusPolicy(Qt::NoFocus);
  content_ = BuildContent();
  scroll->setWidget(content_);
  scroll->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  // Only now does the button belong to this dialog, which must know it as its
  // default button to give Enter back to it after another button had the focus.
  closeButton_->setDefault(true);
  resize(kRestoredOuterSize.width() - ModalDialog::kFrameWidth,
         kRestoredOuterSize.height() - ModalDialog::kFrameHeight);
}

void ResultsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::HelpContents)) {
    ModalDialog::RequestHelp(this);
    return;
  }
  QDialog::keyPressEvent(event);
}

QWidget* ResultsWindow::BuildContent() {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("Content"));
  content->resize(kContentSize);

  pages_ = new QTabWidget(content);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  pages_->setGeometry(12, 4, 774, 534);
  pages_->setFont(Fonts::TimesCyr(15));
  BuildTransientPage();

  closeButton_ =
      new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("Закрыть"), content);
  closeButton_->setObjectName(QStringLiteral("BitBtn1"));
  closeButton_->setGeometry(271, 547, 168, 25);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  BuildSeedControls(content);

  viewBar_ = new ChartViewBar(content);
  viewBar_->setGeometry(0, kDesignedContentSize.height(), kContentSize.width(),
                        ChartViewBar::kHeight);
  viewBar_->SaveCsvButton()->setEnabled(false);
  connect(viewBar_->SaveCsvButton(), &QPushButton::clicked, this, &ResultsWindow::saveCsv);
  connect(viewBar_->RunEndScale(), &QCheckBox::toggled, this, [this](bool runEnd) {
    for (int i = 1; i <= parameterCount_; ++i) {
      ParameterChart(i)->SetValueFit(runEnd ? ResultChart::ValueFit::RunEnd
                                            : ResultChart::ValueFit::WholeRun);
    }
  });
  connect(viewBar_->ErrorScale(), &QComboBox::currentIndexChanged, this, [this](int index) {
    const ResultChart::SeriesScale scales[] = {ResultChart::SeriesScale::Shared,
                                               ResultChart::SeriesScale::Own,
                                               ResultChart::SeriesScale::OwnLogarithmic};
    TransientChart()->SetSeriesScale(series_[2], scales[std::clamp(index, 0, 2)],
                                     QStringLiteral("|e|"));
  });
  connect(pages_, &QTabWidget::currentChanged, this, &ResultsWindow::pageChanged);
  pageChanged(pages_->currentIndex());
  return content;
}

ResultsWindow::~ResultsWindow() = default;

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == content_->parentWidget()) {
    // The content fills the visible area, and never gets smaller than designed.
    LayOut(content_->parentWidget()->size().expandedTo(kContentSize));
  }
  return QDialog::eventFilter(watched, event);
}

namespace {

// Under the charts of the parameter and convergence pages.
ChartPage::Button PageButton(const QString& name, const QString& caption, int left) {
  return {name, caption, QRect(left, 474, 128, 25)};
}

}  // namespace

QWidget* ResultsWindow::TransientPage() const {
  return transientPage_;
}

ResultChart* ResultsWindow::TransientChart() const {
  return transientPage_->Chart();
}

QWidget* ResultsWindow::ParameterPage(int i) const {
  return parameterPages_[i];
}

ResultChart* ResultsWindow::ParameterChart(int i) const {
  return parameterPages_[i] != nullptr ? parameterPages_[i]->Chart() : nullptr;
}

QPushButton* ResultsWindow::PrintButton(int i) const {
  return parameterPages_[i] != nullptr ? parameterPages_[i]->PrintButton() : nullptr;
}

QPushButton* ResultsWindow::BitmapButton(int i) const {
  return parameterPages_[i] != nullptr ? parameterPages_[i]->BitmapButton() : nullptr;
}

QPushButton* ResultsWindow::MetafileButton(int i) const {
  return parameterPages_[i] != nullptr ? parameterPages_[i]->VectorButton() : nullptr;
}

QWidget* ResultsWindow::ConvergencePage() const {
  return convergencePage_;
}

ResultChart* ResultsWindow::ConvergenceChart() const {
  return convergencePage_ != nullptr ? convergencePage_->Chart() : nullptr;
}

void ResultsWindow::LayOut(QSize content) {
  content_->resize(content);
  const int dw = content.width() - kContentSize.width();
  const int dh = content.height() - kContentSize.height();
  pages_->setGeometry(12, 4, 774 + dw, 534 + dh);
  // Larger than designed, every tab is in view: narrower captions rather
  // than scroll arrows.
  pages_->tabBar()->setUsesScrollButtons(dw <= 0);
  pages_->tabBar()->setElideMode(dw <= 0 ? Qt::ElideNone : Qt::ElideRight);

  // The error field as wide as its longest text allows, the buttons after it.
  int fieldWidth = 121;
  if (dw > 0) {
    int needed = 0;
    for (const QString& text : kLongestErrorTexts) {
      needed = std::max(needed, errorField_->fontMetrics().horizontalAdvance(text));
    }
    needed += 12;  // frame and text margins
    fieldWidth = std::clamp(needed, 121, 121 + dw);
  }
  errorLabel_->move(9, 479 + dh);
  errorField_->setGeometry(214, 475 + dh, fieldWidth, 21);
  transientPage_->LayOut(QSize(dw, dh), fieldWidth - 121);

  for (int i = 1; i <= parameterCount_; ++i) {
    parameterPages_[i]->LayOut(QSize(dw, dh), 0);
  }
  if (convergencePage_ != nullptr) {
    convergencePage_->LayOut(QSize(dw, dh), 0);
  }
  closeButton_->move(271 + dw / 2, 547 + dh);
  seedLabel_->move(21, 551 + dh);
  repeatButton_->move(455 + dw / 2, 547 + dh);
  viewBar_->setGeometry(0, kDesignedContentSize.height() + dh, content.width(),
                        ChartViewBar::kHeight);
}

void ResultsWindow::BuildTransientPage() {
  transientPage_ = new ChartPage(ResultChart::Kind::Transient, QPoint(20, 0),
                                 QStringLiteral("Chart1"), printer_, pictureSaver_);
  transientPage_->setObjectName(QStringLiteral("TabSheet1"));
  transientPage_->setFont(Fonts::DialogFont());
  pages_->addTab(transientPage_, tr("Графики переходных процессов"));

  ResultChart* chart = transientPage_->Chart();
  chart->setObjectName(QStringLiteral("Chart1"));
  chart->setAccessibleName(tr("График переходных процессов"));
  series_[0] = chart->AddSeries(tr("Объект"), Qt::red, 2);
  series_[1] = chart->AddSeries(tr("Модель"), kGreen, 1);
  series_[2] = chart->AddSeries(tr("Ошибка"), Qt::blue, 1);

  errorLabel_ = new QLabel(QStringLiteral("StaticText1"), transientPage_);
  errorLabel_->setObjectName(QStringLiteral("StaticText1"));
  errorLabel_->move(9, 479);
  errorLabel_->adjustSize();

  errorField_ = new QLineEdit(transientPage_);
  errorField_->setObjectName(QStringLiteral("Edit1"));
  errorField_->setGeometry(214, 475, 121, 21);
  errorField_->setAccessibleName(tr("Значение ошибки"));
  errorField_->setToolTip(tr("Квадрат ошибки на последней итерации"));
  errorLabel_->setBuddy(errorField_);

  transientPage_->AddButtons(
      {QStringLiteral("Button1"), tr("Печать графиков"), QRect(349, 475, 133, 25)},
      {QStringLiteral("Button2"), QStringLiteral("Clipboard - bmp"), QRect(498, 473, 124, 25)},
      {QStringLiteral("Button3"), QStringLiteral("Clipboard - mtf"), QRect(638, 473, 115, 25)});
  const QFont buttonFont = Fonts::TimesCyr(16);
  for (QPushButton* button : {transientPage_->PrintButton(), transientPage_->BitmapButton(),
                              transientPage_->VectorButton(), transientPage_->SaveButton()}) {
    button->setFont(buttonFont);
  }
  // The save button is as wide as its caption in that font.
  transientPage_->SaveButton()->resize(transientPage_->SaveButton()->sizeHint().width(),
                                       transientPage_->SaveButton()->height());
  chart->SetValueAxisTitle(tr("Выход"));
}

void ResultsWindow::ClearTransientChart() {
  // QCustomPlot always draws through its own layer buffers, rebuilt from the
  // points at every replot; there is no unbuffered mode to switch to.
  TransientChart()->ClearSeries();
}

void ResultsWindow::BuildRunPages(int n) {
  // The page indices below rely on TransientPage being the only page.
  if (parameterCount_ > 0) {
    ReleaseRunPages();
  }
  const int count = 2 * n + 1;
  parameterCount_ = count;
  for (int i = 1; i <= count; ++i) {
    const QString name = QStringLiteral("TETA[%1]").arg(i);
    // Run-time charts have no name: that is also their print job's title.
    auto* page = new ChartPage(ResultChart::Kind::Parameter, QPoint(27, 7), QString(), printer_,
                               pictureSaver_);
    page->setObjectName(QStringLiteral("ParameterPage%1").arg(i));
    pages_->addTab(page, name);
    parameterPages_[i] = page;
    ResultChart* chart = page->Chart();
    chart->setAccessibleName(name);
    chart->SetValueAxisTitle(name);
    if (viewBar_->RunEndScale()->isChecked()) chart->SetValueFit(ResultChart::ValueFit::RunEnd);
  }
  BuildComparisonPage();
  for (int i = 1; i <= count; ++i) {
    plantSeries_[i] = ParameterChart(i)->AddSeries(tr("TETAобъекта"), Qt::red, 2);
    modelSeries_[i] = ParameterChart(i)->AddSeries(tr("TETAмодели"), kGreen, 2);
  }
  for (int i = 1; i <= count; ++i) {
    parameterPages_[i]->AddButtons(
        PageButton(QStringLiteral("PrintButton%1").arg(i), tr("Печать"), 349),
        PageButton(QStringLiteral("BitmapButton%1").arg(i), QStringLiteral("Clipboard - bmp"), 498),
        PageButton(QStringLiteral("MetafileButton%1").arg(i), QStringLiteral("Clipboard - mtf"),
                   638));
  }
  comparisonGrid_ = new ComparisonTable(count, comparisonPage_);
  comparisonGrid_->setObjectName(QStringLiteral("ComparisonGrid"));
  BuildConvergencePage();
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabToolTip(i, pages_->tabText(i));
  // A parameter page's tip says which coefficient of the plant's equation it is.
  for (int i = 1; i <= count; ++i) {
    pages_->setTabToolTip(i, CoefficientNames::Describe(pages_->tabText(i), n + 1, n, i));
  }
  pages_->setTabToolTip(count + 2, tr("Относительная ошибка оценки параметров "
                                      "‖θмодели − θобъекта‖ / ‖θобъекта‖"));
  LayOut(content_->size());
}

void ResultsWindow::BuildComparisonPage() {
  comparisonPage_ = new QWidget;
  comparisonPage_->setObjectName(QStringLiteral("ComparisonPage"));
  pages_->addTab(comparisonPage_, tr("Сравнение параметров"));
  comparisonCopyButton_ = new QPushButton(QStringLiteral("Clipboard-mtf"), comparisonPage_);
  comparisonCopyButton_->setObjectName(QStringLiteral("ComparisonCopyButton"));
  comparisonCopyButton_->setGeometry(261, 407, 133, 25);
  comparisonCopyButton_->setAutoDefault(false);
  comparisonCopyButton_->setToolTip(tr("Копировать таблицу: текст с табуляциями и HTML"));
  connect(comparisonCopyButton_, &QPushButton::clicked, this, &ResultsWindow::copyComparisonTable);
}

void ResultsWindow::BuildConvergencePage() {
  convergencePage_ = new ChartPage(ResultChart::Kind::Parameter, QPoint(27, 7), QString(), printer_,
                                   pictureSaver_);
  convergencePage_->setObjectName(QStringLiteral("ConvergencePage"));
  pages_->addTab(convergencePage_, tr("Сходимость"));
  ResultChart* chart = convergencePage_->Chart();
  chart->setObjectName(QStringLiteral("ConvergenceChart"));
  chart->setAccessibleName(tr("Относительная ошибка параметров"));
  relativeErrorSeries_ = chart->AddSeries(tr("‖θмодели − θобъекта‖ / ‖θобъекта‖"), Qt::blue, 2);
  chart->SetValueAxisTitle(tr("отн. ошибка"));
  chart->SetValueAxisLogarithmic(true);
  convergencePage_->AddButtons(
      PageButton(QStringLiteral("ConvergencePrintButton"), tr("Печать"), 349),
      PageButton(QStringLiteral("ConvergenceBitmapButton"), QStringLiteral("Clipboard - bmp"), 498),
      PageButton(QStringLiteral("ConvergenceMetafileButton"), QStringLiteral("Clipboard - mtf"),
                 638));
}

void ResultsWindow::ShowRun(const RunCollector& run, std::uint32_t seed) {
  BuildRunPages(run.Start().setup.PlantOrder);
  // Whatever ends the showing, the window is left with its first page alone.
  const ScopeExit release([this] { ReleaseRunPages(); });
  // "Сохранить CSV…" repeats the run from the state it started in.
  runToSave_ = std::make_unique<RunCsvFile>(run.Start(), seed);
  viewBar_->SaveCsvButton()->setEnabled(true);
  Fill(run, seed);
  ShowModal();
}

void ResultsWindow::Fill(const RunCollector& run, std::uint32_t seed) {
  // The containers share the collected buffers: no copy of the points.
  series_[0]->data()->set(run.PlantOutput(), true);
  series_[1]->data()->set(run.ModelOutput(), true);
  series_[2]->data()->set(run.OutputError(), true);
  for (int i = 1; i <= parameterCount_; ++i) {
    plantSeries_[i]->data()->set(run.PlantTheta(i), true);
    modelSeries_[i]->data()->set(run.ModelTheta(i), true);
  }
  relativeErrorSeries_->data()->set(run.RelativeParameterError(), true);
  const char separator = DecimalSeparator::Current();
  // The table shows the values of the last iteration, before its update.
  if (run.IterationCount() > 0) {
    for (int i = 1; i <= parameterCount_; ++i) {
      comparisonGrid_->WriteRow(i, run.LastModelTheta(i), run.LastPlantTheta(i), separator);
    }
  }

  seedLabel_->setText(tr("Зерно генератора: %1").arg(seed));
  seedLabel_->adjustSize();

  const long double error =
      static_cast<long double>(run.FinalPlantOutput()) - run.FinalModelOutput();
  errorField_->setText(QString::fromStdString(NumberFormat::General(error * error, separator)));
  errorField_->setCursorPosition(0);  // the number's beginning in view

  const int N = run.ObservationCount();
  comparisonCaption_ =
      new QLabel(tr("Значения параметров на %1 итерации:").arg(N), comparisonPage_);
  comparisonCaption_->setObjectName(QStringLiteral("ComparisonCaption"));
  comparisonCaption_->move(180, 20);
  comparisonCaption_->adjustSize();

  errorLabel_->setText(tr("Значение ошибки на %1 итерации:").arg(N));
  errorLabel_->adjustSize();
}

void ResultsWindow::ShowModal() {
  TransientChart()->ShowOpeningView();
  for (int i = 1; i <= parameterCount_; ++i) {
    ParameterChart(i)->ShowOpeningView();
  }
  if (convergencePage_ != nullptr) convergencePage_->Chart()->ShowOpeningView();
  pageChanged(pages_->currentIndex());

  // Opens maximised; restored, it is centred at its normal size.
  setWindowState(windowState() & ~Qt::WindowMaximized);
  resize(kRestoredOuterSize.width() - ModalDialog::kFrameWidth,
         kRestoredOuterSize.height() - ModalDialog::kFrameHeight);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() -
         QPoint(kRestoredOuterSize.width() / 2, kRestoredOuterSize.height() / 2));
  }
  setWindowState(windowState() | Qt::WindowMaximized);
  closeButton_->setFocus();
  exec();
}

void ResultsWindow::ReleaseRunPages() {
  // The page control reports page changes while its pages go: by then no
  // run-time page may be known any more.
  const int count = parameterCount_;
  parameterCount_ = 0;
  ChartPage* convergence = convergencePage_;
  convergencePage_ = nullptr;
  relativeErrorSeries_ = nullptr;
  QWidget* comparison = comparisonPage_;
  comparisonPage_ = nullptr;
  viewBar_->SetChart(nullptr);
  // Deleting a page deletes its chart with the chart's series, its buttons,
  // and on the comparison page the grid and the caption.
  for (int i = 1; i <= count; ++i) {
    delete parameterPages_[i];
  }
  delete comparison;
  delete convergence;
  for (int i = 1; i <= kMaxParameters; ++i) {
    parameterPages_[i] = nullptr;
    plantSeries_[i] = nullptr;
    modelSeries_[i] = nullptr;
  }
  comparisonGrid_ = nullptr;
  comparisonCaption_ = nullptr;
  comparisonCopyButton_ = nullptr;
  runToSave_.reset();
  viewBar_->SaveCsvButton()->setEnabled(false);
  pageChanged(pages_->currentIndex());
}

void ResultsWindow::WriteCsv(const QString& path) {
  if (runToSave_ == nullptr) throw ProgramError(tr("Нет прогона для записи в CSV").toStdString());
  runToSave_->Save(path);
}

void ResultsWindow::saveCsv() {
  const QString path = QFileDialog::getSaveFileName(
      this, tr("Сохранить CSV"), QStringLiteral("talvira-run.csv"),
      tr("Файлы CSV (*.csv);;Все файлы (*)"), nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  ErrorBox::Guard(this, [&] {
    // The run is repeated: a million iterations take a moment.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ScopeExit restore([] { QApplication::restoreOverrideCursor(); });
    WriteCsv(path);
  });
}

void ResultsWindow::copyComparisonTable() {
  if (comparisonGrid_ != nullptr) comparisonGrid_->CopyToClipboard();
}

void ResultsWindow::pageChanged(int index) {
  ResultChart* chart = nullptr;
  if (index == 0) {
    chart = TransientChart();
  } else if (index >= 1 && index <= parameterCount_) {
    chart = ParameterChart(index);
  } else if (convergencePage_ != nullptr && index == pages_->indexOf(convergencePage_)) {
    chart = convergencePage_->Chart();
  }
  viewBar_->SetChart(chart);
  viewBar_->ShowPageControls(index == 0, index >= 1 && index <= parameterCount_);
}

// Below the iteration count, left of "Закрыть", and the repeat button right of it.
void ResultsWindow::BuildSeedControls(QWidget* content) {
  seedLabel_ = new QLabel(content);
  seedLabel_->setObjectName(QStringLiteral("SeedLabel"));
  seedLabel_->move(21, 551);
  repeatButton_ = new QPushButton(tr("Повторить с тем же зерном"), content);
  repeatButton_->setObjectName(QStringLiteral("RepeatButton"));
  repeatButton_->setGeometry(455, 547, 190, 25);
  // Enter closes the window, whichever button was clicked last.
  repeatButton_->setAutoDefault(false);
  connect(repeatButton_, &QPushButton::clicked, this, [this] {
    repeatRequested_ = true;
    accept();
  });
}

bool ResultsWindow::TakeRepeatRequest() {
  return std::exchange(repeatRequested_, false);
}

}  // namespace talvira
