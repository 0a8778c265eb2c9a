// The comparison names the methods exactly as the menu "МЕТОД ОЦЕНКИ" does.

#include <QAction>

#include "MethodCaptions.h"
#include "ProgramTest.h"

namespace talvira {
namespace {

using CompareMenuTest = ProgramTest;

TEST_F(CompareMenuTest, MethodNamesAreTheMenuCaptions) {
  // The menu item of each method, in the order of EstimationMethod.
  const char* items[] = {"N6", "N7", "N10", "N11", "N12", "N13", "N14", "N15"};
  for (int method = 0; method < MethodCaptions::kCount; ++method) {
    SCOPED_TRACE(items[method]);
    EXPECT_EQ(MethodCaptions::Caption(std::uint8_t(method)),
              MenuItem(program->Main(), items[method])->text());
  }
  EXPECT_TRUE(MethodCaptions::Caption(8).isEmpty());
}

}  // namespace
}  // namespace talvira
