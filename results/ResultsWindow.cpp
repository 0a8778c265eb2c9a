#include "ResultsWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "ChartClipboard.h"
#include "ComparisonTable.h"
#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "ModalDialog.h"
#include "NumberFormat.h"
#include "ResultChart.h"

namespace talvira {

namespace {

const QSize kContentSize(786, 572);
// Outer size when the window is not maximised.
const QSize kRestoredOuterSize(790, 514);

const QColor kGreen(0, 128, 0);

}  // namespace

ResultsWindow::ResultsWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form11"));
  setWindowTitle(QString(54, QChar(0x20)) + QStringLiteral("РЕЗУЛЬТАТЫ  МОДЕЛИРОВАНИЯ  "));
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
  scroll->setWidget(BuildContent());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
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
  content->setFixedSize(kContentSize);

  pages_ = new QTabWidget(content);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  pages_->setGeometry(12, 4, 774, 534);
  pages_->setFont(Fonts::TimesCyr(15));
  BuildTransientPage();

  closeButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                 QStringLiteral("Закрыть"), content);
  closeButton_->setObjectName(QStringLiteral("BitBtn1"));
  closeButton_->setGeometry(271, 547, 168, 25);
  closeButton_->setDefault(true);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  BuildSeedControls(content);
  return content;
}

QPushButton* ResultsWindow::AddButton(QWidget* parent, const QString& name, const QString& caption,
                                      QRect rect) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(rect);
  return button;
}

void ResultsWindow::BuildTransientPage() {
  transientPage_ = new QWidget;
  transientPage_->setObjectName(QStringLiteral("TabSheet1"));
  transientPage_->setFont(Fonts::DialogFont());
  pages_->addTab(transientPage_, QStringLiteral("Графики переходных процессов"));

  transientChart_ = new ResultChart(ResultChart::Kind::Transient, transientPage_);
  transientChart_->setObjectName(QStringLiteral("Chart1"));
  transientChart_->setAccessibleName(QStringLiteral("График переходных процессов"));
  transientChart_->setGeometry(20, 0, 710, 460);
  series_[0] = transientChart_->AddSeries(QStringLiteral("Объект"), Qt::red, 2);
  series_[1] = transientChart_->AddSeries(QStringLiteral("Модель"), kGreen, 1);
  series_[2] = transientChart_->AddSeries(QStringLiteral("Ошибка"), Qt::blue, 1);

  errorLabel_ = new QLabel(QStringLiteral("StaticText1"), transientPage_);
  errorLabel_->setObjectName(QStringLiteral("StaticText1"));
  errorLabel_->move(9, 479);
  errorLabel_->adjustSize();

  errorField_ = new QLineEdit(transientPage_);
  errorField_->setObjectName(QStringLiteral("Edit1"));
  errorField_->setGeometry(214, 475, 121, 21);
  errorField_->setAccessibleName(QStringLiteral("Значение ошибки"));
  errorLabel_->setBuddy(errorField_);

  const QFont buttonFont = Fonts::TimesCyr(16);
  printButton_ = AddButton(transientPage_, QStringLiteral("Button1"),
                           QStringLiteral("Печать графиков"), QRect(349, 475, 133, 25));
  bitmapButton_ = AddButton(transientPage_, QStringLiteral("Button2"),
                            QStringLiteral("Clipboard - bmp"), QRect(498, 473, 124, 25));
  vectorButton_ = AddButton(transientPage_, QStringLiteral("Button3"),
                            QStringLiteral("Clipboard - mtf"), QRect(638, 473, 115, 25));
  for (QPushButton* button : {printButton_, bitmapButton_, vectorButton_}) {
    button->setFont(buttonFont);
  }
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
    charts_[i] = chart;
  }
  auto* comparison = new QWidget;
  comparison->setObjectName(QStringLiteral("ComparisonPage"));
  pages_->addTab(comparison, QStringLiteral("Сравнение параметров"));
  runPages_[count + 1] = comparison;
  comparisonCopyButton_ = AddButton(comparison, QStringLiteral("ComparisonCopyButton"),
                                    QStringLiteral("Clipboard-mtf"), QRect(261, 407, 133, 25));

  for (int i = 1; i <= count; ++i) {
    objectSeries_[i] = charts_[i]->AddSeries(QStringLiteral("TETAобъекта"), Qt::red, 2);
    modelSeries_[i] = charts_[i]->AddSeries(QStringLiteral("TETAмодели"), kGreen, 2);
  }
  for (int i = 1; i <= count; ++i) {
    BuildParameterPage(i);
  }
  comparisonGrid_ = new ComparisonTable(count, pages_->widget(count + 1));
  comparisonGrid_->setObjectName(QStringLiteral("ComparisonGrid"));
  TakeOverClick(comparisonCopyButton_, comparisonCopyHandler_);
}

void ResultsWindow::BuildParameterPage(int i) {
  QWidget* page = pages_->widget(i);
  printButtons_[i] = AddButton(page, QStringLiteral("PrintButton%1").arg(i),
                               QStringLiteral("Печать"), QRect(349, 474, 128, 25));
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
    comparisonCaption_ = new QLabel(QStringLiteral("Значения параметров на %1 итерации:").arg(N),
                                    pages_->widget(parameterCount_ + 1));
    comparisonCaption_->setObjectName(QStringLiteral("ComparisonCaption"));
    comparisonCaption_->move(180, 20);
    comparisonCaption_->adjustSize();
  }

  errorLabel_->setText(QStringLiteral("Значение ошибки на %1 итерации:").arg(N));
  errorLabel_->adjustSize();

  transientChart_->ShowOpeningView();
  for (int i = 1; i <= parameterCount_; ++i) {
    charts_[i]->ShowOpeningView();
  }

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
  // Deleting a page deletes its chart with the chart's series, its buttons,
  // and on the comparison page the grid and the caption.
  for (int i = 1; i <= parameterCount_ + 1; ++i) {
    delete runPages_[i];
    runPages_[i] = nullptr;
  }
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
  parameterCount_ = 0;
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
                            QStringLiteral("Повторить с тем же зерном"), QRect(455, 547, 190, 25));
  connect(repeatButton_, &QPushButton::clicked, this, [this] {
    repeatRequested_ = true;
    accept();
  });
}

void ResultsWindow::ShowSeed(std::uint32_t seed) {
  seedLabel_->setText(QStringLiteral("Зерно генератора: %1").arg(seed));
  seedLabel_->adjustSize();
}

bool ResultsWindow::TakeRepeatRequest() {
  return std::exchange(repeatRequested_, false);
}

}  // namespace talvira
