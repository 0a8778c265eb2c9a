// Runs the built talvira-batch executable on small experiment files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "BatchTool.h"

namespace {

using batch_test::BatchTool;
using batch_test::Outcome;

// An order-2 plant identified by a model with 2 + 3 = 5 parameters, with a fixed seed. Other tests
// copy it and replace the text "500," with "5000," to get a longer run.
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

// Two runs of the same file must give identical reports and identical CSV bytes. The test then
// checks the shape of the CSV, and checks that --seed overrides the seed in the file.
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
  // 500 observations give iterations 0..500, which is 501 data rows; with the header that makes
  // 502 lines, once trimmed() has dropped the final line feed.
  ASSERT_EQ(lines.size(), 502);
  EXPECT_EQ(lines[0], "k,u,y,ym,abs_error,theta_1,theta_2,theta_3,theta_4,theta_5");
  // Ten fields: five fixed columns and one for each of the five model parameters.
  EXPECT_EQ(lines[1].split(',').size(), 10);
  EXPECT_TRUE(lines[1].startsWith("0,"));
  EXPECT_TRUE(lines[501].startsWith("500,"));

  // --seed overrides the file; another seed gives other numbers.
  const Outcome other = Run({file, "--seed", "7"});
  EXPECT_EQ(other.report().value("seed").toInteger(), 7);
  // Only the estimates are compared; a different seed changes the noise and the input, so the
  // estimates end up elsewhere.
  EXPECT_NE(other.report().value("model_theta"), first.report().value("model_theta"));
}

TEST_F(BatchTool, ReadsStandardInputAndIdentifiesThePlant) {
  // "-" names standard input as the experiment file.
  const Outcome outcome = Run({"-"}, kRlsExperiment);
  ASSERT_EQ(outcome.status, 0) << outcome.err.constData();
  const QJsonObject report = outcome.report();
  // 501 iterations for 500 observations, the same count as the CSV rows above.
  EXPECT_EQ(report.value("iterations").toInt(), 501);
  const QJsonArray plant = report.value("plant_theta").toArray();
  const QJsonArray model = report.value("model_theta").toArray();
  ASSERT_EQ(plant.size(), 5);
  ASSERT_EQ(model.size(), 5);
  // Noise is small, so the equation-error model lands close to the plant.
  for (int i = 0; i < 5; ++i) {
    // A tolerance of 0.05 on each parameter, against noise_level 0.01 in the experiment.
    EXPECT_NEAR(model[i].toDouble(), plant[i].toDouble(), 0.05) << "parameter " << i + 1;
  }
}

// A plant's JSON text and the discrete parameters it must discretise to.
struct PlantCase {
  const char* plant;
  std::vector<double> theta;
};

// For the first case, D0 = 2*1 + 0.1 = 2.1, N0 = N1 = 0.1 and D1 = 0.1 - 2 = -1.9, which gives
// 0.1/2.1, 0.1/2.1 and 1.9/2.1. For the second, D0 = (2*1 + 0.1)(2*0.5 + 0.1) = 2.31, and the
// numerator is 2 * 0.1^2 * (1, 2, 1).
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
    // The rest of the experiment is chosen so that the report shows 0 iterations; only
    // plant_theta, which comes from the plant alone, is compared.
    const QByteArray experiment = QByteArray(R"({"plant": )") + c.plant +
                                  R"(, "model": {"samples": 0}, "method": "sign",
                                     "gamma": 0.1, "observations": -1, "seed": 1})";
    const Outcome outcome = Run({"-"}, experiment);
    ASSERT_EQ(outcome.status, 0) << outcome.err.constData();
    const QJsonArray theta = outcome.report().value("plant_theta").toArray();
    ASSERT_EQ(theta.size(), static_cast<int>(c.theta.size()));
    for (int i = 0; i < theta.size(); ++i) {
      // Relative tolerance 1e-12 for values above 1 in magnitude and absolute 1e-12 below, so
      // small coefficients such as 0.1/2.1 are not held to a tolerance below their rounding.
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
    // The gain text is pasted in raw, so the same helper can pass a JSON number or a quoted
    // string.
    const QByteArray experiment = R"({"plant": {"order": 1, "gain": )" + gain +
                                  R"(, "time_constants": [1, 0], "step": 0.1},
        "model": {"samples": 0}, "method": "sign", "gamma": 0.1, "observations": -1})";
    const Outcome outcome = Run({"-"}, experiment);
    EXPECT_EQ(outcome.status, 0) << outcome.err.constData();
    return outcome.report().value("plant_theta").toArray().at(0).toDouble();
  };
  const double fromNumber = firstCoefficient("0.1");
  // A gain given as a JSON string must give the same coefficient as the number.
  EXPECT_EQ(fromNumber, firstCoefficient("\"0.1\""));
  // Typing the already rounded value gives the identical coefficient, so reading and rounding 0.1
  // lands exactly on it.
  EXPECT_EQ(fromNumber, firstCoefficient("0.100000000000023"));
  // b0 = KO * h / (2 T1 + h) with KO = 0.100000000000023 (to 15 digits), which
  // sets it apart from 0.1 * 0.1 / 2.1.
  EXPECT_NEAR(fromNumber, 0.100000000000023 * 0.1 / 2.1, 5e-17);
  // The unrounded result differs by about 1.1e-15 (2.3e-14 * 0.1 / 2.1), well above 5e-16, so the
  // check above cannot also pass for a gain left at the plain double 0.1.
  EXPECT_GT(std::fabs(fromNumber - 0.1 * 0.1 / 2.1), 5e-16);
}

// An experiment that must stop with an arithmetic fault, the error text the report must carry, and
// the range of iterations the fault may land on.
struct FaultCase {
  const char* name;
  QByteArray experiment;
  const char* error;
  int firstFailure;  // the earliest iteration the fault may come at
  int lastFailure;
};

TEST_F(BatchTool, ArithmeticFaultKeepsItsRowsAndReportsNoFinalError) {
  const QByteArray plant =
      R"("plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
         "model": {"left_order": 1, "right_order": 2}, "seed": 3)";
  const FaultCase cases[] = {
      // With seed 3 the first input is 0: the regressor is zero, Kaczmarz divides by
      // GAMMA + |x|^2 = 0 at k = 0, where y = ym = 0 would read as a perfect fit.
      {"Kaczmarz with GAMMA 0", "{" + plant + R"(, "method": "kaczmarz", "gamma": 0,
        "observations": 100000})",
       "Floating point division by zero", 0, 0},
      {"gradient method diverging",
       "{" + plant + R"(, "method": "gradient-quadratic", "gamma": 1000000,
        "observations": 100000})",
       "Floating point overflow", 1, 99999},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case rewrites the same fault.json and rows.csv in the fixture's directory.
    const Outcome outcome = Run({Write("fault.json", c.experiment), "--csv", Path("rows.csv")});
    // Status 3 is expected for a run stopped by a fault, against 2 for refused input and 4 for a
    // CSV that could not be written.
    EXPECT_EQ(outcome.status, 3) << outcome.err.constData();
    const QJsonObject report = outcome.report();
    EXPECT_EQ(report.value("error").toString(), c.error);
    const int failedAt = report.value("failed_at").toInt(-1);
    EXPECT_GE(failedAt, c.firstFailure);
    EXPECT_LE(failedAt, c.lastFailure);
    // iterations counts the completed iterations, so it equals the index of the failing one.
    EXPECT_EQ(report.value("iterations").toInt(), failedAt);
    EXPECT_TRUE(report.contains("final_squared_error"));
    EXPECT_TRUE(report.value("final_squared_error").isNull());
    EXPECT_TRUE(report.value("output_error").isNull());
    // Every iteration before the fault has its row (the failing one may too).
    const QList<QByteArray> lines = ReadAll(Path("rows.csv")).trimmed().split('\n');
    // Data rows, without the header, number failedAt or failedAt + 1. For example, a fault at k =
    // 0 leaves zero rows or one, because trimmed().split of a file holding only the header gives
    // one line.
    EXPECT_GE(lines.size() - 1, failedAt);
    EXPECT_LE(lines.size() - 1, failedAt + 1);
  }
}

// A refused experiment and a piece of text its error message must contain.
struct BadInput {
  const char* name;
  QByteArray experiment;
  const char* field;  // what the message must name
};

// Each malformed experiment must exit with 2, print nothing on standard output, name the offending
// field on standard error and create no CSV.
TEST_F(BatchTool, BadInputIsRefusedWithStatusTwoAndNoFile) {
  const QByteArray plant =
      R"("plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1})";
  const QByteArray model = R"("model": {"left_order": 1, "right_order": 2})";
  // Each case breaks one thing only. The order-4 plant has the eight time constants such an order
  // would take, so only the order is refused. In the JSON syntax case the missing comma is on the
  // third line of the text, after the two line feeds. "1,5" is a string, so the number parser, not
  // the JSON parser, must refuse it.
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
      // The forgetting estimators' coefficients out of their ranges.
      {"lambda above one", "{" + plant + "," + model + R"(, "method": "rls-forgetting",
        "alpha": 1, "lambda": 1.5, "observations": 10})",
       "lambda: must be above 0 and at most 1"},
      {"lambda zero", "{" + plant + "," + model + R"(, "method": "rls-forgetting",
        "alpha": 1, "lambda": 0, "observations": 10})",
       "lambda: must be above 0 and at most 1"},
      {"noise variance zero", "{" + plant + "," + model + R"(, "method": "kalman", "alpha": 1,
        "drift_variance": 0, "noise_variance": 0, "observations": 10})",
       "noise_variance: must be above 0"},
      {"drift variance negative", "{" + plant + "," + model + R"(, "method": "kalman",
        "alpha": 1, "drift_variance": -1, "noise_variance": 1, "observations": 10})",
       "drift_variance: must not be below 0"},
      {"trace limit negative", "{" + plant + "," + model + R"(, "method": "rls-forgetting",
        "alpha": 1, "lambda": 0.9, "trace_limit": -5, "observations": 10})",
       "trace_limit: must be above 0"},
      {"plant change beyond the run", "{" + plant + "," + model + R"(, "method": "sign",
        "gamma": 1, "observations": 10, "plant_changes": [{"at": 11, "gain": 2}]})",
       "plant_changes[0].at"},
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
  // After all cases only the last bad.json is left: no refused run may leave a CSV or a temporary
  // file behind.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"bad.json"});
}

// Where --csv may point, and what each target holds after the run.
struct TargetCase {
  const char* name;
  // Prepares the directory and returns the --csv arguments.
  std::function<QStringList(const QString& directory)> prepare;
  int fileSizeLimit;  // KiB, 0 for none
  int status;
  const char* message;  // on standard error; "" for none
  // Which stream holds the JSON report: none when the run is refused, standard error when the rows
  // go to standard output.
  enum { kNoResult, kResultOnStandardOutput, kResultOnStandardError } result;
  // Checks the directory (and what the run printed) afterwards.
  std::function<void(const QString& directory, const Outcome& outcome)> check;
};

TEST_F(BatchTool, CsvTargetsAreWrittenAsTheirKindNeedsAndFailuresAreReported) {
  // 5001 rows, about 1 MB: far beyond a 100 KiB file-size limit.
  const QByteArray experiment = QByteArray(kRlsExperiment).replace("500,", "5000,");
  const QString referencePath = Path("reference.csv");
  // A plain run into a new file gives the reference rows that every successful target below must
  // receive byte for byte.
  ASSERT_EQ(Run({Write("reference.json", experiment), "--csv", referencePath}).status, 0);
  const QByteArray reference = ReadAll(referencePath);
  // 5001 data rows plus the header, each ended by a line feed.
  ASSERT_EQ(reference.count('\n'), 5002);
  ASSERT_TRUE(reference.startsWith("k,u,y,ym,abs_error,theta_1,"));
  const QByteArray earlier = "earlier rows\n";

  // Shared by the FIFO case's prepare and check; it is reset after every case, so the reader
  // process ends before the next case's directory is removed.
  std::unique_ptr<QProcess> reader;
  // Set by the device case's prepare, then used in its expected message and its check.
  QString device;
  // The current case's directory, put in place of %1 in the expected messages.
  QString directoryPath;
  // lstat reports the entry itself, so a FIFO replaced by a link to a FIFO would not count.
  auto isFifo = [](const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
  };
  // An ASSERT inside a void lambda returns only from the lambda, so a failed open fails the test
  // but the case goes on.
  auto writeFile = [](const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  };

  const TargetCase cases[] = {
      {"new regular file", [](const QString& d) { return QStringList{d + "/run.csv"}; }, 0, 0, "",
       TargetCase::kResultOnStandardOutput,
       [&](const QString& d, const Outcome&) {
         EXPECT_EQ(ReadAll(d + "/run.csv"), reference);
         EXPECT_EQ(Listing(d), (QStringList{"experiment.json", "run.csv"}));
       }},
      {"earlier file replaced when the run is over",
       [&](const QString& d) {
         writeFile(d + "/run.csv", earlier);
         // Owner-only permissions on the earlier file, which the replacement is expected to keep.
         QFile::setPermissions(d + "/run.csv", QFile::ReadOwner | QFile::WriteOwner);
         return QStringList{d + "/run.csv"};
       },
       0, 0, "", TargetCase::kResultOnStandardOutput,
       [&](const QString& d, const Outcome&) {
         EXPECT_EQ(ReadAll(d + "/run.csv"), reference);
         // For a file the current user owns, Qt also sets ReadUser and WriteUser, so these flags
         // still mean owner read and write only.
         EXPECT_EQ(QFile::permissions(d + "/run.csv"),
                   QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
         EXPECT_EQ(Listing(d), (QStringList{"experiment.json", "run.csv"}));
       }},
      {"file-size limit: earlier file kept",
       [&](const QString& d) {
         // The same earlier content, with default permissions; this case runs under a 100 KiB
         // limit.
         writeFile(d + "/run.csv", earlier);
         return QStringList{d + "/run.csv"};
       },
       100, 4, "talvira-batch: --csv: %1/run.csv: File too large\n",
       TargetCase::kResultOnStandardOutput,
       [&](const QString& d, const Outcome& outcome) {
         // The 1 MB of rows cannot fit under the limit, and the earlier file must come through
         // untouched.
         EXPECT_EQ(ReadAll(d + "/run.csv"), earlier);
         EXPECT_EQ(Listing(d), (QStringList{"experiment.json", "run.csv"}));  // no temporary
         // In the report the output_error text has no program or --csv prefix.
         EXPECT_EQ(outcome.report().value("output_error").toString(),
                   d + "/run.csv: File too large");
       }},
      {"character device that is always full",
       [&](const QString& d) {
         // A node of our own: a tool that replaced it would not harm the system's /dev/full.
         // Without the right to make one, the system's node cannot be replaced either.
         device = d + "/full";
         // mknod of a character device usually needs privilege; when it fails, the system node is
         // used instead.
         if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
           device = "/dev/full";
         }
         return QStringList{device};
       },
       0, 4, "talvira-batch: --csv: %D: No space left on device\n",
       TargetCase::kResultOnStandardOutput,
       [&](const QString&, const Outcome& outcome) {
         EXPECT_EQ(outcome.report().value("output_error").toString(),
                   device + ": No space left on device");
         struct stat info {};
         // stat must still find a character device at the path: the tool writes to the device and
         // does not replace it with a file.
         EXPECT_EQ(::stat(QFile::encodeName(device).constData(), &info), 0);
         EXPECT_TRUE(S_ISCHR(info.st_mode));
       }},
      {"FIFO read by a reader process",
       [&](const QString& d) {
         const QString fifo = d + "/rows";
         EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
         // cat copies everything read from the FIFO into received and ends when the tool closes
         // its side.
         reader = std::make_unique<QProcess>();
         reader->setStandardOutputFile(d + "/received");
         // The reader starts before the tool runs, so the tool's open of the FIFO for writing
         // finds a reader.
         reader->start("cat", {fifo});
         EXPECT_TRUE(reader->waitForStarted());
         return QStringList{fifo};
       },
       0, 0, "", TargetCase::kResultOnStandardOutput,
       [&](const QString& d, const Outcome&) {
         // Up to a minute for cat to read to end-of-file.
         ASSERT_TRUE(reader->waitForFinished(60000));
         EXPECT_EQ(reader->exitCode(), 0);
         EXPECT_EQ(ReadAll(d + "/received"), reference);
         // The FIFO must still be a FIFO after the run, not a regular file put in its place.
         EXPECT_TRUE(isFifo(d + "/rows"));
         EXPECT_EQ(Listing(d), (QStringList{"experiment.json", "received", "rows"}));
       }},
      {"standard output", [](const QString&) { return QStringList{"-"}; }, 0, 0, "",
       TargetCase::kResultOnStandardError,
       [&](const QString& d, const Outcome& outcome) {
         // With "-" as the target, the rows fill standard output, which is why this case reads the
         // report from standard error.
         EXPECT_EQ(outcome.out, reference);
         EXPECT_EQ(Listing(d), QStringList{"experiment.json"});
       }},
      {"the experiment file itself",
       [](const QString& d) { return QStringList{d + "/experiment.json"}; }, 0, 2,
       "talvira-batch: --csv: %1/experiment.json is the experiment file\n", TargetCase::kNoResult,
       [&](const QString& d, const Outcome&) {
         // The experiment file must be neither truncated nor overwritten.
         EXPECT_EQ(ReadAll(d + "/experiment.json"), experiment);
         EXPECT_EQ(Listing(d), QStringList{"experiment.json"});
       }},
      {"a directory",
       [](const QString& d) {
         QDir(d).mkdir("out");
         return QStringList{d + "/out"};
       },
       0, 2, "talvira-batch: --csv: %1/out is a directory\n", TargetCase::kNoResult,
       [&](const QString& d, const Outcome&) {
         EXPECT_EQ(Listing(d), (QStringList{"experiment.json", "out"}));
         // Nothing may be created inside the directory either.
         EXPECT_TRUE(Listing(d + "/out").isEmpty());
       }},
      {"a directory that does not exist",
       [](const QString& d) { return QStringList{d + "/missing/run.csv"}; }, 0, 2,
       "talvira-batch: --csv: the directory %1/missing of %1/missing/run.csv does not exist\n",
       TargetCase::kNoResult,
       [&](const QString& d, const Outcome&) {
         EXPECT_EQ(Listing(d), QStringList{"experiment.json"});
       }},
      {"--csv given twice",
       [](const QString& d) {
         // The returned list adds a second --csv option after the first path.
         return QStringList{d + "/a.csv", "--csv", d + "/b.csv"};
       },
       0, 2, "talvira-batch: --csv: given 2 times; give it once\n", TargetCase::kNoResult,
       [&](const QString& d, const Outcome&) {
         EXPECT_EQ(Listing(d), QStringList{"experiment.json"});
       }},
  };
  // Fills %1 with the current directory and %D with the device path. It is called only after
  // prepare has run, so device is already set for the device case.
  auto Expected = [&](const char* message) {
    return QString::fromUtf8(message).replace("%1", directoryPath).replace("%D", device).toUtf8();
  };
  // Each case gets a directory of its own, so Listing sees only that case's files.
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString d = directory.path();
    directoryPath = d;
    writeFile(d + "/experiment.json", experiment);
    const QStringList csv = c.prepare(d);
    const Outcome outcome =
        Run(QStringList{d + "/experiment.json", "--csv"} + csv, {}, c.fileSizeLimit);
    EXPECT_EQ(outcome.status, c.status);
    const QByteArray result =
        c.result == TargetCase::kResultOnStandardError ? outcome.err : outcome.out;
    if (c.result == TargetCase::kNoResult) {
      EXPECT_TRUE(outcome.out.isEmpty());
      EXPECT_EQ(outcome.err, Expected(c.message));
    } else {
      const QJsonObject report = QJsonDocument::fromJson(result).object();
      // Every run that produces a report completes all 5001 iterations, even when writing the CSV
      // failed.
      EXPECT_EQ(report.value("iterations").toInt(), 5001) << result.constData();
      EXPECT_TRUE(report.value("error").isNull());
      EXPECT_TRUE(report.contains("output_error"));
      // output_error is null only for status 0; the status-4 cases must carry a message there.
      EXPECT_EQ(report.value("output_error").isNull(), c.status == 0);
      if (c.result == TargetCase::kResultOnStandardOutput) {
        // When the report is on standard output, standard error holds only the message and can be
        // compared whole.
        EXPECT_EQ(outcome.err, Expected(c.message));
      }
    }
    c.check(d, outcome);
    // Ends the FIFO reader, if there was one, before the next case.
    reader.reset();
  }
}

// A value that cannot be read: the message names the field and echoes the text
// escaped and shortened.
struct ValueCase {
  // Each case fills the GAIN and FIELDS placeholders of the experiment below.
  const char* name;
  QByteArray gain;
  QByteArray fields;  // the method's coefficient, the observations and anything else
  const char* message;
};

TEST_F(BatchTool, MessagesNameTheFieldAndEchoTheValueReadably) {
  const QByteArray experiment =
      R"({"plant": {"order": 1, "gain": GAIN, "time_constants": [1, 0], "step": 0.1},
          "model": {"left_order": 1, "right_order": 2}, "method": "sign", "seed": 1, FIELDS})";
  // 10 MiB of digits with a non-digit at the end, so the text is invalid only at its last
  // character; the expected message echoes a short prefix followed by U+2026.
  const QByteArray longText = QByteArray(10 * 1024 * 1024, '7') + "x";
  const ValueCase cases[] = {
      {"number beyond the double range", "1", R"("gamma": 1e400, "observations": 10)",
       "gamma: Floating point overflow"},
      {"negative number beyond the range in an integer field", "1",
       R"("gamma": 1, "observations": -1e400)",
       "observations: '-1e400' is not a valid integer value"},
      {"beyond the range inside an array", "1",
       R"("gamma": 1, "observations": 10, "initial_values": {"values": [0, 1E+99999, 0]})",
       "initial_values.values[1]: Floating point overflow"},
      {"a string that looks like such a number stays a string", "1",
       R"("gamma": 1, "observations": 10, "input": "1e400")",
       "input: must be \"white-noise\" or \"step\""},
      {"NUL inside a number text", "1", R"("gamma": "1\u00002", "observations": 10)",
       "gamma: '1\\u00002' is not a valid floating point value"},
      {"NUL inside an integer text", "1", R"("gamma": 1, "observations": "10\u0000")",
       "observations: '10\\u0000' is not a valid integer value"},
      {"NUL and a line feed in a plant row", R"("\u0000\n")", R"("gamma": 1, "observations": 10)",
       "plant.gain: '\\u0000\\u000a' is not a valid floating point value"},
      {"NUL in an unknown field name", "1", R"("gamma": 1, "observations": 10, "g\u0000": 1)",
       "g\\u0000: unknown field"},
      {"10 MB bad number text", "1", "\"gamma\": \"" + longText + "\", \"observations\": 10",
       "gamma: '7777777777777777777777777777777777777777\u2026' is not a valid floating point "
       "value"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy is needed because replace works in place and experiment is const.
    const QByteArray bad =
        QByteArray(experiment).replace("GAIN", c.gain).replace("FIELDS", c.fields);
    // Write reuses bad.json in the fixture's directory for every case.
    const Outcome outcome = Run({Write("bad.json", bad)});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.out.isEmpty());
    // Standard error must be exactly one line: the program prefix, the message and a line feed.
    EXPECT_EQ(outcome.err, QByteArray("talvira-batch: ") + c.message + "\n");
  }
  // The method's name, echoed in quotes.
  const Outcome method = Run({"-"}, QByteArray(experiment)
                                        .replace("GAIN", "1")
                                        .replace("\"sign\"", R"("si\u0000gn")")
                                        .replace("FIELDS", R"("gamma": 1, "observations": 10)"));
  EXPECT_EQ(method.status, 2);
  // Only the start is compared; the list of known methods follows the semicolon.
  EXPECT_TRUE(method.err.startsWith("talvira-batch: method: unknown method \"si\\u0000gn\";"))
      << method.err.constData();
  // A number beyond the range on the small side is the text the dialog would read: zero.
  const Outcome tiny = Run({"-"}, QByteArray(experiment)
                                      .replace("GAIN", "1")
                                      .replace("FIELDS", R"("gamma": 1e-400, "observations": 10)"));
  // Unlike 1e400, which is refused, this value must let the run succeed.
  EXPECT_EQ(tiny.status, 0) << tiny.err.constData();
}

// The seed's documented range, 0..4294967295, in every form.
struct SeedCase {
  const char* name;
  QByteArray seedField;  // "" for none
  QStringList options;
  qint64 seed;  // -1: refused
};

TEST_F(BatchTool, SeedTakesItsWholeRangeInEveryForm) {
  const QByteArray experiment =
      R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
          "model": {"left_order": 1, "right_order": 2}, "method": "sign", "gamma": 0.1,
          "noise_level": 0.1, "observations": 50 SEED})";
  // A "$" prefix marks a hexadecimal string; leading spaces and lower case are accepted, and
  // --seed overrides a seed given in the file.
  const SeedCase cases[] = {
      {"JSON number", R"(, "seed": 4294967295)", {}, 4294967295},
      {"decimal string", R"(, "seed": "4294967295")", {}, 4294967295},
      {"hexadecimal string", R"(, "seed": "$FFFFFFFF")", {}, 4294967295},
      {"lower-case hexadecimal with leading spaces", R"(, "seed": "  $ffffffff")", {}, 4294967295},
      {"--seed decimal", "", {"--seed", "4294967295"}, 4294967295},
      {"--seed hexadecimal", R"(, "seed": 5)", {"--seed", "$FFFFFFFF"}, 4294967295},
      {"zero as a hexadecimal string", R"(, "seed": "$0")", {}, 0},
      {"zero as a number", R"(, "seed": 0)", {}, 0},
      {"JSON number one beyond", R"(, "seed": 4294967296)", {}, -1},
      {"decimal string one beyond", R"(, "seed": "4294967296")", {}, -1},
      {"hexadecimal string one beyond", R"(, "seed": "$100000000")", {}, -1},
      {"negative", R"(, "seed": "-1")", {}, -1},
      {"fraction", R"(, "seed": 1.5)", {}, -1},
      {"--seed one beyond", "", {"--seed", "4294967296"}, -1},
      {"--seed negative", "", {"--seed", "-1"}, -1},
      {"--seed given twice", "", {"--seed", "1", "--seed", "2"}, -1},
  };
  // The first model_theta seen for each accepted seed; every later form of the same seed must
  // match it.
  QHash<qint64, QJsonValue> thetaBySeed;
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = Write("seed.json", QByteArray(experiment).replace("SEED", c.seedField));
    const Outcome outcome = Run(QStringList{file} + c.options);
    if (c.seed < 0) {
      EXPECT_EQ(outcome.status, 2);
      EXPECT_TRUE(outcome.out.isEmpty());
      EXPECT_TRUE(outcome.err.contains("seed")) << outcome.err.constData();
      // A refused case adds nothing to the map.
      continue;
    }
    ASSERT_EQ(outcome.status, 0) << outcome.err.constData();
    EXPECT_EQ(outcome.report().value("seed").toInteger(), c.seed);
    // Every form of one seed gives the same run.
    const QJsonValue theta = outcome.report().value("model_theta");
    if (thetaBySeed.contains(c.seed)) {
      EXPECT_EQ(theta, thetaBySeed.value(c.seed));
    } else {
      thetaBySeed.insert(c.seed, theta);
    }
  }
  // Among the cases only 0 and 4294967295 are accepted, so the map holds exactly these two seeds.
  ASSERT_EQ(thetaBySeed.size(), 2);
  // Different seeds must give different estimates, so equal thetas within a seed show it was read
  // the same way, not that the seed is ignored.
  EXPECT_NE(thetaBySeed.value(0), thetaBySeed.value(4294967295));
}

// With plant changes the rows end with the plant of each iteration and the
// report says how each method settled after each change; without them the
// rows are as they always were.
TEST_F(BatchTool, PlantChangesAddThePlantsColumnsAndTheSettling) {
  const QByteArray experiment = R"({
    "plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
    "model": {"left_order": 1, "right_order": 2}, "method": "rls-forgetting",
    "alpha": 1000, "lambda": 0.95, "observations": 400, "seed": 3 CHANGES})";
  const QString changed = Path("changed.csv");
  const QString fixed = Path("fixed.csv");
  const Outcome withChanges =
      Run({Write("changed.json",
                 QByteArray(experiment).replace("CHANGES", R"(, "plant_changes": [{"at": 200,
                                              "gain": 2, "time_constants": [0.5, 0]}])")),
           "--csv", changed});
  const Outcome without =
      Run({Write("fixed.json", QByteArray(experiment).replace("CHANGES", "")), "--csv", fixed});
  ASSERT_EQ(withChanges.status, 0) << withChanges.err.constData();
  ASSERT_EQ(without.status, 0) << without.err.constData();
  // Not trimmed: only the header and rows 1 and 201 are looked at.
  const QList<QByteArray> rows = ReadAll(changed).split('\n');
  // Three plant columns follow the three model parameters, one for each plant parameter.
  EXPECT_EQ(rows[0],
            "k,u,y,ym,abs_error,theta_1,theta_2,theta_3,plant_theta_1,plant_theta_2,"
            "plant_theta_3");
  EXPECT_EQ(ReadAll(fixed).split('\n')[0], "k,u,y,ym,abs_error,theta_1,theta_2,theta_3");
  // Order 1, KO = 1, T1 = 1, dT = 0.1: b0 = b1 = 0.1 / 2.1 (hand-computed);
  // after the jump KO = 2, T1 = 0.5: b0 = 2 * 0.1 / 1.1.
  EXPECT_NEAR(rows[1].split(',')[8].toDouble(), 0.1 / 2.1, 1e-15);
  // Row 201 is k = 200, the change's iteration, so the new plant already holds there: D0 = 2*0.5 +
  // 0.1 = 1.1 and N0 = 2 * 0.1 = 0.2.
  EXPECT_NEAR(rows[201].split(',')[8].toDouble(), 0.2 / 1.1, 1e-15);
  const QJsonObject report = QJsonDocument::fromJson(withChanges.out).object();
  const QJsonArray changes = report.value("plant_changes").toArray();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0].toObject().value("at").toInt(), 200);
  // A number here means the estimates came within 10 percent after the change.
  EXPECT_TRUE(changes[0].toObject().value("settled_10pct_after").isDouble());
  EXPECT_NEAR(report.value("final_plant_theta").toArray()[0].toDouble(), 0.2 / 1.1, 1e-15);
  EXPECT_GT(report.value("mean_relative_parameter_error").toDouble(), 0.0);
  const QJsonObject plain = QJsonDocument::fromJson(without.out).object();
  EXPECT_FALSE(plain.contains("plant_changes"));
  EXPECT_FALSE(plain.contains("final_plant_theta"));
  // The mean relative parameter error is reported with or without plant changes.
  EXPECT_TRUE(plain.value("mean_relative_parameter_error").isDouble());
}

TEST_F(BatchTool, HelpDocumentsTheFileFormat) {
  const Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.status, 0);
  for (const char* word : {"time_constants",
                           "initial_values",
                           "stochastic-approximation",
                           "observations",
                           "--csv",
                           "output_error",
                           "4 a CSV",
                           "--seeds",
                           "--jobs",
                           "--merge",
                           "\"all\"",
                           "settled_1pct_at",
                           "final_squared_error (null after an arithmetic fault)",
                           "plant_changes",
                           "\"lambda\"",
                           "trace_limit",
                           "drift_variance",
                           "noise_variance",
                           "mean_relative_parameter_error",
                           "settled_10pct_after",
                           "plant_theta_1..plant_theta_P"}) {
    // Each word is looked for anywhere in the help text printed on standard output.
    EXPECT_TRUE(outcome.out.contains(word)) << word;
  }
}

// A name or text with a bidirectional control (U+202E turns the rest of a line
// around) or a line break, quoted by a message or by output_error: escaped.
struct HostileCase {
  const char* name;
  // Prepares the test's directory d and returns the arguments.
  std::function<QStringList(const QString& d)> arguments;
  int status;
  const char* message;      // on standard error, %1 for the directory
  const char* outputError;  // "" for none
};

TEST_F(BatchTool, BidirectionalControlsAndLineBreaksAreEscapedWhereverTextIsQuoted) {
  // U+202E and U+2067 are both bidirectional controls; one is used in paths and names, the other
  // in a file name.
  const QString rlo = QString(QChar(0x202E));
  const QString isolate = QString(QChar(0x2067));
  // 5000 observations, so the CSV case exceeds the 100 KiB limit that the loop sets for every
  // case.
  const QByteArray experiment = QByteArray(kRlsExperiment).replace("500,", "5000,");
  const HostileCase cases[] = {
      {"method name",
       [&](const QString&) {
         return QStringList{
             Write("m.json", QByteArray(kRlsExperiment).replace("\"rls\"", "\"rls\\u202e\""))};
       },
       2, "talvira-batch: method: unknown method \"rls\\u202e\"; expected one of ", ""},
      {"--csv in a directory that does not exist",
       [&](const QString& d) {
         return QStringList{Write("e.json", kRlsExperiment), "--csv",
                            d + "/no" + rlo + "\n/run.csv"};
       },
       2,
       "talvira-batch: --csv: the directory %1/no\\u202e\\u000a of "
       "%1/no\\u202e\\u000a/run.csv does not exist\n",
       ""},
      {"--csv file that cannot be written",
       [&](const QString& d) {
         return QStringList{Write("e.json", experiment), "--csv", d + "/run" + isolate + ".csv"};
       },
       4, "talvira-batch: --csv: %1/run\\u2067.csv: File too large\n",
       "%1/run\\u2067.csv: File too large"},
      {"--merge of a file that is no summary",
       [&](const QString&) {
         // Write places the file, with the control in its name, in the fixture's directory, which
         // is the d of the message.
         return QStringList{"--merge", Write("e" + rlo + ".json", kRlsExperiment)};
       },
       2, "talvira-batch: %1/e\\u202e.json: not the summary of a seed sweep", ""},
      {"--merge of a file that does not exist",
       [&](const QString& d) {
         return QStringList{"--merge", d + "/gone" + rlo + ".json"};
       },
       2, "talvira-batch: %1/gone\\u202e.json: No such file or directory\n", ""},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString d = dir_.path();
    // Every case runs under the 100 KiB limit; only the large --csv run reaches it.
    const Outcome outcome = Run(c.arguments(d), {}, 100);
    EXPECT_EQ(outcome.status, c.status);
    const QByteArray message = QString::fromUtf8(c.message).replace("%1", d).toUtf8();
    // startsWith, because some messages go on after the part that is fixed.
    EXPECT_TRUE(outcome.err.startsWith(message)) << outcome.err.constData();
    EXPECT_FALSE(outcome.err.contains("\xE2\x80\xAE")) << outcome.err.constData();
    // Exactly one line feed: the one in the path must be escaped, so only the message's own ending
    // is left.
    EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.constData();
    // Only the file that cannot be written leaves a report, with output_error; the other cases are
    // refused before any report.
    if (*c.outputError != '\0') {
      EXPECT_EQ(outcome.report().value("output_error").toString(),
                QString::fromUtf8(c.outputError).replace("%1", d));
    }
  }
}

}  // namespace
