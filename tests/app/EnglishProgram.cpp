#include "EnglishProgram.h"

#include "Language.h"

namespace talvira {

void EnglishProgram::SetUp() {
  ASSERT_TRUE(Language::Install(Language::kEnglish));
  ProgramTest::SetUp();
}

void EnglishProgram::TearDown() {
  if (program) program->mainWindow.SetRunCommand(nullptr);
  pieces_.reset();
  ProgramTest::TearDown();
  Language::Install(Language::kRussian);
}

EnglishProgram::Pieces::Pieces(TestProgram& program)
    : observations(&program.mainWindow),
      results(&program.mainWindow),
      gamma(&program.mainWindow),
      alpha(&program.mainWindow),
      run(program.state, observations, results, gamma, alpha),
      document(program.state,
               {program.plantOrderDialog.ValueField(), program.modelOrdersDialog.LeftOrderField(),
                program.modelOrdersDialog.RightOrderField(),
                program.impulseSamplesDialog.ValueField(), program.noiseLevelDialog.ValueField(),
                observations.ValueField(), gamma.ValueField(), alpha.ValueField()},
               run, &program.mainWindow) {}

EnglishProgram::Pieces& EnglishProgram::Wired() {
  if (!pieces_) {
    pieces_ = std::make_unique<Pieces>(*program);
    pieces_->document.SetSettingsFile(workDir.filePath(QStringLiteral("settings.ini")));
    program->mainWindow.SetRunCommand([this] { pieces_->run.Execute(); });
    program->mainWindow.AttachExperiment(&pieces_->document);
  }
  return *pieces_;
}

}  // namespace talvira
