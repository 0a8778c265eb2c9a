/*
 * Builds the About window at a fixed 577 by 375 size and a fixed screen position. It holds a
 * raised panel with a read-only text pane filled from MemoLines, a caption label over that pane, a
 * credit label below the panel and an OK button. Every widget gets an absolute geometry and no
 * layout, so nothing moves when the window or the fonts change.
 */
#include "TForm5.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Fonts.h"

namespace talvira {

TForm5::TForm5(QWidget* parent)
    : ModalDialog(QString(53, QChar(' ')) + QStringLiteral("О ПРОГРАММЕ"), 577, 375, parent) {
  setObjectName(QStringLiteral("Form5"));
  SetScreenPosition(QPoint(144, 110));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 5, 552, 286);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);

  Memo1 = new QPlainTextEdit(Panel1);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(5, 6, 540, 274);
  Memo1->setFont(Fonts::TimesCyr(16, true, true));
  Memo1->setReadOnly(true);
  // With wrapping and both scroll bars off, a line wider than the pane's 540 pixels, or lines
  // below its 274-pixel height, are cut off rather than wrapped or reachable by scrolling.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // In the colour of the panel.
  Memo1->setBackgroundVisible(false);
  QPalette memoPalette = Memo1->palette();
  // The dialog's Window colour goes into the pane's Base role, the colour a text edit fills its
  // viewport with, so the pane does not stand out from the panel.
  memoPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
  Memo1->setPalette(memoPalette);
  // One string with one line per list entry; the empty entry gives a blank line.
  Memo1->setPlainText(MemoLines().join(QChar('\n')));

  // It has the same parent as the pane and lies inside the pane's rectangle, so raise() keeps it
  // stacked above the pane and drawn over the text.
  StaticText2 = new QLabel(QStringLiteral("Windows'95-приложение"), Panel1);
  StaticText2->setObjectName(QStringLiteral("StaticText2"));
  StaticText2->setGeometry(370, 29, 132, 19);
  StaticText2->setFont(Fonts::TimesCyr(12, false, true));
  StaticText2->raise();

  Label2 = new QLabel(QStringLiteral("Команда Тальвиры, 2026"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(38, 317, 140, 15);
  Label2->setFont(Fonts::TimesCyr(13, true, true));

  BitBtn1 = AddOkButton(353, 297, 146, 37);
}

// The pane's fixed text, built anew on each call; its first line is indented by twelve spaces.
QStringList TForm5::MemoLines() {
  return {
      QString(12, QChar(' ')) + QStringLiteral("\"Тальвира\""),
      QString(),
      QStringLiteral("Программа предназначена для моделирования поведения системы"),
      QStringLiteral(" адаптивной идентификации."),
      QStringLiteral("Графики программы строятся в реальном времени библиотекой"),
      QStringLiteral("QCustomPlot, которая рисует их средствами инструментария"),
      QStringLiteral("Qt 6, на котором построены также окна, меню и диалоги"),
      QStringLiteral("программы."),
      QStringLiteral("Программа позволяет задать:объект управления (3 порядок и ниже),"),
      QStringLiteral("выбрать один из восьми возможных алгоритмов настройки параметров,"),
      QStringLiteral("определить начальные значения для параметров(!включая фиксацию"),
      QStringLiteral("любого числа параметров),ввести задающее и возмущающее воздействие,"),
      QStringLiteral("запустив цикл настройки получить в наглядной форме результаты "),
      QStringLiteral("эксперимента."),
  };
}

}  // namespace talvira
