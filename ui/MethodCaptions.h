#pragma once

#include <QString>

#include "ExperimentState.h"

namespace talvira {

// The estimation methods as the menu "МЕТОД ОЦЕНКИ" names them, in the
// language of the windows: for the menu, the status line and the comparison's
// dialog, legends and table.
class MethodCaptions {
 public:
  // Empty for a value outside the method table.
  static QString Caption(Method method);
};

}  // namespace talvira
