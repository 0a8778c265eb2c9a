/*
 * Installs English before the base fixture builds the program, and tears down in reverse: wired
 * commands first, then the program, then Russian again.
 */
#include "EnglishProgram.h"

#include "Language.h"

namespace talvira {

void EnglishProgram::SetUp() {
  ASSERT_TRUE(Language::Install(Language::kEnglish));
  ProgramTest::SetUp();
}

void EnglishProgram::TearDown() {
  pieces_.reset();
  ProgramTest::TearDown();
  Language::Install(Language::kRussian);
}

ProgramCommands& EnglishProgram::Wired() {
  if (!pieces_) {
    pieces_ = std::make_unique<ProgramCommands>(*program,
                                                workDir.filePath(QStringLiteral("settings.ini")));
  }
  return *pieces_;
}

}  // namespace talvira
