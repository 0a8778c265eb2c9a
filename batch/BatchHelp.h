#pragma once

#include <QString>

namespace talvira {

// What talvira-batch --help says after the options: the experiment file's
// format, the output, the CSV rows and the exit status.
class BatchHelp {
 public:
  static QString Text();
};

}  // namespace talvira
