// Runs the built talvira-batch executable on small experiment files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

namespace {

struct Outcome {
  int status = -1;
  QByteArray out;
  QByteArray err;
  QJsonObject report() const { return QJsonDocument::fromJson(out).object(); }
};

class BatchTool : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  QString Write(const QString& name, const QByteArray& content) const {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }

  static Outcome Run(const QStringList& arguments, const QByteArray& standardInput = {}) {
    QProcess process;
    process.start(QStringLiteral(TALVIRA_BATCH_EXE), arguments);
    EXPECT_TRUE(process.waitForStarted());
    if (!standardInput.isEmpty()) process.write(standardInput);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
  }

  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
};

const QByteArray kRlsExperiment = R"({
  "plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
  "input": "white-noise",
  "noise_level": 0.01,
  "model": {"left_order": 2, "right_order": 3},
  "method": "rls",
  "alpha": 1000,
  "observations": 500,
  "seed": 12345
})";

TEST_F(BatchTool, SameSeedGivesTheSameBytes) {
  const QString file = Write("experiment.json", kRlsExperiment);
  const Outcome first = Run({file, "--csv", Path("first.csv")});
  const Outcome second = Run({file, "--csv", Path("second.csv")});
  ASSERT_EQ(first.status, 0) << first.err.constData();
  EXPECT_EQ(first.out, second.out);
  const QByteArray rows = ReadAll(Path("first.csv"));
  EXPECT_EQ(rows, ReadAll(Path("second.csv")));
  EXPECT_EQ(first.report().value("seed").toInteger(), 12345);
  EXPECT_TRUE(first.report().value("error").isNull());

  // Header plus iterations 0..500, each row k,u,y,ym,abs_error and five parameters.
  const QList<QByteArray> lines = rows.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 502);
  EXPECT_EQ(lines[0], "k,u,y,ym,abs_error,theta_1,theta_2,theta_3,theta_4,theta_5");
  EXPECT_EQ(lines[1].split(',').size(), 10);
  EXPECT_TRUE(lines[1].startsWith("0,"));
  EXPECT_TRUE(lines[501].startsWith("500,"));

  // --seed overrides the file; another seed gives other numbers.
  const Outcome other = Run({file, "--seed", "7"});
  EXPECT_EQ(other.report().value("seed").toInteger(), 7);
  EXPECT_NE(other.report().value("model_theta"), first.report().value("model_theta"));
}

TEST_F(BatchTool, ReadsStandardInputAndIdentifiesThePlant) {
  const Outcome outcome = Run({"-"}, kRlsExperiment);
  ASSERT_EQ(outcome.status, 0) << outcome.err.constData();
  const QJsonObject report = outcome.report();
  EXPECT_EQ(report.value("iterations").toInt(), 501);
  const QJsonArray plant = report.value("plant_theta").toArray();
  const QJsonArray model = report.value("model_theta").toArray();
  ASSERT_EQ(plant.size(), 5);
  ASSERT_EQ(model.size(), 5);
  // Noise is small, so the equation-error model lands close to the plant.
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(model[i].toDouble(), plant[i].toDouble(), 0.05) << "parameter " << i + 1;
  }
}

struct PlantCase {
  const char* plant;
  std::vector<double> theta;
};

TEST_F(BatchTool, DiscretisesThePlantLikeThePlantDialog) {
  // Expected values computed by hand from the Tustin polynomials of each plant:
  // theta = (KO*N0/D0, ..., KO*Nn/D0, -D1/D0, ..., -Dn/D0).
  const PlantCase cases[] = {
      {R"({"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1})",
       {0.1 / 2.1, 0.1 / 2.1, 1.9 / 2.1}},
      {R"({"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1})",
       {0.02 / 2.31, 0.04 / 2.31, 0.02 / 2.31, 3.98 / 2.31, -1.71 / 2.31}},
      {R"({"order": 3, "gain": 1, "time_constants": [1, 2, 3, 0.5, 0, 0], "step": 0.5})",
       {0.375 / 73.125, 0.625 / 73.125, 0.125 / 73.125, -0.125 / 73.125, 162.625 / 73.125,
        -119.375 / 73.125, 28.875 / 73.125}},
      {R"({"order": 1, "gain": 1, "time_constants": [2, 1], "step": 1})", {0.6, -0.2, 0.6}},
  };
  for (const PlantCase& c : cases) {
    SCOPED_TRACE(c.plant);
    const QByteArray experiment = QByteArray(R"({"plant": )") + c.plant +
                                  R"(, "model": {"samples": 0}, "method": "sign",
                                     "gamma": 0.1, "observations": -1, "seed": 1})";
    const Outcome outcome = Run({"-"}, experiment);
    ASSERT_EQ(outcome.status, 0) << outcome.err.constData();
    const QJsonArray theta = outcome.report().value("plant_theta").toArray();
    ASSERT_EQ(theta.size(), static_cast<int>(c.theta.size()));
    for (int i = 0; i < theta.size(); ++i) {
      EXPECT_NEAR(theta[i].toDouble(), c.theta[i], 1e-12 * std::max(1.0, std::fabs(c.theta[i])))
          << "theta " << i + 1;
    }
    EXPECT_EQ(outcome.report().value("iterations").toInt(), 0);
  }
}

TEST_F(BatchTool, GainIsRoundedToTheSixByteRealAsTheDialogDoes) {
  // A gain typed as 0.1 is kept as 0.100000000000023 (40-bit mantissa); the
  // coefficients come from that value, not from the double nearest 0.1.
  auto firstCoefficient = [](const QByteArray& gain) {
    const QByteArray experiment = R"({"plant": {"order": 1, "gain": )" + gain +
                                  R"(, "time_constants": [1, 0], "step": 0.1},
        "model": {"samples": 0}, "method": "sign", "gamma": 0.1, "observations": -1})";
    const Outcome outcome = Run({"-"}, experiment);
    EXPECT_EQ(outcome.status, 0) << outcome.err.constData();
    return outcome.report().value("plant_theta").toArray().at(0).toDouble();
  };
  const double fromNumber = firstCoefficient("0.1");
  EXPECT_EQ(fromNumber, firstCoefficient("\"0.1\""));
  EXPECT_EQ(fromNumber, firstCoefficient("0.100000000000023"));
  // b0 = KO * h / (2 T1 + h) with KO = 0.100000000000023 (to 15 digits), which
  // sets it apart from 0.1 * 0.1 / 2.1.
  EXPECT_NEAR(fromNumber, 0.100000000000023 * 0.1 / 2.1, 5e-17);
  EXPECT_GT(std::fabs(fromNumber - 0.1 * 0.1 / 2.1), 5e-16);
}

TEST_F(BatchTool, DivergingRunKeepsItsRowsAndExitsWithThree) {
  const QString file = Write("diverge.json", R"({
    "plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
    "model": {"left_order": 1, "right_order": 2},
    "method": "gradient-quadratic", "gamma": 1000000,
    "observations": 100000, "seed": 3})");
  const Outcome outcome = Run({file, "--csv", Path("rows.csv")});
  EXPECT_EQ(outcome.status, 3) << outcome.err.constData();
  const QJsonObject report = outcome.report();
  EXPECT_EQ(report.value("error").toString(), "Floating point overflow");
  const int failedAt = report.value("failed_at").toInt(-1);
  EXPECT_GT(failedAt, 0);
  EXPECT_LT(failedAt, 100000);
  EXPECT_EQ(report.value("iterations").toInt(), failedAt);
  // Every iteration before the fault has its row (the failing one may too).
  const QList<QByteArray> lines = ReadAll(Path("rows.csv")).trimmed().split('\n');
  EXPECT_GE(lines.size() - 1, failedAt);
  EXPECT_LE(lines.size() - 1, failedAt + 1);
}

struct BadInput {
  const char* name;
  QByteArray experiment;
  const char* field;  // what the message must name
};

TEST_F(BatchTool, BadInputIsRefusedWithStatusTwoAndNoFile) {
  const QByteArray plant =
      R"("plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1})";
  const QByteArray model = R"("model": {"left_order": 1, "right_order": 2})";
  const BadInput cases[] = {
      {"unknown method", "{" + plant + "," + model + R"(, "method": "newton", "gamma": 1,
        "observations": 10})",
       "method"},
      {"order outside 1..3",
       R"({"plant": {"order": 4, "gain": 1, "time_constants": [1,1,1,1,1,1,1,1], "step": 1},)" +
           model + R"(, "method": "sign", "gamma": 1, "observations": 10})",
       "plant.order"},
      {"wrong number of time constants",
       R"({"plant": {"order": 2, "gain": 1, "time_constants": [1, 0], "step": 0.1},)" + model +
           R"(, "method": "sign", "gamma": 1, "observations": 10})",
       "plant.time_constants"},
      {"too many model parameters", "{" + plant + R"(, "model": {"left_order": 15,
        "right_order": 6}, "method": "sign", "gamma": 1, "observations": 10})",
       "model"},
      {"negative order", "{" + plant + R"(, "model": {"left_order": -1, "right_order": 2},
        "method": "sign", "gamma": 1, "observations": 10})",
       "model.left_order"},
      {"missing alpha", "{" + plant + "," + model + R"(, "method": "rls", "observations": 10})",
       "alpha"},
      {"missing gamma", "{" + plant + "," + model + R"(, "method": "kaczmarz",
        "observations": 10})",
       "gamma"},
      {"JSON syntax", "{" + plant + ",\n" + model + ",\n\"method\": \"sign\" \"gamma\": 1}",
       "line 3"},
      {"bad number text", "{" + plant + "," + model + R"(, "method": "sign", "gamma": "1,5",
        "observations": 10})",
       "'1,5' is not a valid floating point value"},
      {"gain beyond the 6-byte range",
       R"({"plant": {"order": 1, "gain": 1e39, "time_constants": [1, 0], "step": 0.1},)" + model +
           R"(, "method": "sign", "gamma": 1, "observations": 10})",
       "Floating point overflow"},
      {"plant that cannot be discretised",
       R"({"plant": {"order": 1, "gain": 1, "time_constants": [0, 0], "step": 0},)" + model +
           R"(, "method": "sign", "gamma": 1, "observations": 10})",
       "Invalid floating point operation"},
      {"misspelt field", "{" + plant + "," + model + R"(, "method": "sign", "gamma": 1,
        "obsevations": 10})",
       "obsevations"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    const QString csv = Path("never.csv");
    const Outcome outcome = Run({Write("bad.json", c.experiment), "--csv", csv});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.out.isEmpty());
    EXPECT_TRUE(outcome.err.contains(c.field)) << outcome.err.constData();
    EXPECT_FALSE(QFile::exists(csv));
  }
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"bad.json"});
}

TEST_F(BatchTool, HelpDocumentsTheFileFormat) {
  const Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.status, 0);
  for (const char* word :
       {"time_constants", "initial_values", "stochastic-approximation", "observations", "--csv"}) {
    EXPECT_TRUE(outcome.out.contains(word)) << word;
  }
}

}  // namespace
