/*
 * Builds the About dialog at fixed pixel positions: a raised frame holding a read-only text box, a
 * label laid over that box's upper right, an author label below the frame, and an OK button. The
 * text box has no wrapping and no scroll bars, and it takes its text from DescriptionLines joined
 * with newlines. That way the window and any other caller of DescriptionLines see the same lines.
 * ModalDialog handles the title, size and placement.
 */
#include "AboutWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Fonts.h"

namespace talvira {

AboutWindow::AboutWindow(QWidget* parent)
    : ModalDialog(QString(53, QChar(' ')) + tr("О ПРОГРАММЕ"), 577, 375, parent) {
  setObjectName(QStringLiteral("Form5"));
  SetScreenPosition(QPoint(144, 110));

  panel_ = new QFrame(this);
  panel_->setObjectName(QStringLiteral("Panel1"));
  panel_->setGeometry(8, 5, 552, 286);
  panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_->setLineWidth(1);

  descriptionText_ = new QPlainTextEdit(panel_);
  descriptionText_->setObjectName(QStringLiteral("Memo1"));
  descriptionText_->setGeometry(5, 6, 540, 274);
  descriptionText_->setFont(Fonts::TimesCyr(16, true, true));
  descriptionText_->setReadOnly(true);
  // With no wrapping and both scroll bars off, a line wider than the 540-pixel box is cut off, and
  // lines below the box cannot be reached.
  descriptionText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  descriptionText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  descriptionText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // In the colour of the panel.
  descriptionText_->setBackgroundVisible(false);
  // Base is the colour a QPlainTextEdit paints behind its text. Copying the dialog's Window colour
  // into it is what makes the box match the panel.
  QPalette memoPalette = descriptionText_->palette();
  memoPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
  descriptionText_->setPalette(memoPalette);
  descriptionText_->setPlainText(DescriptionLines().join(QChar('\n')));

  platformLabel_ = new QLabel(tr("Windows'95-приложение"), panel_);
  platformLabel_->setObjectName(QStringLiteral("StaticText2"));
  platformLabel_->setGeometry(370, 29, 132, 19);
  platformLabel_->setFont(Fonts::TimesCyr(12, false, true));
  // The label and the text box are siblings in the same panel, and the box was created first and
  // covers the label's position. raise() puts the label on top so it is not hidden.
  platformLabel_->raise();

  authorLabel_ = new QLabel(tr("Команда Тальвиры, 2026"), this);
  authorLabel_->setObjectName(QStringLiteral("Label2"));
  authorLabel_->setGeometry(38, 317, 140, 15);
  authorLabel_->setFont(Fonts::TimesCyr(13, true, true));

  AddOkButton(353, 297, 146, 37);
}

QStringList AboutWindow::DescriptionLines() {
  // One text, so that a translation can break its lines where it needs to.
  const QString body =
      tr("Программа предназначена для моделирования поведения системы\n"
         " адаптивной идентификации.\n"
         "Графики программы строятся в реальном времени библиотекой\n"
         "QCustomPlot, которая рисует их средствами инструментария\n"
         "Qt 6, на котором построены также окна, меню и диалоги\n"
         "программы.\n"
         "Программа позволяет задать:объект управления (3 порядок и ниже),\n"
         "выбрать один из восьми возможных алгоритмов настройки параметров,\n"
         "определить начальные значения для параметров(!включая фиксацию\n"
         "любого числа параметров),ввести задающее и возмущающее воздействие,\n"
         "запустив цикл настройки получить в наглядной форме результаты \n"
         "эксперимента.");
  // The result is a title line with 12 leading spaces, an empty line, and then the body split at
  // each newline. For the Russian body, which has 11 newlines, that gives 12 body lines and 14
  // lines in all.
  return QStringList{QString(12, QChar(' ')) + tr("\"Тальвира\""), QString()} +
         body.split(QLatin1Char('\n'));
}

}  // namespace talvira
