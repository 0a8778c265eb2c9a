// The designed captions, texts, positions and tab orders of the small windows,
// as one table checked against the windows the program builds.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ProgramTest.h"

namespace talvira {
namespace {

// The text a user reads on the widget; empty for widgets without one.
QString TextOf(const QWidget* widget) {
  // Casts are tried label first, then any QAbstractButton, then QLineEdit. A widget of none of
  // these types falls back to its windowTitle, so a row with text "" checks that title for widgets
  // of other types.
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  return widget->windowTitle();
}

// The next widget that Tab reaches.
QWidget* NextTabStop(QWidget* widget) {
  QWidget* next = widget->nextInFocusChain();
  // Only widgets whose focus policy includes the Tab bit count as stops, and the others in the
  // chain are skipped. When no other widget takes Tab, the walk comes back round to the start and
  // returns the widget itself, so the loop always ends.
  while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) {
    next = next->nextInFocusChain();
  }
  return next;
}

class DesignedLayoutTest : public ProgramTest {};

TEST_F(DesignedLayoutTest, CaptionsTextsAndGeometry) {
  struct Row {
    const char* window;
    const char* widget;  // "" for the window: its caption and outer size
    QString text;
    QRect rect;  // width and height -1: only the position is designed
  };
  // Designed captions start with runs of spaces and are compared exactly, so each run is built
  // with repeated(n) to keep its count readable: Form2's caption is 15 spaces, then its text.
  const QString spaces = QStringLiteral(" ");
  // A text of "" demands an empty text, while a null QString (Label2 of Form5) leaves the text
  // unchecked. Form9 has no caption row, so only its two buttons are checked.
  const Row rows[] = {
      {"Form2", "", spaces.repeated(15) + "Введите порядок ОУ", {0, 0, 325, 153}},
      {"Form2", "Edit1", "", {56, 40, 121, 21}},
      {"Form2", "BitBtn1", "OK", {208, 24, 75, 25}},
      {"Form2", "BitBtn2", "Cancel", {208, 64, 75, 25}},
      {"Form4", "", spaces.repeated(11) + "Введите уровень помехи", {0, 0, 324, 142}},
      {"Form4", "Edit1", "", {56, 32, 121, 21}},
      {"Form4", "BitBtn1", "OK", {216, 16, 75, 25}},
      {"Form4", "BitBtn2", "Cancel", {216, 56, 75, 25}},
      {"Form5", "", spaces.repeated(53) + "О ПРОГРАММЕ", {0, 0, 577, 375}},
      {"Form5", "Panel1", "", {8, 5, 552, 286}},
      {"Form5", "Memo1", "", {5, 6, 540, 274}},
      {"Form5", "StaticText2", "Windows'95-приложение", {370, 29, 132, 19}},
      {"Form5", "Label2", QString(), {38, 317, 140, 15}},
      {"Form5", "BitBtn1", "OK", {353, 297, 146, 37}},
      {"Form7", "", spaces.repeated(29) + "Результат", {0, 0, 344, 208}},
      {"Form7", "BitBtn1", "OK", {224, 48, 75, 25}},
      {"Form8",
       "",
       "Формирование разностного уравнения для настраиваемой модели",
       {0, 0, 493, 121}},
      {"Form8", "StaticText1", "Введите порядок левой части: ", {48, 16, -1, -1}},
      {"Form8", "StaticText2", "Введите порядок правой части:", {48, 40, -1, -1}},
      {"Form8", "Edit1", "", {216, 8, 121, 21}},
      {"Form8", "Edit2", "", {216, 32, 121, 21}},
      {"Form8", "BitBtn1", "OK", {376, 8, 75, 25}},
      {"Form8", "BitBtn2", "Cancel", {376, 40, 75, 25}},
      {"Form8", "StaticText3", "Порядок левой и правой части не больше 5:", {24, 64, -1, -1}},
      {"Form13", "", spaces.repeated(4) + "Введите число отсчетов ИПФ ", {0, 0, 289, 114}},
      {"Form13", "Edit1", "", {32, 24, 121, 21}},
      {"Form13", "BitBtn1", "OK", {184, 16, 75, 25}},
      {"Form13", "BitBtn2", "Cancel", {184, 48, 75, 25}},
      {"Form9", "BitBtn1", "OK", {368, 40, 75, 57}},
      {"Form9", "BitBtn2", "Cancel", {368, 120, 75, 57}},
  };
  Program& p = *program;
  // Maps each designed form name to the dialog the program built for it: Form7's rows check
  // PlantCoefficients and Form9's rows check InitialValues.
  const QHash<QString, ModalDialog*> windows = {
      {"Form2", &p.PlantOrder()},    {"Form4", &p.NoiseLevel()},
      {"Form5", &p.About()},         {"Form7", &p.PlantCoefficients()},
      {"Form8", &p.ModelOrders()},   {"Form13", &p.ImpulseSamples()},
      {"Form9", &p.InitialValues()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.window) + " " + row.widget);
    // value() returns nullptr for an unknown key, so a misspelled window name stops the row at the
    // ASSERT instead of dereferencing null.
    ModalDialog* window = windows.value(QString::fromLatin1(row.window));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QString::fromLatin1(row.window));
    if (*row.widget == '\0') {
      EXPECT_EQ(window->windowTitle(), row.text);
      // The outer size is the designed size, and the client size from size() is that minus the
      // frame constants: Form2's 325 x 153 less kFrameWidth and kFrameHeight.
      EXPECT_EQ(window->OuterSize(), row.rect.size());
      EXPECT_EQ(window->size(),
                row.rect.size() - QSize(ModalDialog::kFrameWidth, ModalDialog::kFrameHeight));
      continue;
    }
    // findChild searches all descendants, and geometry() is relative to the widget's parent, so a
    // nested widget's rect is read in its parent's coordinates.
    const QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(row.widget));
    ASSERT_NE(widget, nullptr);
    if (!row.text.isNull()) {
      EXPECT_EQ(TextOf(widget), row.text);
    }
    // A negative width marks a row whose size is not pinned, as with Form8's static texts, so only
    // the top-left corner is compared.
    if (row.rect.width() < 0) {
      EXPECT_EQ(widget->pos(), row.rect.topLeft());
    } else {
      EXPECT_EQ(widget->geometry(), row.rect);
    }
  }
  // The main window's restored bounds, frame and caption included: 782 x 560.
  EXPECT_EQ(p.Main().objectName(), QStringLiteral("Form1"));
  // The main window is checked against the same frame constants as the dialogs.
  EXPECT_EQ(p.Main().size(),
            QSize(782 - ModalDialog::kFrameWidth, 560 - ModalDialog::kFrameHeight));
}

TEST_F(DesignedLayoutTest, TabOrders) {
  struct Order {
    ModalDialog* window;
    std::vector<const char*> stops;  // round the dialog, back to the first
  };
  Program& p = *program;
  // PlantOrder reaches Cancel (BitBtn2) before OK, unlike NoiseLevel and ImpulseSamples.
  // InitialValues lists only its two buttons as stops.
  const Order orders[] = {
      {&p.PlantOrder(), {"Edit1", "BitBtn2", "BitBtn1"}},
      {&p.NoiseLevel(), {"Edit1", "BitBtn1", "BitBtn2"}},
      {&p.ModelOrders(), {"Edit1", "Edit2", "BitBtn1", "BitBtn2"}},
      {&p.ImpulseSamples(), {"Edit1", "BitBtn1", "BitBtn2"}},
      {&p.InitialValues(), {"BitBtn1", "BitBtn2"}},
  };
  for (const Order& order : orders) {
    SCOPED_TRACE(order.window->objectName().toStdString());
    for (size_t i = 0; i < order.stops.size(); ++i) {
      auto* from = order.window->findChild<QWidget*>(QString::fromLatin1(order.stops[i]));
      // The index wraps, so the last stop expects the first: with three stops, i = 2 gives (2 + 1)
      // % 3 = 0, which is Edit1.
      const char* expected = order.stops[(i + 1) % order.stops.size()];
      ASSERT_NE(from, nullptr) << order.stops[i];
      EXPECT_EQ(NextTabStop(from)->objectName(), QString::fromLatin1(expected))
          << "after " << order.stops[i];
    }
  }
}

}  // namespace
}  // namespace talvira
