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

#include "ChartClipboard.h"
#include "ChartPainter.h"
#include "ChartViewBar.h"
#include "ComparisonTable.h"
#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "FloatError.h"
#include "Fonts.h"
#include "ModalDialog.h"
#include "NumberFormat.h"
#include "ResultChart.h"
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

ResultsWindow::ResultsWindow(QWidget* parent) : QDialog(parent) {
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
      charts_[i]->SetValueFit(runEnd ? ResultChart::ValueFit::RunEnd
                                     : ResultChart::ValueFit::WholeRun);
    }
  });
  connect(viewBar_->ErrorScale(), &QComboBox::currentIndexChanged, this, [this](int index) {
    const ResultChart::SeriesScale scales[] = {ResultChart::SeriesScale::Shared,
                                               ResultChart::SeriesScale::Own,
                                               ResultChart::SeriesScale::OwnLogarithmic};
    transientChart_->SetSeriesScale(series_[2], scales[std::clamp(index, 0, 2)],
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

void ResultsWindow::LayOutChartPage(ResultChart* chart, int chartLeft, int chartTop,
                                    std::initializer_list<QPushButton*> buttons) {
  const int dw = content_->width() - kContentSize.width();
  const int dh = content_->height() - kContentSize.height();
  chart->setGeometry(chartLeft, chartTop, ChartPainter::kPictureSize.width() + dw,
                     ChartPainter::kPictureSize.height() + dh);
  const int lefts[] = {349, 498, 638};
  int i = 0;
  for (QPushButton* button : buttons) {
    button->move(lefts[i++], 474 + dh);
  }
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

  transientChart_->setGeometry(20, 0, ChartPainter::kPictureSize.width() + dw,
                               ChartPainter::kPictureSize.height() + dh);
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
  const int shift = fieldWidth - 121;
  errorLabel_->move(9, 479 + dh);
  errorField_->setGeometry(214, 475 + dh, fieldWidth, 21);
  printButton_->move(349 + shift, 475 + dh);
  bitmapButton_->move(498 + shift, 473 + dh);
  vectorButton_->move(638 + shift, 473 + dh);

  for (int i = 1; i <= parameterCount_; ++i) {
    LayOutChartPage(charts_[i], 27, 7, {printButtons_[i], bitmapButtons_[i], metafileButtons_[i]});
  }
  if (convergenceChart_ != nullptr) {
    LayOutChartPage(convergenceChart_, 27, 7,
                    {convergenceButtons_[0], convergenceButtons_[1], convergenceButtons_[2]});
  }
  closeButton_->move(271 + dw / 2, 547 + dh);
  seedLabel_->move(21, 551 + dh);
  repeatButton_->move(455 + dw / 2, 547 + dh);
  viewBar_->setGeometry(0, kDesignedContentSize.height() + dh, content.width(),
                        ChartViewBar::kHeight);
}

QPushButton* ResultsWindow::AddButton(QWidget* parent, const QString& name, const QString& caption,
                                      QRect rect) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(rect);
  // Enter closes the window, whichever button was clicked last.
  button->setAutoDefault(false);
  return button;
}

void ResultsWindow::BuildTransientPage() {
  transientPage_ = new QWidget;
  transientPage_->setObjectName(QStringLiteral("TabSheet1"));
  transientPage_->setFont(Fonts::DialogFont());
  pages_->addTab(transientPage_, tr("Графики переходных процессов"));

  transientChart_ = new ResultChart(ResultChart::Kind::Transient, transientPage_);
  transientChart_->setObjectName(QStringLiteral("Chart1"));
  transientChart_->setAccessibleName(tr("График переходных процессов"));
  transientChart_->setGeometry(20, 0, 710, 460);
  series_[0] = transientChart_->AddSeries(tr("Объект"), Qt::red, 2);
  series_[1] = transientChart_->AddSeries(tr("Модель"), kGreen, 1);
  series_[2] = transientChart_->AddSeries(tr("Ошибка"), Qt::blue, 1);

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

  const QFont buttonFont = Fonts::TimesCyr(16);
  printButton_ = AddButton(transientPage_, QStringLiteral("Button1"), tr("Печать графиков"),
                           QRect(349, 475, 133, 25));
  bitmapButton_ = AddButton(transientPage_, QStringLiteral("Button2"),
                            QStringLiteral("Clipboard - bmp"), QRect(498, 473, 124, 25));
  vectorButton_ = AddButton(transientPage_, QStringLiteral("Button3"),
                            QStringLiteral("Clipboard - mtf"), QRect(638, 473, 115, 25));
  for (QPushButton* button : {printButton_, bitmapButton_, vectorButton_}) {
    button->setFont(buttonFont);
  }
  transientChart_->SetValueAxisTitle(tr("Выход"));
  connect(printButton_, &QPushButton::clicked, this, &ResultsWindow::printChart);
  connect(bitmapButton_, &QPushButton::clicked, this, &ResultsWindow::copyChartBitmap);
  connect(vectorButton_, &QPushButton::clicked, this, &ResultsWindow::copyChartVector);

  // Hidden templates: they only carry the click handlers that the run-time
  // buttons take over.
  QPushButton* templates[] = {AddButton(transientPage_, QStringLiteral("Button4"),
                                        QStringLiteral("Button4"), QRect(79, 466, 75, 25)),
                              AddButton(transientChart_, QStringLiteral("Button5"),
                                        QStringLiteral("Button5"), QRect(32, 421, 75, 25)),
                              AddButton(transientChart_, QStringLiteral("Button6"),
                                        QStringLiteral("Button6"), QRect(37, 386, 75, 25)),
                              AddButton(transientChart_, QStringLiteral("Button7"),
                                        QStringLiteral("Button7"), QRect(38, 350, 75, 25))};
  const ClickHandler handlers[] = {parameterPrintHandler_, parameterBitmapHandler_,
                                   parameterVectorHandler_, comparisonCopyHandler_};
  for (int i = 0; i < 4; ++i) {
    templates[i]->hide();
    TakeOverClick(templates[i], handlers[i]);
  }
}

void ResultsWindow::TakeOverClick(QPushButton* button, ClickHandler handler) {
  if (handler != nullptr) {
    connect(button, &QPushButton::clicked, this, handler);
  }
}

void ResultsWindow::ClearTransientChart() {
  // QCustomPlot always draws through its own layer buffers, rebuilt from the
  // points at every replot; there is no unbuffered mode to switch to.
  transientChart_->ClearSeries();
}

void ResultsWindow::BuildRunPages(int n) {
  // The page indices below rely on TransientPage being the only page.
  if (parameterCount_ > 0) {
    ReleaseRunPages();
  }
  const int count = 2 * n + 1;
  parameterCount_ = count;
  for (int i = 1; i <= count; ++i) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ParameterPage%1").arg(i));
    pages_->addTab(page, QStringLiteral("TETA[%1]").arg(i));
    runPages_[i] = page;
    // Run-time charts have no name: that is also their print job's title.
    auto* chart = new ResultChart(ResultChart::Kind::Parameter, pages_->widget(i));
    chart->setAccessibleName(QStringLiteral("TETA[%1]").arg(i));
    chart->setGeometry(27, 7, 710, 460);
    chart->SetValueAxisTitle(QStringLiteral("TETA[%1]").arg(i));
    if (viewBar_->RunEndScale()->isChecked()) chart->SetValueFit(ResultChart::ValueFit::RunEnd);
    charts_[i] = chart;
  }
  auto* comparison = new QWidget;
  comparison->setObjectName(QStringLiteral("ComparisonPage"));
  pages_->addTab(comparison, tr("Сравнение параметров"));
  runPages_[count + 1] = comparison;
  comparisonCopyButton_ = AddButton(comparison, QStringLiteral("ComparisonCopyButton"),
                                    QStringLiteral("Clipboard-mtf"), QRect(261, 407, 133, 25));

  for (int i = 1; i <= count; ++i) {
    objectSeries_[i] = charts_[i]->AddSeries(tr("TETAобъекта"), Qt::red, 2);
    modelSeries_[i] = charts_[i]->AddSeries(tr("TETAмодели"), kGreen, 2);
  }
  for (int i = 1; i <= count; ++i) {
    BuildParameterPage(i);
  }
  comparisonGrid_ = new ComparisonTable(count, pages_->widget(count + 1));
  comparisonGrid_->setObjectName(QStringLiteral("ComparisonGrid"));
  TakeOverClick(comparisonCopyButton_, comparisonCopyHandler_);
  comparisonCopyButton_->setToolTip(tr("Копировать таблицу: текст с табуляциями и HTML"));
  BuildConvergencePage();
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabToolTip(i, pages_->tabText(i));
  pages_->setTabToolTip(count + 2, tr("Относительная ошибка оценки параметров "
                                      "‖θмодели − θобъекта‖ / ‖θобъекта‖"));
  LayOut(content_->size());
}

void ResultsWindow::BuildConvergencePage() {
  convergencePage_ = new QWidget;
  convergencePage_->setObjectName(QStringLiteral("ConvergencePage"));
  pages_->addTab(convergencePage_, tr("Сходимость"));
  convergenceChart_ = new ResultChart(ResultChart::Kind::Parameter, convergencePage_);
  convergenceChart_->setObjectName(QStringLiteral("ConvergenceChart"));
  convergenceChart_->setAccessibleName(tr("Относительная ошибка параметров"));
  convergenceChart_->setGeometry(27, 7, 710, 460);
  relativeErrorSeries_ =
      convergenceChart_->AddSeries(tr("‖θмодели − θобъекта‖ / ‖θобъекта‖"), Qt::blue, 2);
  convergenceChart_->SetValueAxisTitle(tr("отн. ошибка"));
  convergenceChart_->SetValueAxisLogarithmic(true);
  const QString names[] = {QStringLiteral("ConvergencePrintButton"),
                           QStringLiteral("ConvergenceBitmapButton"),
                           QStringLiteral("ConvergenceMetafileButton")};
  const QString captions[] = {tr("Печать"), QStringLiteral("Clipboard - bmp"),
                              QStringLiteral("Clipboard - mtf")};
  const int lefts[] = {349, 498, 638};
  for (int b = 0; b < 3; ++b) {
    convergenceButtons_[b] =
        AddButton(convergencePage_, names[b], captions[b], QRect(lefts[b], 474, 128, 25));
  }
  ResultChart* chart = convergenceChart_;
  connect(convergenceButtons_[0], &QPushButton::clicked, this,
          [this, chart] { ErrorBox::Guard(this, [&] { printer_.Print(*chart, QString()); }); });
  connect(convergenceButtons_[1], &QPushButton::clicked, this,
          [this, chart] { ErrorBox::Guard(this, [&] { ChartClipboard::CopyBitmap(*chart); }); });
  connect(convergenceButtons_[2], &QPushButton::clicked, this,
          [this, chart] { ErrorBox::Guard(this, [&] { ChartClipboard::CopyVector(*chart); }); });
}

void ResultsWindow::BuildParameterPage(int i) {
  QWidget* page = pages_->widget(i);
  printButtons_[i] = AddButton(page, QStringLiteral("PrintButton%1").arg(i), tr("Печать"),
                               QRect(349, 474, 128, 25));
  TakeOverClick(printButtons_[i], parameterPrintHandler_);
  bitmapButtons_[i] = AddButton(page, QStringLiteral("BitmapButton%1").arg(i),
                                QStringLiteral("Clipboard - bmp"), QRect(498, 474, 128, 25));
  TakeOverClick(bitmapButtons_[i], parameterBitmapHandler_);
  metafileButtons_[i] = AddButton(page, QStringLiteral("MetafileButton%1").arg(i),
                                  QStringLiteral("Clipboard - mtf"), QRect(638, 474, 128, 25));
  TakeOverClick(metafileButtons_[i], parameterVectorHandler_);
}

void ResultsWindow::ShowResults(int N, double y, double ym) {
  const long double error = static_cast<long double>(y) - ym;
  errorField_->setText(
      QString::fromStdString(NumberFormat::General(error * error, DecimalSeparator::Current())));
  errorField_->setCursorPosition(0);  // the number's beginning in view

  if (parameterCount_ > 0) {
    comparisonCaption_ = new QLabel(tr("Значения параметров на %1 итерации:").arg(N),
                                    pages_->widget(parameterCount_ + 1));
    comparisonCaption_->setObjectName(QStringLiteral("ComparisonCaption"));
    comparisonCaption_->move(180, 20);
    comparisonCaption_->adjustSize();
  }

  errorLabel_->setText(tr("Значение ошибки на %1 итерации:").arg(N));
  errorLabel_->adjustSize();

  transientChart_->ShowOpeningView();
  for (int i = 1; i <= parameterCount_; ++i) {
    charts_[i]->ShowOpeningView();
  }
  if (convergenceChart_ != nullptr) convergenceChart_->ShowOpeningView();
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
  QWidget* convergence = convergencePage_;
  convergencePage_ = nullptr;
  convergenceChart_ = nullptr;
  relativeErrorSeries_ = nullptr;
  for (QPushButton*& button : convergenceButtons_) button = nullptr;
  viewBar_->SetChart(nullptr);
  // Deleting a page deletes its chart with the chart's series, its buttons,
  // and on the comparison page the grid and the caption.
  for (int i = 1; i <= count + 1; ++i) {
    delete runPages_[i];
    runPages_[i] = nullptr;
  }
  delete convergence;
  for (int i = 1; i <= kMaxParameters; ++i) {
    charts_[i] = nullptr;
    objectSeries_[i] = nullptr;
    modelSeries_[i] = nullptr;
    printButtons_[i] = nullptr;
    bitmapButtons_[i] = nullptr;
    metafileButtons_[i] = nullptr;
  }
  comparisonGrid_ = nullptr;
  comparisonCaption_ = nullptr;
  comparisonCopyButton_ = nullptr;
  runToSave_.reset();
  viewBar_->SaveCsvButton()->setEnabled(false);
  pageChanged(pages_->currentIndex());
}

void ResultsWindow::SetRunToSave(const ExperimentState& initial, std::uint32_t seed) {
  runToSave_ = std::make_unique<RunCsvFile>(initial, seed);
  viewBar_->SaveCsvButton()->setEnabled(true);
}

void ResultsWindow::SaveCsv(const QString& path) {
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
    SaveCsv(path);
  });
}

void ResultsWindow::copyComparisonTable() {
  if (comparisonGrid_ != nullptr) comparisonGrid_->CopyToClipboard();
}

void ResultsWindow::pageChanged(int index) {
  ResultChart* chart = nullptr;
  if (index == 0) {
    chart = transientChart_;
  } else if (index >= 1 && index <= parameterCount_) {
    chart = charts_[index];
  } else if (convergencePage_ != nullptr && index == pages_->indexOf(convergencePage_)) {
    chart = convergenceChart_;
  }
  viewBar_->SetChart(chart);
  viewBar_->ShowPageControls(index == 0, index >= 1 && index <= parameterCount_);
}

ResultChart* ResultsWindow::SelectedParameterChart() const {
  const int k = pages_->currentIndex();
  return k >= 1 && k <= parameterCount_ ? charts_[k] : nullptr;
}

void ResultsWindow::printChart() {
  ErrorBox::Guard(this,
                  [this] { printer_.Print(*transientChart_, transientChart_->objectName()); });
}

void ResultsWindow::copyChartBitmap() {
  ErrorBox::Guard(this, [this] { ChartClipboard::CopyBitmap(*transientChart_); });
}

void ResultsWindow::copyChartVector() {
  ErrorBox::Guard(this, [this] { ChartClipboard::CopyVector(*transientChart_); });
}

void ResultsWindow::printParameterChart() {
  ErrorBox::Guard(this, [this] {
    if (ResultChart* chart = SelectedParameterChart()) {
      printer_.Print(*chart, chart->objectName());
    }
  });
}

void ResultsWindow::copyParameterChartBitmap() {
  ErrorBox::Guard(this, [this] {
    if (ResultChart* chart = SelectedParameterChart()) {
      ChartClipboard::CopyBitmap(*chart);
    }
  });
}

void ResultsWindow::copyParameterChartVector() {
  ErrorBox::Guard(this, [this] {
    if (ResultChart* chart = SelectedParameterChart()) {
      ChartClipboard::CopyVector(*chart);
    }
  });
}

// Below the iteration count, left of "Закрыть", and the repeat button right of it.
void ResultsWindow::BuildSeedControls(QWidget* content) {
  seedLabel_ = new QLabel(content);
  seedLabel_->setObjectName(QStringLiteral("SeedLabel"));
  seedLabel_->move(21, 551);
  repeatButton_ = AddButton(content, QStringLiteral("RepeatButton"),
                            tr("Повторить с тем же зерном"), QRect(455, 547, 190, 25));
  connect(repeatButton_, &QPushButton::clicked, this, [this] {
    repeatRequested_ = true;
    accept();
  });
}

void ResultsWindow::ShowSeed(std::uint32_t seed) {
  seedLabel_->setText(tr("Зерно генератора: %1").arg(seed));
  seedLabel_->adjustSize();
}

bool ResultsWindow::TakeRepeatRequest() {
  return std::exchange(repeatRequested_, false);
}

}  // namespace talvira
