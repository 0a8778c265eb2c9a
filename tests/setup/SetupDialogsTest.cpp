// The setup dialogs on their own: run-time rows and their geometry, the
// buttons' keys, focus on activation, scrolling of long row lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "ImpulseSamplesDialog.h"
#include "InitialValuesDialog.h"
#include "ModalDriver.h"
#include "ModelOrdersDialog.h"
#include "ModelSetup.h"
#include "PictureFile.h"
#include "PlantCoefficientsDialog.h"
#include "PlantOrderDialog.h"
#include "PlantParametersDialog.h"
#include "PlantSetup.h"

namespace talvira {
namespace {

// A modal dialog is shown before the window system activates it, and a dialog
// shown again right after closing may still count as active from before: wait
// for the focus to arrive instead of looking at once.
QWidget* FocusOnceAt(QWidget* expected) {
  (void)QTest::qWaitFor([expected] { return QApplication::focusWidget() == expected; }, 2000);
  // Returns whatever holds the focus when the wait ends, so after the two-second timeout the
  // caller's comparison shows the widget that really has it rather than a bare false.
  return QApplication::focusWidget();
}

// The next widget that Tab reaches.
QWidget* NextTabStop(QWidget* widget) {
  // The focus chain is circular: the loop stops on coming back to the start, so a widget with no
  // other Tab stop gets itself back. Widgets whose policy lacks Qt::TabFocus, such as plain
  // labels, are skipped.
  QWidget* next = widget->nextInFocusChain();
  while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) {
    next = next->nextInFocusChain();
  }
  return next;
}

class SetupDialogsTest : public ::testing::Test {
 protected:
  // Pictures are read from the test data directory; TearDown sets an empty directory again so the
  // next fixture starts without it.
  void SetUp() override { PictureFile::SetDataDirectory(QStringLiteral(TALVIRA_PICTURES_DIR)); }
  void TearDown() override { PictureFile::SetDataDirectory(QString()); }
};

TEST_F(SetupDialogsTest, PlantDialogFollowsTheOrder) {
  // One case per plant order: the dialog's outer height and the tops of OK, Cancel and the picture
  // all move down as rows are added.
  struct Case {
    int order;
    int height;
    int okTop;
    int cancelTop;
    int pictureTop;
    int pictureWidth;
  };
  // Each step up in order adds two rows 25 pixels apart, so the height and the picture's top both
  // grow by 50: 245, 295, 345 and 145, 195, 245.
  const Case cases[] = {
      {1, 245, 42, 112, 145, 200},
      {2, 295, 68, 138, 195, 281},
      {3, 345, 92, 162, 245, 281},
  };
  // One dialog serves all three orders, so each pass also proves that rows and picture can be
  // rebuilt after the Destroy calls at the end of the previous pass.
  PlantParametersDialog form;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    ExperimentSetup setup;
    ASSERT_TRUE(PlantSetup::AcceptOrder(setup, std::to_string(c.order)));
    form.BuildRows(setup, '.');
    form.BuildPicture(setup);

    // OuterSize includes the window frame; the widget's own height is that less
    // ModalDialog::kFrameHeight, e.g. 245 minus the frame for order 1.
    EXPECT_EQ(form.OuterSize(), QSize(362, c.height));
    EXPECT_EQ(form.height(), c.height - ModalDialog::kFrameHeight);
    EXPECT_EQ(form.OkButton()->geometry(), QRect(240, c.okTop, 75, 49));
    EXPECT_EQ(form.CancelButton()->geometry(), QRect(240, c.cancelTop, 73, 49));
    ASSERT_NE(form.OrderPicture(), nullptr);
    EXPECT_EQ(form.OrderPicture()->geometry(), QRect(24, c.pictureTop, c.pictureWidth, 49));
    EXPECT_EQ(form.OrderPicture()->pixmap().size(), QSize(c.pictureWidth, 49));

    const auto& edits = form.RowEdits();
    // Order n gives 2n + 2 rows: 4, 6 and 8 for the three cases.
    ASSERT_EQ(static_cast<int>(edits.size()), 2 * c.order + 2);
    for (int row = 1; row <= 2 * c.order + 2; ++row) {
      QLineEdit* edit = edits[row - 1];
      // Rows are 25 pixels apart from a top of 35: row 1 at y 35, row 4 at y 110.
      EXPECT_EQ(edit->geometry(), QRect(50, 25 * row + 10, 121, 21)) << "row " << row;
      EXPECT_EQ(edit->text(), QStringLiteral("0"));
      auto* label = form.findChild<QLabel*>(QStringLiteral("ParamLabel%1").arg(row));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->pos(), QPoint(21, 25 * row + 10));
      EXPECT_EQ(label->text().toStdString(), PlantSetup::RowCaption(setup, row));
      // The buddy makes the label's mnemonic move the focus to its own field.
      EXPECT_EQ(label->buddy(), edit);
    }
    // OK first, then Cancel, then the rows.
    EXPECT_EQ(NextTabStop(form.OkButton()), form.CancelButton());
    EXPECT_EQ(NextTabStop(form.CancelButton()), edits.front());

    // Afterwards no line edit and no label of any kind may be left, so the check covers whatever
    // labels either builder made.
    form.DestroyPicture();
    form.DestroyRows();
    EXPECT_EQ(form.OrderPicture(), nullptr);
    EXPECT_TRUE(form.findChildren<QLineEdit*>().isEmpty());
    EXPECT_TRUE(form.findChildren<QLabel*>().isEmpty());
  }
}

TEST_F(SetupDialogsTest, EnterConfirmsEscapeAndCloseBoxCancel) {
  struct Case {
    const char* what;
    ModalDriver::Action action;
    bool confirmed;
  };
  // The dialog is reused: each case shows it again, answered by a driver of its own.
  ImpulseSamplesDialog form;
  // Only the first action targets the field directly, through the captured form; the others go
  // through the driver's helpers on the shown dialog.
  const Case cases[] = {
      {"Enter in the field", [&](QWidget*) { QTest::keyClick(form.ValueField(), Qt::Key_Return); },
       true},
      {"OK", [](QWidget* m) { ModalDriver::ClickButton(m, QStringLiteral("OK")); }, true},
      {"Escape", [](QWidget* m) { ModalDriver::PressEscape(m); }, false},
      {"Cancel", [](QWidget* m) { ModalDriver::ClickButton(m, QStringLiteral("Cancel")); }, false},
      {"close box", [](QWidget* m) { m->close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A driver filters events until it is destroyed, and the newest one handles dialogs no older
    // driver expects, so each case gets a fresh one.
    ModalDriver driver;
    driver.Expect(c.action);
    driver.Start();
    // ShowModal blocks in its own loop; the driver's timer-queued poll runs the action inside that
    // loop, and only Enter and OK make it return true.
    EXPECT_EQ(form.ShowModal(), c.confirmed);
    EXPECT_TRUE(driver.Done());
    // Every way out, the close box included, must leave the dialog hidden.
    EXPECT_FALSE(form.isVisible());
  }
}

TEST_F(SetupDialogsTest, ActivationPutsTheFocusWhereTypingStarts) {
  PlantOrderDialog order;
  ModelOrdersDialog orders;
  PlantCoefficientsDialog result;
  // Both texts are set before showing: the orders dialog must select the right field's "4" while
  // its focus goes to the left field.
  order.ValueField()->setText(QStringLiteral("3"));
  orders.RightOrderField()->setText(QStringLiteral("4"));
  ExperimentSetup setup;
  ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "1"));
  result.BuildLines(setup, '.');

  QWidget* focusInOrder = nullptr;
  QString selectedInOrder;
  QWidget* focusInOrders = nullptr;
  QString selectedInOrders;
  QWidget* focusInResult = nullptr;
  // One driver answers all four showings; its steps run in the order of the ShowModal calls below.
  ModalDriver driver;
  // The order dialog is shown twice: the text typed the first time is selected the second.
  driver.Expect([&](QWidget* m) {
    // The first showing types "2" over the "3" and confirms; the second showing must then have
    // that "2" selected.
    ModalDriver::TypeInto(m, QStringLiteral("Edit1"), QStringLiteral("2"));
    ModalDriver::PressEnter(m);
  });
  driver.Expect([&](QWidget* m) {
    // Focus and selection are recorded inside the action, while the dialog is still open; after
    // ShowModal returns they would belong to another window.
    focusInOrder = FocusOnceAt(order.ValueField());
    selectedInOrder = order.ValueField()->selectedText();
    ModalDriver::PressEscape(m);
  });
  driver.Expect([&](QWidget* m) {
    focusInOrders = FocusOnceAt(orders.LeftOrderField());
    selectedInOrders = orders.RightOrderField()->selectedText();
    ModalDriver::PressEscape(m);
  });
  driver.Expect([&](QWidget* m) {
    // The result dialog has no field to type into: its focus is expected on OK, so Enter confirms
    // it.
    focusInResult = FocusOnceAt(result.OkButton());
    ModalDriver::PressEnter(m);
  });
  driver.Start();
  // Confirmed by Enter, then cancelled by Escape on the second showing.
  EXPECT_TRUE(order.ShowModal());
  EXPECT_FALSE(order.ShowModal());
  EXPECT_FALSE(orders.ShowModal());
  EXPECT_TRUE(result.ShowModal());
  EXPECT_TRUE(driver.Done());

  EXPECT_EQ(focusInOrder, order.ValueField());
  EXPECT_EQ(selectedInOrder, QStringLiteral("2"));
  EXPECT_EQ(focusInOrders, orders.LeftOrderField());
  EXPECT_EQ(selectedInOrders, QStringLiteral("4"));
  EXPECT_EQ(focusInResult, result.OkButton());
}

// Twenty rows reach far below the dialog's lower edge: the dialog scrolls.
TEST_F(SetupDialogsTest, InitialValueRowsScrollAndKeepTheirOrder) {
  // The test expects 20 rows from these two orders.
  ExperimentSetup setup;
  ModelSetup::AcceptDifferenceOrders(setup, "10", "10");
  // Index 20 reaches row 20, the last one: only its box must come checked and only its field must
  // read 2.5.
  setup.FixedChecks[20] = 1;
  setup.InitialTheta[20] = 2.5;
  InitialValuesDialog form;
  form.BuildRows(setup, '.');

  const auto& edits = form.RowEdits();
  const auto& checks = form.RowChecks();
  ASSERT_EQ(edits.size(), 20u);
  ASSERT_EQ(checks.size(), 20u);
  for (int row = 1; row <= 20; ++row) {
    QLineEdit* edit = edits[row - 1];
    EXPECT_EQ(edit->objectName(), QStringLiteral("TETA%1").arg(row));
    // Fields sit at x 90 and boxes at x 215, both on the row's top, 35 for row 1 and 510 for row
    // 20.
    EXPECT_EQ(edit->geometry(), QRect(90, 25 * row + 10, 121, 21));
    EXPECT_EQ(checks[row - 1]->geometry(), QRect(215, 25 * row + 10, 97, 17));
    EXPECT_EQ(checks[row - 1]->text(), QStringLiteral("фиксируемый"));
    EXPECT_EQ(checks[row - 1]->isChecked(), row == 20);
    auto* label = form.findChild<QLabel*>(QStringLiteral("TetaLabel%1").arg(row));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pos(), QPoint(5, 25 * row + 10));
    EXPECT_EQ(label->text(), QStringLiteral("ВведитеTETA%1:").arg(row));
  }
  EXPECT_EQ(edits[19]->text(), QStringLiteral("2.5"));
  // OK, Cancel, then each row's value and box.
  EXPECT_EQ(NextTabStop(form.OkButton()), form.CancelButton());
  // Below Cancel, Tab alternates each row's field and its box.
  EXPECT_EQ(NextTabStop(form.CancelButton()), edits[0]);
  EXPECT_EQ(NextTabStop(edits[0]), checks[0]);
  EXPECT_EQ(NextTabStop(checks[0]), edits[1]);

  ModalDriver driver;
  int scrollRange = -1;
  bool lastRowReachable = false;
  driver.Expect([&](QWidget* m) {
    // The scroll area is searched in the live modal window, while the dialog is shown.
    auto* area = m->findChild<QScrollArea*>();
    // A maximum above zero means the rows are taller than the viewport.
    scrollRange = area->verticalScrollBar()->maximum();
    area->ensureWidgetVisible(edits[19]);
    const QPoint inViewport = edits[19]->mapTo(area->viewport(), QPoint(0, 0));
    // After scrolling to the last field, its rectangle mapped into viewport coordinates must lie
    // wholly inside the viewport.
    lastRowReachable = area->viewport()->rect().contains(QRect(inViewport, edits[19]->size()));
    ModalDriver::PressEscape(m);
  });
  driver.Start();
  // Escape cancels, so ShowModal returns false.
  EXPECT_FALSE(form.ShowModal());
  EXPECT_TRUE(driver.Done());
  EXPECT_GT(scrollRange, 0);
  EXPECT_TRUE(lastRowReachable);

  form.DestroyRows();
  EXPECT_TRUE(form.findChildren<QLineEdit*>().isEmpty());
  EXPECT_TRUE(form.findChildren<QCheckBox*>().isEmpty());
}

// At every number of rows the dialog can build, each caption is whole and
// ends before its field, with at least one free pixel between them.
TEST_F(SetupDialogsTest, InitialValueLabelsNeverTouchTheirFields) {
  // Every sample count from 1 to 20 builds that many rows, each checked on its own.
  for (int count = 1; count <= 20; ++count) {
    SCOPED_TRACE(count);
    ExperimentSetup setup;
    ModelSetup::AcceptImpulseSamples(setup, std::to_string(count));
    InitialValuesDialog form;
    form.BuildRows(setup, '.');
    form.show();
    ASSERT_EQ(form.RowEdits().size(), static_cast<size_t>(count));
    for (int row = 1; row <= count; ++row) {
      SCOPED_TRACE(row);
      auto* label = form.findChild<QLabel*>(QStringLiteral("TetaLabel%1").arg(row));
      ASSERT_NE(label, nullptr);
      const QRect field = form.RowEdits()[row - 1]->geometry();
      EXPECT_EQ(label->pos(), QPoint(5, 25 * row + 10));
      // right() is the label's last pixel column, so right() + 1 < left keeps a gap: a label
      // ending at x 88 passes against a field at x 90, one ending at x 89 fails.
      EXPECT_LT(label->geometry().right() + 1, field.left());
      // The caption's width in the label's own font must fit the contents width, or the text would
      // be clipped.
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                label->contentsRect().width());
    }
  }
}

// Each row says which coefficient of the model's equation it holds:
// b₀, b₁, … for u(k), u(k−1), …, then −a₁, −a₂ for y(k−1), y(k−2); the samples
// h(0), h(1), … of an impulse response.
TEST_F(SetupDialogsTest, InitialValueRowsNameTheirCoefficients) {
  // Orders 2 and 3: the cases expect rows 1 to 3 to hold b₀ to b₂ and rows 4 and 5 −a₁ and −a₂;
  // three impulse samples give h(0) to h(2).
  ExperimentSetup difference;
  ModelSetup::AcceptDifferenceOrders(difference, "2", "3");
  ExperimentSetup impulse;
  ModelSetup::AcceptImpulseSamples(impulse, "3");
  const struct {
    const ExperimentSetup* setup;
    int row;
    const char* tip;
  } cases[] = {
      {&difference, 1, "TETA1 = b₀, коэффициент при u(k)"},
      {&difference, 3, "TETA3 = b₂, коэффициент при u(k−2)"},
      {&difference, 4, "TETA4 = −a₁, коэффициент при y(k−1)"},
      {&difference, 5, "TETA5 = −a₂, коэффициент при y(k−2)"},
      {&impulse, 1, "TETA1 = h(0), коэффициент при u(k)"},
      {&impulse, 3, "TETA3 = h(2), коэффициент при u(k−2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    InitialValuesDialog form;
    form.BuildRows(*c.setup, '.');
    auto* label = form.findChild<QLabel*>(QStringLiteral("TetaLabel%1").arg(c.row));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->toolTip(), QString::fromUtf8(c.tip));
    // The field carries the same tip as its label, so hovering either one explains the row.
    EXPECT_EQ(form.RowEdits()[c.row - 1]->toolTip(), QString::fromUtf8(c.tip));
    // The tip adds the meaning; the caption itself keeps the plain numbered form.
    EXPECT_EQ(label->text(), QStringLiteral("ВведитеTETA%1:").arg(c.row));
  }
}

TEST_F(SetupDialogsTest, FewRowsNeedNoScrolling) {
  ExperimentSetup setup;
  // Orders 1 and 1 give few enough rows to fit without scrolling.
  ModelSetup::AcceptDifferenceOrders(setup, "1", "1");
  InitialValuesDialog form;
  form.BuildRows(setup, '.');
  ModalDriver driver;
  int scrollRange = -1;
  driver.Expect([&](QWidget* m) {
    scrollRange = m->findChild<QScrollArea*>()->verticalScrollBar()->maximum();
    ModalDriver::PressEscape(m);
  });
  driver.Start();
  // The result is not checked: only the scroll range matters here.
  form.ShowModal();
  // A maximum of 0 means every row fits in the viewport.
  EXPECT_EQ(scrollRange, 0);
}

}  // namespace
}  // namespace talvira
