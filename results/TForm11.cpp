/*
 * Builds and drives the modal results dialog. The transient-response page is built once in the
 * constructor. Each run adds one chart page per parameter plus a comparison page through
 * BuildRunPages, and ReleaseRunPages removes them again. The run-time print and clipboard buttons
 * reuse the handlers of hidden template buttons. Those handlers find their chart from the selected
 * tab's index, so page index i must match charts_[i]. ShowResults fills in the final texts, sets
 * the views and window geometry, and blocks in exec until the window is closed.
 */
#include "TForm11.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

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

// The content is fixed at this size; the scroll area shows scroll bars whenever the window is
// smaller.
const QSize kContentSize(786, 572);
// Outer size when the window is not maximised.
const QSize kRestoredOuterSize(790, 514);

const QColor kGreen(0, 128, 0);

}  // namespace

TForm11::TForm11(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form11"));
  setWindowTitle(QString(54, QChar(0x20)) + QStringLiteral("РЕЗУЛЬТАТЫ  МОДЕЛИРОВАНИЯ  "));
  setFont(Fonts::DialogFont());
  setModal(true);
  setSizeGripEnabled(false);
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

  // The client area scrolls when it is smaller than the content.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ClientScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // If the widget were resizable, the fixed-size content would be squeezed instead of scrolled.
  scroll->setWidgetResizable(false);
  scroll->setWidget(BuildContent());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  // resize() sets the size without the window frame, so the frame's share is subtracted from the
  // outer size: 790 − ModalDialog::kFrameWidth wide.
  resize(kRestoredOuterSize.width() - ModalDialog::kFrameWidth,
         kRestoredOuterSize.height() - ModalDialog::kFrameHeight);
}

QWidget* TForm11::BuildContent() {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("Content"));
  content->setFixedSize(kContentSize);

  pageControl1_ = new QTabWidget(content);
  pageControl1_->setObjectName(QStringLiteral("PageControl1"));
  pageControl1_->setGeometry(12, 4, 774, 534);
  pageControl1_->setFont(Fonts::TimesCyr(15));
  BuildTransientPage();

  bitBtn1_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                             QStringLiteral("Закрыть"), content);
  bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
  bitBtn1_->setGeometry(271, 547, 168, 25);
  bitBtn1_->setDefault(true);
  // Close accepts the dialog, which ends the exec() started by ShowResults.
  connect(bitBtn1_, &QPushButton::clicked, this, &QDialog::accept);
  return content;
}

QPushButton* TForm11::AddButton(QWidget* parent, const QString& name, const QString& caption,
                                QRect rect) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(rect);
  return button;
}

void TForm11::BuildTransientPage() {
  tabSheet1_ = new QWidget;
  tabSheet1_->setObjectName(QStringLiteral("TabSheet1"));
  tabSheet1_->setFont(Fonts::DialogFont());
  pageControl1_->addTab(tabSheet1_, QStringLiteral("Графики переходных процессов"));

  chart1_ = new ResultChart(ResultChart::Kind::Transient, tabSheet1_);
  chart1_->setObjectName(QStringLiteral("Chart1"));
  chart1_->setAccessibleName(QStringLiteral("График переходных процессов"));
  chart1_->setGeometry(20, 0, 710, 460);
  // The order fixes Series1..Series3: object output, model output and error.
  series_[0] = chart1_->AddSeries(QStringLiteral("Объект"), Qt::red, 2);
  series_[1] = chart1_->AddSeries(QStringLiteral("Модель"), kGreen, 1);
  series_[2] = chart1_->AddSeries(QStringLiteral("Ошибка"), Qt::blue, 1);

  staticText1_ = new QLabel(QStringLiteral("StaticText1"), tabSheet1_);
  staticText1_->setObjectName(QStringLiteral("StaticText1"));
  staticText1_->move(9, 479);
  staticText1_->adjustSize();

  edit1_ = new QLineEdit(tabSheet1_);
  edit1_->setObjectName(QStringLiteral("Edit1"));
  edit1_->setGeometry(214, 475, 121, 21);
  edit1_->setAccessibleName(QStringLiteral("Значение ошибки"));
  staticText1_->setBuddy(edit1_);

  const QFont buttonFont = Fonts::TimesCyr(16);
  button1_ = AddButton(tabSheet1_, QStringLiteral("Button1"), QStringLiteral("Печать графиков"),
                       QRect(349, 475, 133, 25));
  button2_ = AddButton(tabSheet1_, QStringLiteral("Button2"), QStringLiteral("Clipboard - bmp"),
                       QRect(498, 473, 124, 25));
  button3_ = AddButton(tabSheet1_, QStringLiteral("Button3"), QStringLiteral("Clipboard - mtf"),
                       QRect(638, 473, 115, 25));
  for (QPushButton* button : {button1_, button2_, button3_}) {
    button->setFont(buttonFont);
  }
  connect(button1_, &QPushButton::clicked, this, &TForm11::Button1Click);
  connect(button2_, &QPushButton::clicked, this, &TForm11::Button2Click);
  connect(button3_, &QPushButton::clicked, this, &TForm11::Button3Click);

  // Hidden templates: they only carry the click handlers that the run-time
  // buttons take over.
  QPushButton* templates[] = {AddButton(tabSheet1_, QStringLiteral("Button4"),
                                        QStringLiteral("Button4"), QRect(79, 466, 75, 25)),
                              AddButton(chart1_, QStringLiteral("Button5"),
                                        QStringLiteral("Button5"), QRect(32, 421, 75, 25)),
                              AddButton(chart1_, QStringLiteral("Button6"),
                                        QStringLiteral("Button6"), QRect(37, 386, 75, 25)),
                              AddButton(chart1_, QStringLiteral("Button7"),
                                        QStringLiteral("Button7"), QRect(38, 350, 75, 25))};
  // Paired by index with templates. Button7's entry is null, so its template gets no click
  // connection.
  const ClickHandler handlers[] = {button4Handler_, button5Handler_, button6Handler_,
                                   button7Handler_};
  for (int i = 0; i < 4; ++i) {
    templates[i]->hide();
    TakeOverClick(templates[i], handlers[i]);
  }
}

void TForm11::TakeOverClick(QPushButton* button, ClickHandler handler) {
  // A null handler leaves the button with no click connection.
  if (handler != nullptr) {
    connect(button, &QPushButton::clicked, this, handler);
  }
}

void TForm11::ClearTransientChart() {
  // QCustomPlot always draws through its own layer buffers, rebuilt from the
  // points at every replot; there is no unbuffered mode to switch to.
  chart1_->ClearSeries();
}

// Builds the run pages for plant order n. For n = 2, P = 5: tabs 1..5 hold the parameter charts
// and tab 6 the comparison page, with tab 0 still the transient page.
void TForm11::BuildRunPages(int n) {
  // The page indices below rely on TabSheet1 being the only page.
  if (parameterCount_ > 0) {
    // Pages left over from a previous build are removed first, so the new ones again start at
    // index 1.
    ReleaseRunPages();
  }
  const int count = 2 * n + 1;
  parameterCount_ = count;
  for (int i = 1; i <= count; ++i) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ParameterPage%1").arg(i));
    pageControl1_->addTab(page, QStringLiteral("TETA[%1]").arg(i));
    // Each page is recorded so that ReleaseRunPages can delete it.
    pages_[i] = page;
    // Run-time charts have no name: that is also their print job's title.
    auto* chart = new ResultChart(ResultChart::Kind::Parameter, pageControl1_->widget(i));
    chart->setAccessibleName(QStringLiteral("TETA[%1]").arg(i));
    chart->setGeometry(27, 7, 710, 460);
    charts_[i] = chart;
  }
  auto* comparison = new QWidget;
  comparison->setObjectName(QStringLiteral("ComparisonPage"));
  pageControl1_->addTab(comparison, QStringLiteral("Сравнение параметров"));
  pages_[count + 1] = comparison;
  comparisonCopyButton_ = AddButton(comparison, QStringLiteral("ComparisonCopyButton"),
                                    QStringLiteral("Clipboard-mtf"), QRect(261, 407, 133, 25));

  for (int i = 1; i <= count; ++i) {
    objectSeries_[i] = charts_[i]->AddSeries(QStringLiteral("TETAобъекта"), Qt::red, 2);
    modelSeries_[i] = charts_[i]->AddSeries(QStringLiteral("TETAмодели"), kGreen, 2);
  }
  for (int i = 1; i <= count; ++i) {
    BuildParameterPage(i);
  }
  // The table gets one row per parameter and is parented to the comparison page at index P + 1.
  comparisonGrid_ = new ComparisonTable(count, pageControl1_->widget(count + 1));
  comparisonGrid_->setObjectName(QStringLiteral("ComparisonGrid"));
  TakeOverClick(comparisonCopyButton_, button7Handler_);
}

// Page i is tab i. Its buttons use the Button4..Button6 handlers, which act on charts_[i] through
// the selected tab's index.
void TForm11::BuildParameterPage(int i) {
  QWidget* page = pageControl1_->widget(i);
  printButtons_[i] = AddButton(page, QStringLiteral("PrintButton%1").arg(i),
                               QStringLiteral("Печать"), QRect(349, 474, 128, 25));
  TakeOverClick(printButtons_[i], button4Handler_);
  bitmapButtons_[i] = AddButton(page, QStringLiteral("BitmapButton%1").arg(i),
                                QStringLiteral("Clipboard - bmp"), QRect(498, 474, 128, 25));
  TakeOverClick(bitmapButtons_[i], button5Handler_);
  metafileButtons_[i] = AddButton(page, QStringLiteral("MetafileButton%1").arg(i),
                                  QStringLiteral("Clipboard - mtf"), QRect(638, 474, 128, 25));
  TakeOverClick(metafileButtons_[i], button6Handler_);
}

// Shows the squared final error, computed in long double. For y = 1.5 and ym = 1.0 the box shows
// 0.25.
void TForm11::ShowResults(int N, double y, double ym) {
  const long double error = static_cast<long double>(y) - ym;
  edit1_->setText(
      QString::fromStdString(NumberFormat::General(error * error, DecimalSeparator::Current())));
  edit1_->setCursorPosition(0);  // the number's beginning in view

  // The caption is shown only when run pages exist; its parent is the comparison page, so it is
  // deleted with that page.
  if (parameterCount_ > 0) {
    comparisonCaption_ = new QLabel(QStringLiteral("Значения параметров на %1 итерации:").arg(N),
                                    pageControl1_->widget(parameterCount_ + 1));
    comparisonCaption_->setObjectName(QStringLiteral("ComparisonCaption"));
    comparisonCaption_->move(180, 20);
    comparisonCaption_->adjustSize();
  }

  staticText1_->setText(QStringLiteral("Значение ошибки на %1 итерации:").arg(N));
  staticText1_->adjustSize();

  chart1_->ShowOpeningView();
  for (int i = 1; i <= parameterCount_; ++i) {
    charts_[i]->ShowOpeningView();
  }

  // Opens maximised; restored, it is centred at its normal size.
  setWindowState(windowState() & ~Qt::WindowMaximized);
  resize(kRestoredOuterSize.width() - ModalDialog::kFrameWidth,
         kRestoredOuterSize.height() - ModalDialog::kFrameHeight);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    // Centres the restored outer frame on the available area. With 1920×1040 available at the
    // origin, the top-left is (960, 520) − (395, 257) = (565, 263).
    move(screen->availableGeometry().center() -
         QPoint(kRestoredOuterSize.width() / 2, kRestoredOuterSize.height() / 2));
  }
  setWindowState(windowState() | Qt::WindowMaximized);
  bitBtn1_->setFocus();
  // Blocks until the window is closed; RunCommand's scope guard then releases the run pages.
  exec();
}

void TForm11::ReleaseRunPages() {
  // Deleting a page deletes its chart with the chart's series, its buttons,
  // and on the comparison page the grid and the caption.
  for (int i = 1; i <= parameterCount_ + 1; ++i) {
    // QTabWidget drops the tab of a deleted page, so afterwards only the transient page remains.
    delete pages_[i];
    pages_[i] = nullptr;
  }
  // Every slot up to kMaxParameters is reset, not just the first P, so no pointer to a deleted
  // widget is left anywhere.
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

// Index 0 (transient page) and P + 1 (comparison page) have no parameter chart, so they give
// nullptr and the handlers do nothing.
ResultChart* TForm11::SelectedParameterChart() const {
  const int k = pageControl1_->currentIndex();
  return k >= 1 && k <= parameterCount_ ? charts_[k] : nullptr;
}

void TForm11::Button1Click() {
  // Prints Chart1 with its object name "Chart1" as the job title.
  ErrorBox::Guard(this, [this] { printer_.Print(*chart1_, chart1_->objectName()); });
}

void TForm11::Button2Click() {
  ErrorBox::Guard(this, [this] { ChartClipboard::CopyBitmap(*chart1_); });
}

void TForm11::Button3Click() {
  ErrorBox::Guard(this, [this] { ChartClipboard::CopyVector(*chart1_); });
}

void TForm11::Button4Click() {
  ErrorBox::Guard(this, [this] {
    // Acts only when a parameter page is selected; on any other page the click does nothing.
    if (ResultChart* chart = SelectedParameterChart()) {
      printer_.Print(*chart, chart->objectName());
    }
  });
}

void TForm11::Button5Click() {
  ErrorBox::Guard(this, [this] {
    if (ResultChart* chart = SelectedParameterChart()) {
      ChartClipboard::CopyBitmap(*chart);
    }
  });
}

void TForm11::Button6Click() {
  ErrorBox::Guard(this, [this] {
    if (ResultChart* chart = SelectedParameterChart()) {
      ChartClipboard::CopyVector(*chart);
    }
  });
}

}  // namespace talvira
