/*
 * Checks PlantSetup, which connects the plant dialog's text rows with ExperimentSetup. AcceptOrder
 * sets PlantOrder and PlantFieldCount, and RowCount, RowCaption, PictureName and ResultLineCount
 * then describe the 2n+2 rows and 2n+1 result lines. StoreRow parses a row into the gain, a time
 * constant or the step, and RowText formats the stored value back. AcceptOrder is called before
 * any row function, since the rows depend on the order.
 */
#include "PlantSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorMessage.h"
#include "FloatError.h"

namespace talvira {
namespace {

TEST(PlantSetupTest, OrderIsTakenOnlyInsideOneToThree) {
  struct Case {
    const char* text;
    bool accepted;
    int order;  // PlantOrder afterwards; 2 was stored before
  };
  const Case cases[] = {
      {"1", true, 1},  {"3", true, 3},  {"  2", true, 2}, {"+3", true, 3},   {"$1", true, 1},
      {"0", false, 2}, {"4", false, 2}, {"-1", false, 2}, {"$10", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExperimentSetup setup;
    setup.PlantOrder = 2;
    setup.PlantFieldCount = 6;
    EXPECT_EQ(PlantSetup::AcceptOrder(setup, c.text), c.accepted);
    EXPECT_EQ(setup.PlantOrder, c.order);
    // A refused order keeps 2, so the field count stays 2·2 + 2 = 6.
    EXPECT_EQ(setup.PlantFieldCount, 2 * c.order + 2);
  }
}

TEST(PlantSetupTest, OrderThatIsNoIntegerFailsAndStoresNothing) {
  // A trailing space fails although leading spaces pass; failure stores neither the order nor the
  // field count.
  for (const std::string text : {"2.5", "", "два", "2 "}) {
    SCOPED_TRACE(text);
    ExperimentSetup setup;
    setup.PlantOrder = 3;
    setup.PlantFieldCount = 8;
    // The message quotes the text as given, so an empty text shows as ''.
    EXPECT_EQ(ErrorMessageOf([&] { PlantSetup::AcceptOrder(setup, text); }),
              "'" + text + "' is not a valid integer value");
    EXPECT_EQ(setup.PlantOrder, 3);
    EXPECT_EQ(setup.PlantFieldCount, 8);
  }
}

TEST(PlantSetupTest, RowsRunFromGainThroughTimeConstantsToStep) {
  const std::vector<std::vector<std::string>> expected = {
      {"KO:", "T1:", "T2:", "dT:"},
      {"KO:", "T1:", "T2:", "T3:", "T4:", "dT:"},
      {"KO:", "T1:", "T2:", "T3:", "T4:", "T5:", "T6:", "dT:"},
  };
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ExperimentSetup setup;
    ASSERT_TRUE(PlantSetup::AcceptOrder(setup, std::to_string(n)));
    ASSERT_EQ(PlantSetup::RowCount(setup), 2 * n + 2);
    std::vector<std::string> captions;
    for (int row = 1; row <= PlantSetup::RowCount(setup); ++row) {
      captions.push_back(PlantSetup::RowCaption(setup, row));
    }
    EXPECT_EQ(captions, expected[n - 1]);
    // The picture name is the order followed by "1.BMP", for example "21.BMP" for order 2.
    EXPECT_EQ(PlantSetup::PictureName(setup), std::to_string(n) + "1.BMP");
    EXPECT_EQ(PlantSetup::ResultLineCount(setup), 2 * n + 1);
  }
}

// The gain and the time constants are 6-byte reals, the step a double: the
// same typed text comes back differently.
TEST(PlantSetupTest, TypedValuesComeBackAsStored) {
  struct Case {
    int row;
    const char* typed;
    char separator;
    const char* shown;
  };
  // With order 1, rows 1..3 are Real6 values and row 4 is the double step, so 0.1 shows rounding
  // only in rows 1..3. A 1e-40 becomes 0 in the gain row but keeps its value in the step row.
  const Case cases[] = {
      {1, "0.1", '.', "0.100000000000023"},
      {2, "0.1", '.', "0.100000000000023"},
      {4, "0.1", '.', "0.1"},
      {1, "0,1", ',', "0,100000000000023"},
      {4, "0,25", ',', "0,25"},
      {3, " -2.5E3 ", '.', "-2500"},
      {1, "1e-40", '.', "0"},
      {4, "1e-40", '.', "1E-40"},
      {4, "1e300", '.', "1E300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in row " + std::to_string(c.row));
    ExperimentSetup setup;
    ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "1"));
    PlantSetup::StoreRow(setup, c.row, c.typed, c.separator);
    EXPECT_EQ(PlantSetup::RowText(setup, c.row, c.separator), c.shown);
  }
}

TEST(PlantSetupTest, RowsGoToTheirOwnStateItems) {
  ExperimentSetup setup;
  ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "2"));
  // Row 1 is the gain, rows 2..5 are T1..T4 and row 6 is the step; T5 is not a row for order 2 and
  // stays 0.
  const char* texts[] = {"2", "1", "0.5", "3", "4", "0.25"};
  for (int row = 1; row <= 6; ++row) {
    PlantSetup::StoreRow(setup, row, texts[row - 1], '.');
  }
  EXPECT_EQ(setup.PlantGain.ToDouble(), 2.0);
  EXPECT_EQ(setup.PlantTimeConstants[1].ToDouble(), 1.0);
  EXPECT_EQ(setup.PlantTimeConstants[2].ToDouble(), 0.5);
  EXPECT_EQ(setup.PlantTimeConstants[3].ToDouble(), 3.0);
  EXPECT_EQ(setup.PlantTimeConstants[4].ToDouble(), 4.0);
  EXPECT_EQ(setup.PlantTimeConstants[5].ToDouble(), 0.0);
  EXPECT_EQ(setup.SamplingStep, 0.25);
}

TEST(PlantSetupTest, BadRowFailsAndKeepsItsValue) {
  struct Case {
    int row;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {1, "x", "'x' is not a valid floating point value"},
      {2, "", "'' is not a valid floating point value"},
      {4, "1.2.3", "'1.2.3' is not a valid floating point value"},
      {1, "1e39", "Floating point overflow"},
      {3, "-1e39", "Floating point overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExperimentSetup setup;
    ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "1"));
    for (int row = 1; row <= 4; ++row) {
      // Every row is set to 7 first, so a failed StoreRow can be seen to keep the old value.
      PlantSetup::StoreRow(setup, row, "7", '.');
    }
    EXPECT_EQ(ErrorMessageOf([&] { PlantSetup::StoreRow(setup, c.row, c.text, '.'); }), c.message);
    EXPECT_EQ(PlantSetup::RowText(setup, c.row, '.'), "7");
  }
}

TEST(PlantSetupTest, ResultLinesNumberTheCoefficients) {
  ExperimentSetup setup;
  ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "1"));
  setup.ObjectTheta[1] = 0.6;
  setup.ObjectTheta[2] = -0.2;
  setup.ObjectTheta[3] = 0.047619047619;
  EXPECT_EQ(PlantSetup::ResultLine(setup, 1, '.'), "PO[1]=6E-01");
  EXPECT_EQ(PlantSetup::ResultLine(setup, 2, '.'), "PO[2]=-2E-01");
  // The coefficient is shown to six significant digits with trailing zeros dropped, so
  // 0.047619047619 becomes 4.7619E-02, with the given separator in the mantissa.
  EXPECT_EQ(PlantSetup::ResultLine(setup, 3, ','), "PO[3]=4,7619E-02");
}

}  // namespace
}  // namespace talvira
