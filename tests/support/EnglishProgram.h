#pragma once

#include "ProgramTest.h"

namespace talvira {

// A fresh program in English, the language installed before the windows are
// built as the program does; Russian again after the test.
class EnglishProgram : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  ExperimentDocument& Document() { return program->Document(); }
};

}  // namespace talvira
