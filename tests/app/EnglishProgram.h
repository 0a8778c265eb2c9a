#pragma once

#include <memory>

#include "AlphaPrompt.h"
#include "ExperimentDocument.h"
#include "GammaPrompt.h"
#include "ObservationsPrompt.h"
#include "ResultsWindow.h"
#include "RunCommand.h"
#include "TestProgram.h"

namespace talvira {

// A fresh program in English, the language installed before the windows are
// built as the program does; Russian again after the test.
class EnglishProgram : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The run command and the experiment file, wired as the program does.
  struct Pieces {
    explicit Pieces(TestProgram& program);
    ObservationsPrompt observations;
    ResultsWindow results;
    GammaPrompt gamma;
    AlphaPrompt alpha;
    RunCommand run;
    ExperimentDocument document;
  };
  // Built on first use: the main window gets its RUN command and the
  // EXPERIMENT menu then.
  Pieces& Wired();
  ExperimentDocument& Document() { return Wired().document; }

 private:
  std::unique_ptr<Pieces> pieces_;
};

}  // namespace talvira
