// The menu "МЕТОД ОЦЕНКИ" and the comparison name the methods with the
// designed captions, in the designed order.

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include "CompareDialog.h"
#include "MethodTable.h"
#include "ProgramTest.h"

namespace talvira {
namespace {

using CompareMenuTest = ProgramTest;

struct DesignedItem {
  const char* name;
  const char* caption;
};

// The designed items, in menu order; the method's number is its place here.
const DesignedItem kItems[] = {
    {"N6", "РЕКУР.МНК"},
    {"N7", "МЕТОД СТОХ.АППРОКС."},
    {"N10", "МЕТОД КАЧМАЖА"},
    {"N11", "МЕТОД ГРАДИЕНТА(КВ. Ф-ЦИЯ ПОТЕРЬ)"},
    {"N12", "МЕТОД ГРАДИЕНТА(МОД. Ф-ЦИЯ ПОТЕРЬ)"},
    {"N13", "УПРОЩЕННЫЙ АЛГ.(КВАДРАТИЧ. Ф-ЦИЯ ПОТЕРЬ)"},
    {"N14", "УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)"},
    {"N15", "ЗНАКОВЫЙ АЛГОРИТМ"},
};

TEST_F(CompareMenuTest, MenuItemsAndComparisonRowsHaveTheDesignedCaptions) {
  QMenu* menu = program->Main().findChild<QMenu*>(QStringLiteral("N3"));
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> actions = menu->actions();
  // The eight designed methods and the blank item; a separator, the methods
  // added later; a separator, then the comparison.
  const int designed = 8;
  const int added = static_cast<int>(MethodTable::kCount) - designed;
  ASSERT_EQ(actions.size(), designed + 1 + 1 + added + 2);
  EXPECT_EQ(actions[designed]->objectName(), QStringLiteral("N16"));
  EXPECT_TRUE(actions[designed]->text().isEmpty());
  EXPECT_TRUE(actions[designed + 1]->isSeparator());
  for (int i = 0; i < added; ++i) {
    EXPECT_EQ(actions[designed + 2 + i]->data().toInt(), designed + i);
  }
  EXPECT_TRUE(actions[designed + 2 + added]->isSeparator());
  EXPECT_EQ(actions[designed + 3 + added]->objectName(), QStringLiteral("CompareMethods"));
  const CompareDialog compare;
  for (int method = 0; method < 8; ++method) {
    SCOPED_TRACE(kItems[method].name);
    QAction* item = actions[method];
    EXPECT_EQ(item->objectName(), QString::fromLatin1(kItems[method].name));
    EXPECT_EQ(item->text(), QString::fromUtf8(kItems[method].caption));
    EXPECT_FALSE(item->isCheckable());
    EXPECT_EQ(MenuItem(program->Main(), kItems[method].name), item);
    // The comparison's row of the same method.
    EXPECT_EQ(compare.MethodCheck(method)->text(), QString::fromUtf8(kItems[method].caption));
  }
}

}  // namespace
}  // namespace talvira
