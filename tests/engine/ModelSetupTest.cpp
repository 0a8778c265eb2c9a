/*
 * Checks how ModelSetup turns typed text into an ExperimentSetup. Difference orders and
 * impulse-sample counts set L, R and the parameter count, initial-value rows store a theta with
 * its tick, and the noise level is read as a real. Every refusal is checked twice: by its exact
 * message, and by a setup still equal to what EarlierStructure built, so a bad entry must throw
 * before any field is written. ErrorMessageOf gives the text of whatever the call threw.
 */
#include "ModelSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorMessage.h"
#include "FloatError.h"

namespace talvira {
namespace {

// A structure of L = 1, R = 1 with every box ticked, as an earlier command left it.
ExperimentSetup EarlierStructure() {
  ExperimentSetup setup;
  setup.ModelLeftOrder = 1;
  setup.ModelRightOrder = 1;
  setup.ModelParamCount = 2;
  // All kModelCapacity checks are ticked, not just the two in use, so a later call's clearing
  // shows up entry by entry.
  for (int i = 1; i <= kModelCapacity; ++i) {
    setup.FixedChecks[i] = 1;
  }
  return setup;
}

TEST(ModelSetupTest, DifferenceOrdersAreStoredAndClearTheirChecks) {
  struct Case {
    const char* left;
    const char* right;
    int params;
  };
  // The parameter count is left plus right, e.g. 2 + 3 = 5. The pairs 5/15 and 20/0 sit exactly on
  // the sum limit of 20, and 0/0 gives no parameters and so clears no check.
  const Case cases[] = {{"2", "3", 5}, {"0", "0", 0}, {"5", "15", 20}, {"20", "0", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + "/" + c.right);
    ExperimentSetup setup = EarlierStructure();
    ModelSetup::AcceptDifferenceOrders(setup, c.left, c.right);
    EXPECT_EQ(setup.ModelLeftOrder, std::stoi(c.left));
    EXPECT_EQ(setup.ModelRightOrder, std::stoi(c.right));
    EXPECT_EQ(setup.ModelParamCount, c.params);
    for (int i = 1; i <= kModelCapacity; ++i) {
      // Checks 1..params are cleared for the new structure and those above keep EarlierStructure's
      // 1. For 2/3, checks 1 to 5 become 0 and 6 onward stay 1.
      EXPECT_EQ(setup.FixedChecks[i], i <= c.params ? 0 : 1) << "check " << i;
    }
  }
}

TEST(ModelSetupTest, RefusedOrdersStoreNothing) {
  struct Case {
    const char* left;
    const char* right;
    const char* message;
  };
  // Negative orders and sums above 20 are refused, and so are non-integers with the integer
  // parser's message. The largest int plus 1 must still be reported as a sum above 20. The "" /
  // "y" case shows the left field is parsed before the right.
  const Case cases[] = {
      {"-1", "2", "Порядок левой и правой части не может быть меньше 0"},
      {"2", "-1", "Порядок левой и правой части не может быть меньше 0"},
      {"10", "11", "Сумма порядков левой и правой части не может быть больше 20"},
      {"0", "21", "Сумма порядков левой и правой части не может быть больше 20"},
      {"2147483647", "1", "Сумма порядков левой и правой части не может быть больше 20"},
      {"x", "2", "'x' is not a valid integer value"},
      {"2", "", "'' is not a valid integer value"},
      {"", "y", "'' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + "/" + c.right);
    ExperimentSetup setup = EarlierStructure();
    EXPECT_EQ(ErrorMessageOf([&] { ModelSetup::AcceptDifferenceOrders(setup, c.left, c.right); }),
              c.message);
    // The earlier 1/1/2 structure and its ticks survive each refusal, so validation ends before
    // anything is stored.
    EXPECT_EQ(setup.ModelLeftOrder, 1);
    EXPECT_EQ(setup.ModelRightOrder, 1);
    EXPECT_EQ(setup.ModelParamCount, 2);
    EXPECT_EQ(setup.FixedChecks[1], 1);
    EXPECT_EQ(setup.FixedChecks[2], 1);
  }
}

// An impulse response has no left part: n samples give L = 0, R = n and n parameters. Unlike
// difference orders, the ticks are left as they were.
TEST(ModelSetupTest, ImpulseSamplesKeepTheChecks) {
  ExperimentSetup setup = EarlierStructure();
  ModelSetup::AcceptImpulseSamples(setup, "8");
  EXPECT_EQ(setup.ModelLeftOrder, 0);
  EXPECT_EQ(setup.ModelRightOrder, 8);
  EXPECT_EQ(setup.ModelParamCount, 8);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(setup.FixedChecks[i], 1) << "check " << i;
  }
  // 20 is the largest count accepted.
  ModelSetup::AcceptImpulseSamples(setup, "20");
  EXPECT_EQ(setup.ModelParamCount, 20);
}

TEST(ModelSetupTest, RefusedSampleCountsStoreNothing) {
  struct Case {
    const char* text;
    const char* message;
  };
  // "8.0" goes through the integer parser, so a real that happens to be whole is still refused.
  const Case cases[] = {
      {"-1", "Число отсчетов ИПФ не может быть меньше 0"},
      {"21", "Число отсчетов ИПФ не может быть больше 20"},
      {"8.0", "'8.0' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExperimentSetup setup = EarlierStructure();
    EXPECT_EQ(ErrorMessageOf([&] { ModelSetup::AcceptImpulseSamples(setup, c.text); }), c.message);
    EXPECT_EQ(setup.ModelLeftOrder, 1);
    EXPECT_EQ(setup.ModelRightOrder, 1);
    EXPECT_EQ(setup.ModelParamCount, 2);
  }
}

// The row number is appended as is, with no padding, so row 20 reads TETA20.
TEST(ModelSetupTest, InitialRowsAreNamedAfterTheirParameter) {
  EXPECT_EQ(ModelSetup::InitialRowCaption(1), "ВведитеTETA1:");
  EXPECT_EQ(ModelSetup::InitialRowCaption(20), "ВведитеTETA20:");
  EXPECT_EQ(ModelSetup::InitialRowName(12), "TETA12");
}

// A ticked row is held: AdjustFlags goes to 0, while an unticked row gets 1. StoreInitialRow
// writes both InitialTheta and ModelTheta. InitialRowText formats the stored value with the
// separator given, so the same 0.5 reads back as 0,5.
TEST(ModelSetupTest, InitialRowsRoundTripWithTheirTicks) {
  ExperimentSetup setup;
  ModelSetup::AcceptDifferenceOrders(setup, "1", "1");
  ModelSetup::StoreInitialRow(setup, 1, "0.5", true, '.');
  ModelSetup::StoreInitialRow(setup, 2, "-1", false, '.');
  ModelSetup::CommitFixedChecks(setup, {true, false});
  EXPECT_EQ(setup.InitialTheta[1], 0.5);
  EXPECT_EQ(setup.InitialTheta[2], -1.0);
  EXPECT_EQ(setup.ModelTheta[1], 0.5);
  EXPECT_EQ(setup.ModelTheta[2], -1.0);
  EXPECT_EQ(setup.AdjustFlags[1], 0);
  EXPECT_EQ(setup.AdjustFlags[2], 1);
  EXPECT_EQ(ModelSetup::InitialRowText(setup, 1, '.'), "0.5");
  EXPECT_EQ(ModelSetup::InitialRowText(setup, 2, '.'), "-1");
  EXPECT_EQ(ModelSetup::InitialRowText(setup, 1, ','), "0,5");
  EXPECT_TRUE(ModelSetup::InitialRowTicked(setup, 1));
  EXPECT_FALSE(ModelSetup::InitialRowTicked(setup, 2));
}

// Row 1 is first stored as ticked 3. The refused "3,5" under the '.' separator must leave its
// value and its flag untouched, and the same text is then accepted under ','.
TEST(ModelSetupTest, BadInitialRowChangesNothingOfThatRow) {
  ExperimentSetup setup;
  ModelSetup::AcceptDifferenceOrders(setup, "0", "2");
  ModelSetup::StoreInitialRow(setup, 1, "3", true, '.');
  EXPECT_EQ(ErrorMessageOf([&] { ModelSetup::StoreInitialRow(setup, 1, "3,5", false, '.'); }),
            "'3,5' is not a valid floating point value");
  EXPECT_EQ(setup.InitialTheta[1], 3.0);
  EXPECT_EQ(setup.ModelTheta[1], 3.0);
  EXPECT_EQ(setup.AdjustFlags[1], 0);
  ModelSetup::StoreInitialRow(setup, 2, "3,5", false, ',');
  EXPECT_EQ(setup.InitialTheta[2], 3.5);
}

// Entry 3, beyond the two-parameter model, keeps the 1 from EarlierStructure.
TEST(ModelSetupTest, ChecksAreCommittedForTheModelsRowsOnly) {
  ExperimentSetup setup = EarlierStructure();
  ModelSetup::CommitFixedChecks(setup, {false, true});
  EXPECT_EQ(setup.FixedChecks[1], 0);
  EXPECT_EQ(setup.FixedChecks[2], 1);
  EXPECT_EQ(setup.FixedChecks[3], 1);
}

// Switching between given and zero initial values changes only InitialValuesGiven. Stored thetas,
// flags and checks are kept, so switching back finds them intact.
TEST(ModelSetupTest, InitialConditionsSwitchOnlyTheFlag) {
  ExperimentSetup setup = EarlierStructure();
  setup.InitialTheta[1] = 4;
  setup.ModelTheta[1] = 5;
  setup.AdjustFlags[1] = 1;
  ModelSetup::SelectGivenInitialValues(setup);
  EXPECT_TRUE(setup.InitialValuesGiven);
  ModelSetup::SelectZeroInitialValues(setup);
  EXPECT_FALSE(setup.InitialValuesGiven);
  EXPECT_EQ(setup.InitialTheta[1], 4.0);
  EXPECT_EQ(setup.ModelTheta[1], 5.0);
  EXPECT_EQ(setup.AdjustFlags[1], 1);
  EXPECT_EQ(setup.FixedChecks[1], 1);
}

// The noise level takes a negative value, and a refused empty text leaves the previous -0.25 in
// place.
TEST(ModelSetupTest, NoiseLevelTakesAnyNumber) {
  ExperimentSetup setup;
  ModelSetup::StoreNoiseLevel(setup, "-0.25", '.');
  EXPECT_EQ(setup.NoiseLevel, -0.25);
  EXPECT_EQ(ErrorMessageOf([&] { ModelSetup::StoreNoiseLevel(setup, "", '.'); }),
            "'' is not a valid floating point value");
  EXPECT_EQ(setup.NoiseLevel, -0.25);
}

}  // namespace
}  // namespace talvira
