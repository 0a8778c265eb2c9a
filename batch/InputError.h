#pragma once

#include <QString>

#include "FloatError.h"

namespace talvira {

// Bad input to talvira-batch outside the experiment file's fields: an option of
// the command line, a CSV target, a file that cannot be read, a summary to
// merge. Names the option or file and what is wrong with it: "FIELD: PROBLEM".
class InputError : public ProgramError {
 public:
  InputError(const QString& field, const QString& problem);
};

}  // namespace talvira
