#pragma once

#include <memory>

#include "ProgramCommands.h"
#include "TestProgram.h"

namespace talvira {

// A fresh program in English, the language installed before the windows are
// built as the program does; Russian again after the test.
class EnglishProgram : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Built on first use: the main window gets its RUN command and the
  // EXPERIMENT menu then.
  ProgramCommands& Wired();
  ExperimentDocument& Document() { return Wired().document; }

 private:
  std::unique_ptr<ProgramCommands> pieces_;
};

}  // namespace talvira
