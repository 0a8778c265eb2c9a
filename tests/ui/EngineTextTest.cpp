// The engine's messages and row labels in the window program's language: each
// one is produced by the real engine code, so a rephrased engine message that
// no longer fits its pattern fails here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <limits>
#include <string>

#include "CheckedMath.h"
#include "EngineText.h"
#include "ExperimentState.h"
#include "FloatError.h"
#include "Language.h"
#include "ModelSetup.h"
#include "NumberFormat.h"
#include "PictureFile.h"
#include "PlantDiscretisation.h"

namespace talvira {
namespace {

// The message of what the action throws; a marker when it throws nothing.
std::string MessageOf(const std::function<void()>& action) {
  // Only ProgramError is caught; any other exception escapes into the test and fails it there.
  try {
    action();
  } catch (const ProgramError& error) {
    return error.what();
  }
  // The marker equals none of the expected texts, so a case that stops throwing fails its
  // comparison.
  return "(nothing thrown)";
}

// engineText reruns the real engine code on each call and returns the engine's own text; english
// is the translation it must come out as.
struct EngineCase {
  const char* name;
  std::function<std::string()> engineText;
  const char* english;
};

// The picture cases need a directory holding broken.BMP, so the list is built per test from the
// fixture's directory.
std::vector<EngineCase> EngineCases(const QString& pictureDirectory) {
  return {
      {"negative orders",
       [] {
         return MessageOf([] {
           ExperimentSetup setup;
           // A negative order is refused before any other check.
           ModelSetup::AcceptDifferenceOrders(setup, "-1", "2");
         });
       },
       "The orders of the left and right sides cannot be less than 0"},
      {"orders above the capacity",
       [] {
         return MessageOf([] {
           // 15 + 6 = 21, one over the limit of 20 named in the message.
           ExperimentSetup setup;
           ModelSetup::AcceptDifferenceOrders(setup, "15", "6");
         });
       },
       "The sum of the orders of the left and right sides cannot be greater than 20"},
      {"negative samples",
       [] {
         return MessageOf([] {
           ExperimentSetup setup;
           ModelSetup::AcceptImpulseSamples(setup, "-3");
         });
       },
       "The number of impulse response samples cannot be less than 0"},
      {"too many samples",
       [] {
         return MessageOf([] {
           ExperimentSetup setup;
           // 21 is one above the 20 samples allowed.
           ModelSetup::AcceptImpulseSamples(setup, "21");
         });
       },
       "The number of impulse response samples cannot be greater than 20"},
      {"initial value row label", [] { return ModelSetup::InitialRowCaption(17); }, "EnterTETA17:"},
      {"division by zero", [] { return MessageOf([] { (void)CheckedMath::Divide(1.0, 0.0); }); },
       "Floating point division by zero"},
      {"zero by zero", [] { return MessageOf([] { (void)CheckedMath::Divide(0.0, 0.0); }); },
       "Invalid floating point operation"},
      {"overflow",
       [] {
         // The largest long double is handed to Store, and the case expects it to be refused as an
         // overflow.
         return MessageOf(
             [] { (void)CheckedMath::Store(std::numeric_limits<long double>::max()); });
       },
       "Floating point overflow"},
      {"invalid integer", [] { return MessageOf([] { (void)NumberFormat::ParseInteger("2.5"); }); },
       "'2.5' is not a valid integer value"},
      {"invalid integer quoting the message itself",
       [] {
         // The input already ends with the message's own tail. The expected text shows the whole
         // input quoted, with the pattern matched from outside it.
         return MessageOf(
             [] { (void)NumberFormat::ParseInteger("x' is not a valid integer value"); });
       },
       "'x' is not a valid integer value' is not a valid integer value"},
      {"invalid real",
       [] { return MessageOf([] { (void)NumberFormat::ParseDouble("1,5e", '.'); }); },
       "'1,5e' is not a valid floating point value"},
      {"plant order outside the range",
       [] {
         // Order 4 is one above the 1..3 range named in the message.
         return MessageOf([] {
           ExperimentSetup setup;
           setup.PlantOrder = 4;
           PlantDiscretisation::Discretise(setup);
         });
       },
       "Plant order 4 is outside 1..3"},
      {"missing picture",
       [pictureDirectory] {
         return MessageOf([pictureDirectory] {
           // The directory is set inside the action, so every call of engineText sets it again;
           // TearDown clears it.
           PictureFile::SetDataDirectory(pictureDirectory);
           (void)PictureFile::Load(QStringLiteral("missing.BMP"));
         });
       },
       "File not found"},
      {"broken picture",
       [pictureDirectory] {
         return MessageOf([pictureDirectory] {
           // broken.BMP exists but is not a bitmap, while missing.BMP is never written; this
           // splits the two picture messages.
           PictureFile::SetDataDirectory(pictureDirectory);
           (void)PictureFile::Load(QStringLiteral("broken.BMP"));
         });
       },
       "Bitmap image is not valid"},
  };
}

class EngineTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pictures_.isValid());
    QFile broken(QDir(pictures_.path()).filePath(QStringLiteral("broken.BMP")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The text starts with "BM" but holds no bitmap. The file is closed when QFile leaves scope at
    // the end of SetUp.
    broken.write("BM not really a bitmap");
  }
  void TearDown() override {
    PictureFile::SetDataDirectory(QString());
    // Resets to Russian, so the next test does not inherit English.
    Language::Install(Language::kRussian);
  }

  QTemporaryDir pictures_;
};

TEST_F(EngineTextTest, EnglishShowsEveryEngineTextInEnglish) {
  ASSERT_TRUE(Language::Install(Language::kEnglish));
  for (const EngineCase& c : EngineCases(pictures_.path())) {
    SCOPED_TRACE(c.name);
    // Each case names itself through SCOPED_TRACE, so a failure says which engine text broke.
    EXPECT_EQ(EngineText::Translate(c.engineText()).toStdString(), c.english);
  }
}

TEST_F(EngineTextTest, RussianShowsEveryEngineTextAsTheEngineWroteIt) {
  ASSERT_TRUE(Language::Install(Language::kRussian));
  for (const EngineCase& c : EngineCases(pictures_.path())) {
    SCOPED_TRACE(c.name);
    // The text is computed once, so both sides of the comparison come from the same run.
    const std::string text = c.engineText();
    EXPECT_EQ(EngineText::Translate(text).toStdString(), text);
  }
}

TEST_F(EngineTextTest, OtherTextsPassUnchanged) {
  ASSERT_TRUE(Language::Install(Language::kEnglish));
  // These texts fit no engine pattern. They are Russian messages, an engine message behind an
  // "Error: " prefix (which shows the patterns must match the whole text), and the empty string.
  const char* const others[] = {
      "Отметьте хотя бы один метод для сравнения",
      "Число отсчетов ИПФ не может быть меньше 0 или пустым",
      "Error: '2.5' is not a valid integer value",
      "",
  };
  for (const char* other : others) {
    SCOPED_TRACE(other);
    EXPECT_EQ(EngineText::Translate(std::string(other)).toStdString(), other);
  }
}

// What was typed is quoted with its direction characters and line breaks shown
// as escapes, in either language.
TEST_F(EngineTextTest, QuotedInputCannotReverseOrBreakTheMessage) {
  // As a user may paste it: a right-to-left override and a line break.
  const std::string refused =
      MessageOf([] { (void)NumberFormat::ParseDouble("1\u202E2\n3", '.'); });
  for (const QString& language : {Language::kRussian, Language::kEnglish}) {
    SCOPED_TRACE(language.toStdString());
    ASSERT_TRUE(Language::Install(language));
    EXPECT_EQ(EngineText::Translate(refused).toStdString(),
              "'1\\u202e2\\u000a3' is not a valid floating point value");
  }
  // The loop ends with English installed.
  Language::Install(Language::kRussian);
}

}  // namespace
}  // namespace talvira
