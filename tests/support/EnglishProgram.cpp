/*
 * English is installed before the base fixture builds the program, and Russian again after
 * teardown.
 */
#include "EnglishProgram.h"

#include "Language.h"

namespace talvira {

void EnglishProgram::SetUp() {
  ASSERT_TRUE(Language::Install(Language::kEnglish));
  ProgramTest::SetUp();
}

void EnglishProgram::TearDown() {
  ProgramTest::TearDown();
  Language::Install(Language::kRussian);
}

}  // namespace talvira
