// Experiments kept in files: the status line, opening and saving through the
// batch tool's format, the recent files and the question about unsaved changes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ExperimentFile.h"
#include "ExperimentWriter.h"
#include "ProgramTest.h"

namespace talvira {
namespace {

// Drives the whole program through its menus and modal dialogs to test how experiments go to and
// from files. The ExperimentFileTest fixture gives every program the fixed seed kSeed. Its Open
// and SaveTo helpers call the document directly while a ModalDriver answers or reads any message
// box. Enter and Run type an experiment through the menu items as a student would, and the tests
// then inspect the program's state, its fields, the status line and the files written. Several
// tests run the talvira-batch executable on a saved file and compare its JSON report bit for bit
// with the window's state. PipeWatchdog keeps the named-pipe test from blocking forever.
constexpr std::uint32_t kSeed = 24680;

// An experiment as a student types it into the dialogs.
struct Typed {
  // Plant order typed into the first N1 dialog; `rows` must hold 2 * order + 2 values, e.g. 6 for
  // order 2 and 4 for order 1.
  const char* order;
  QStringList rows;  // KO, T1.., dT
  // True chooses N5 and false chooses N8; the status-line test shows N5 giving "ЕДИНИЧНОЕ
  // СТУПЕНЧАТОЕ".
  bool step;
  const char* noise;
  const char* left;  // nullptr: impulse response with `right` samples
  const char* right;
  QStringList initialValues;  // empty: zero initial values
  // One tick per initial value, read only when `initialValues` is not empty; a missing entry
  // counts as false through QList::value.
  QList<bool> held;
  const char* method;  // menu item N6..N15
  // Answers to the two prompts of N4 in Run, in this order.
  const char* observations;
  const char* coefficient;
};

// Each test gets a fresh program from ProgramTest, and Restart() replaces it mid-test. The helpers
// below reach dialogs and fields through `program` and write their files into `workDir`.
class ExperimentFileTest : public ProgramTest {
 protected:
  // The seed source is in place before the base set-up runs. The second-run test replaces it later
  // through program->Run().
  void SetUp() override {
    // Every program of these tests runs with a fixed seed.
    seedSource = [] { return kSeed; };
    ProgramTest::SetUp();
    // The main window is closed by some tests; the application stays.
    QGuiApplication::setQuitOnLastWindowClosed(false);
  }

  ExperimentDocument& document() { return program->Document(); }
  MainWindow& window() { return program->Main(); }
  // Every file a test writes goes inside workDir, so the tests never touch the user's files.
  QString Path(const QString& name) const { return workDir.filePath(name); }

  // Returns the path so that a call can be nested directly in Open(...). A failure to open is
  // reported but does not stop the test.
  static QString WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    return path;
  }
  // A missing or unreadable file yields a marker text, so `contains` checks on a file that was
  // never written simply come out false.
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
  }

  // Opens without a dialog; an error box is read into `error`.
  bool Open(const QString& path, QString* error = nullptr) {
    ModalDriver driver;
    QString message;
    // An error box is expected only when the caller asks for its message; otherwise no answer is
    // queued for any modal window.
    if (error != nullptr) driver.Expect(ReadError(&message));
    driver.Start();
    const bool opened = document().Open(path);
    // Done() confirms that every queued answer was used while Open ran; the same check follows
    // SaveTo below.
    EXPECT_TRUE(driver.Done());
    if (error != nullptr) *error = message;
    return opened;
  }
  bool SaveTo(const QString& path, QString* error = nullptr) {
    ModalDriver driver;
    QString message;
    if (error != nullptr) driver.Expect(ReadError(&message));
    driver.Start();
    const bool saved = document().SaveTo(path);
    EXPECT_TRUE(driver.Done());
    if (error != nullptr) *error = message;
    return saved;
  }

  // Enters the experiment through the menu and its dialogs.
  void Enter(const Typed& t) {
    // The rows are copied into a local list that the dialog lambda captures by value.
    QStringList rows = t.rows;
    // N1 opens three modal windows in turn: the order prompt, the parameter rows (ParamEdit1..
    // filled in order), and a final confirmation.
    Choose(MenuItem(window(), "N1"),
           {Confirm({{QStringLiteral("Edit1"), QString::fromLatin1(t.order)}}),
            [rows](QWidget* m) {
              for (int i = 0; i < rows.size(); ++i) {
                ModalDriver::TypeInto(m, QStringLiteral("ParamEdit%1").arg(i + 1), rows[i]);
              }
              ModalDriver::PressEnter(m);
            },
            Confirm()});
    // Chooses the input kind before the noise level (N23) and the model structure are entered.
    Choose(MenuItem(window(), t.step ? "N5" : "N8"), {});
    Choose(MenuItem(window(), "N23"), {Confirm({{QStringLiteral("Edit1"), t.noise}})});
    // A null `left` selects the impulse-response model (N22), whose single prompt takes `right` as
    // the number of samples.
    if (t.left != nullptr) {
      Choose(MenuItem(window(), "N21"),
             {Confirm({{QStringLiteral("Edit1"), t.left}, {QStringLiteral("Edit2"), t.right}})});
    } else {
      Choose(MenuItem(window(), "N22"), {Confirm({{QStringLiteral("Edit1"), t.right}})});
    }
    // With no values given, N9 keeps zero initial values; otherwise N20 opens the dialog with one
    // TETA field and one tick box per model parameter.
    if (t.initialValues.isEmpty()) {
      Choose(MenuItem(window(), "N9"), {});
    } else {
      const QStringList values = t.initialValues;
      const QList<bool> held = t.held;
      Choose(MenuItem(window(), "N20"), {[this, values, held](QWidget* m) {
               for (int i = 0; i < values.size(); ++i) {
                 ModalDriver::TypeInto(m, QStringLiteral("TETA%1").arg(i + 1), values[i]);
                 // A click toggles a box, so it is clicked only when its state differs from the
                 // wanted tick; clicking unconditionally would invert boxes that were already
                 // ticked.
                 QCheckBox* box = program->InitialValues().RowChecks()[i];
                 if (box->isChecked() != held.value(i)) QTest::mouseClick(box, Qt::LeftButton);
               }
               ModalDriver::PressEnter(m);
             }});
    }
    // The method item comes last and opens no dialog, so its answer list is empty.
    Choose(MenuItem(window(), t.method), {});
  }

  // "РЕШЕНИЕ" with its prompts answered; the results window is closed.
  void Run(const QString& observations, const QString& coefficient) {
    // N4 asks for the number of observations, then the coefficient, and then shows the results
    // window, which is closed with its "Закрыть" button.
    Choose(MenuItem(window(), "N4"),
           {Confirm({{QStringLiteral("Edit1"), observations}}),
            Confirm({{QStringLiteral("Edit1"), coefficient}}),
            [](QWidget* m) { ModalDriver::ClickButton(m, QStringLiteral("Закрыть")); }});
  }

  // The program's status line, as the user sees it; several tests compare its whole text.
  QString StatusText() const { return program->Main().StatusLine()->text(); }
};

// Keeps a test on a named pipe from hanging: when the test has not finished by
// the deadline, it writes to the pipe (as nothing else does), so that a reader
// blocked on it is freed and the test fails instead of waiting forever.
class PipeWatchdog {
 public:
  // pipe_ is encoded for the file system because ::open needs bytes, not a QString. The thread
  // starts last, once the other members exist.
  PipeWatchdog(const QString& pipe, std::chrono::seconds deadline)
      : pipe_(QFile::encodeName(pipe)), thread_([this, deadline] { Watch(deadline); }) {}
  // Setting finished_ under the lock before notifying means Watch cannot miss the wake-up. join()
  // makes the test wait until the thread has stopped touching the pipe.
  ~PipeWatchdog() {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  // True when something stayed blocked on the pipe until the deadline.
  bool Fired() const { return fired_; }

 private:
  // Sleeps until either the destructor sets finished_ or the deadline passes. Only in the second
  // case does it start prodding the pipe.
  void Watch(std::chrono::seconds deadline) {
    std::unique_lock lock(mutex_);
    // wait_for with a predicate returns true when finished_ became true in time, which means the
    // test ended normally and nothing happens.
    if (wake_.wait_for(lock, deadline, [this] { return finished_; })) return;
    // Set before the first prod, so a test that is freed by the prod still sees that the watchdog
    // fired.
    fired_ = true;
    // Each opening for writing wakes the readers waiting to open it; closing
    // it gives them the end of the file.
    while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return finished_; })) {
      // O_NONBLOCK makes opening for writing fail at once when no reader waits, instead of
      // blocking this thread. The prod is repeated every 50 ms until the destructor ends the loop.
      const int fd = ::open(pipe_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
    }
  }

  // The FIFO's path in the file system's encoding, ready for ::open.
  QByteArray pipe_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool finished_ = false;
  // Atomic because Fired() reads it from the test's thread while Watch writes it.
  std::atomic<bool> fired_ = false;
  // Declared last, so the thread starts only after the mutex, the condition variable and the flags
  // are constructed.
  std::thread thread_;
};

// Three experiments, one per row. The first is order 2 with white noise, a 2/3 difference
// equation, zero initial values and N6. The second is order 1 with step input, 4 impulse samples,
// the second value held, and N10. The third is order 3 with a 3/4 equation: 7 values with the
// third held, and N7.
const Typed kTyped[] = {
    {"2", {"2", "1", "0.5", "0", "0", "0.1"}, false, "0.01", "2", "3", {}, {}, "N6", "500", "1000"},
    {"1",
     {"0.1", "0.3", "0.05", "0.1"},
     true,
     "0.02",
     nullptr,
     "4",
     {"0.5", "0.01", "-0.3", "0"},
     {false, true, false, false},
     "N10",
     "300",
     "0.7"},
    {"3",
     {"1.5", "1", "2", "3", "0.5", "0", "0", "0.5"},
     false,
     "1E-3",
     "3",
     "4",
     {"0.1", "0.2", "0", "0", "0", "0", "0"},
     {false, false, true, false, false, false, false},
     "N7",
     "200",
     "0.05"},
};

// What the window runs, the saved file gives in talvira-batch, bit for bit.
TEST_F(ExperimentFileTest, WindowFileAndBatchToolGiveTheSameNumbers) {
  int index = 0;
  for (const Typed& typed : kTyped) {
    SCOPED_TRACE(index);
    // Each experiment starts from a fresh program, so no setting carries over from the previous
    // row.
    Restart();
    Enter(typed);
    Run(QString::fromLatin1(typed.observations), QString::fromLatin1(typed.coefficient));
    const ExperimentState after = program->State();
    // A run that made no iteration would leave nothing for the batch tool's numbers to match.
    ASSERT_GT(after.run.IterationIndex, 0);

    const QString file = Path(QStringLiteral("window%1.json").arg(index++));
    ASSERT_TRUE(SaveTo(file));
    // The seed used by the run must be written into the file; otherwise the batch tool could not
    // repeat the same noise.
    EXPECT_TRUE(ReadFile(file).contains(QByteArray("\"seed\": ") + QByteArray::number(kSeed)));

    QProcess batch;
    // TALVIRA_BATCH_EXE is a string macro giving the batch executable's path. It gets the saved
    // file as its only argument and prints the JSON report on standard output.
    batch.start(QStringLiteral(TALVIRA_BATCH_EXE), {file});
    ASSERT_TRUE(batch.waitForFinished(60000));
    ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().constData();
    const QJsonObject report = QJsonDocument::fromJson(batch.readAllStandardOutput()).object();
    EXPECT_EQ(report.value("seed").toInteger(), kSeed);
    EXPECT_EQ(report.value("iterations").toInt(), after.run.IterationIndex);
    const QJsonArray plant = report.value("plant_theta").toArray();
    // The plant's parameter vector has 2 * order + 1 entries, e.g. 5 for order 2. The state arrays
    // start at index 1, the JSON arrays at 0, hence i - 1 on the report side.
    ASSERT_EQ(plant.size(), 2 * after.setup.PlantOrder + 1);
    for (int i = 1; i <= plant.size(); ++i) {
      // Comparing the bit patterns demands exactly the same double; unlike ==, it also tells 0.0
      // from -0.0.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(plant.at(i - 1).toDouble()),
                std::bit_cast<std::uint64_t>(after.setup.ObjectTheta[i]))
          << "plant " << i;
    }
    const QJsonArray model = report.value("model_theta").toArray();
    ASSERT_EQ(model.size(), after.setup.ModelParamCount);
    for (int i = 1; i <= model.size(); ++i) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(model.at(i - 1).toDouble()),
                std::bit_cast<std::uint64_t>(after.setup.ModelTheta[i]))
          << "model " << i;
    }
    // The report's final squared error must equal the square of the last output difference
    // exactly, with no tolerance.
    const double error = after.run.ObjectOutput - after.run.ModelOutput;
    EXPECT_EQ(report.value("final_squared_error").toDouble(), error * error);
  }
}

// Batch report's model parameters, compared bit for bit with a state's.
void ExpectBatchGivesModel(const QString& file, const ExperimentState& after, std::uint32_t seed) {
  QProcess batch;
  batch.start(QStringLiteral(TALVIRA_BATCH_EXE), {file});
  // The batch tool gets up to 60 seconds; a non-zero exit prints its standard error with the
  // failure.
  ASSERT_TRUE(batch.waitForFinished(60000));
  ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().constData();
  const QJsonObject report = QJsonDocument::fromJson(batch.readAllStandardOutput()).object();
  EXPECT_EQ(report.value("seed").toInteger(), seed);
  const QJsonArray model = report.value("model_theta").toArray();
  ASSERT_EQ(model.size(), after.setup.ModelParamCount);
  for (int i = 1; i <= model.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(model.at(i - 1).toDouble()),
              std::bit_cast<std::uint64_t>(after.setup.ModelTheta[i]))
        << "model " << i;
  }
}

// A second run with given initial values goes on from the first run's
// estimates; the file saved after it starts from them, so its seed repeats it.
TEST_F(ExperimentFileTest, RunGoingOnFromEstimatesIsSavedWithItsStartingValues) {
  // The seed source hands out 500, 501, …, so the first run uses 500 and the second 501.
  std::uint32_t nextSeed = 500;
  program->Run().SetSeedSource([&nextSeed] { return nextSeed++; });
  // The second row of kTyped has given initial values, so the second run starts from the first
  // run's estimates instead of the typed ones.
  Enter(kTyped[1]);
  const ExperimentSetup typed = program->State().setup;
  Run(QStringLiteral("100"), QStringLiteral("0.7"));
  const ExperimentSetup afterFirst = program->State().setup;
  Run(QStringLiteral("100"), QStringLiteral("0.7"));
  const ExperimentState afterSecond = program->State();
  // The state records the seed of the latest run only.
  ASSERT_EQ(program->State().record.Seed, std::optional<std::uint32_t>(501));

  const QString file = Path(QStringLiteral("second-run.json"));
  ASSERT_TRUE(SaveTo(file));
  // Saving makes the document match its file again.
  EXPECT_FALSE(document().IsModified());
  ExpectBatchGivesModel(file, afterSecond, 501);

  // The file holds the first run's estimates, held where the typed ticks hold;
  // the dialog keeps the values typed.
  ExperimentState back;
  // Loads the saved file into a separate state, away from the window, to see what it says.
  ExperimentFile::Load(ReadFile(file), back);
  for (int i = 1; i <= typed.ModelParamCount; ++i) {
    // The file's starting values are the first run's estimates; the held ticks and the dialog's
    // own values stay as typed.
    EXPECT_EQ(back.setup.InitialTheta[i], afterFirst.ModelTheta[i]) << i;
    EXPECT_EQ(back.setup.FixedChecks[i], typed.FixedChecks[i]) << i;
    EXPECT_EQ(program->State().setup.InitialTheta[i], typed.InitialTheta[i]) << i;
  }
  EXPECT_NE(afterFirst.ModelTheta[1], typed.InitialTheta[1]);
}

// What the dialogs and the status line show after a file is opened. An empty string stands for a
// field the file did not fill, such as `samples` for a difference-equation model.
struct Shown {
  QString plantOrder;
  QStringList plantRows;
  QString left, right, samples, noise, observations, gamma, alpha;
  QStringList initialRows;  // "text" or "text held"
  QString status;
};

TEST_F(ExperimentFileTest, HandWrittenFileFillsTheDialogsAsIfTyped) {
  struct Case {
    const char* name;
    QByteArray file;
    Shown shown;
  };
  // The second case has string numbers, which are accepted like JSON numbers. "$10" is read as
  // hexadecimal, giving 16. 1e-3 shows as "0.001" and 2.5E-2 as "0.025". The noise level the file
  // leaves out shows 0. Only the active method's coefficient is filled: alpha for rls, gamma for
  // the others.
  const Case cases[] = {
      {"the batch tool's example",
       R"({"plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
           "input": "white-noise", "noise_level": 0.01,
           "model": {"left_order": 2, "right_order": 3},
           "method": "rls", "alpha": 1000, "observations": 5000, "seed": 12345})",
       {"2",
        {"2", "1", "0.5", "0", "0", "0.1"},
        "2",
        "3",
        "",
        "0.01",
        "5000",
        "",
        "1000",
        {},
        "ОБЪЕКТ порядка 2: KO=2 T1=1 T2=0.5 T3=0 T4=0 dT=0.1 | РАЗНОСТНОЕ УРАВНЕНИЕ: "
        "левая часть 2, правая часть 3 | НАЧ.УСЛ. НУЛЕВЫЕ | БЕЛЫЙ ШУМ | "
        "ПОМЕХА 0.01 | РЕКУР.МНК"}},
      // The gain goes through the plant dialog's 6-byte rounding.
      {"strings, impulse response, given values",
       R"({"plant": {"order": 1, "gain": "0.1", "time_constants": ["2", "-0.5"], "step": "0.25"},
           "input": "step", "model": {"samples": 3},
           "initial_values": {"values": ["0.5", -1, 1e-3], "fixed": [true, false, true]},
           "method": "simplified-modulus", "gamma": "2.5E-2", "observations": "$10"})",
       {"1",
        {"0.100000000000023", "2", "-0.5", "0.25"},
        "",
        "",
        "3",
        "0",
        "16",
        "0.025",
        "",
        {"0.5 held", "-1", "0.001 held"},
        "ОБЪЕКТ порядка 1: KO=0.100000000000023 T1=2 T2=-0.5 dT=0.25 | "
        "ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ: отсчетов 3 | НАЧ.УСЛ. ЗАДАННЫЕ, фиксировано 2 из 3 | "
        "ЕДИНИЧНОЕ СТУПЕНЧАТОЕ | ПОМЕХА 0 | "
        "УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)"}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Each case gets its own file name, so an earlier case's file cannot be read instead.
    ASSERT_TRUE(Open(WriteFile(Path(QStringLiteral("hand%1.json").arg(index++)), c.file)));
    Shown shown;
    shown.plantOrder = program->PlantOrder().ValueField()->text();
    shown.left = program->ModelOrders().LeftOrderField()->text();
    shown.right = program->ModelOrders().RightOrderField()->text();
    shown.samples = program->ImpulseSamples().ValueField()->text();
    shown.noise = program->NoiseLevel().ValueField()->text();
    shown.observations = program->Observations().ValueField()->text();
    shown.gamma = program->Gamma().ValueField()->text();
    shown.alpha = program->Alpha().ValueField()->text();
    shown.status = StatusText();
    // The plant dialog as the next "ОБЪЕКТ" shows it, then cancelled.
    Choose(MenuItem(window(), "N1"),
           {Confirm(),
            [&](QWidget* m) {
              // The parameter rows are read from the open dialog, which is then escaped, so
              // reading them does not change the plant.
              for (QLineEdit* edit : program->PlantParameters().RowEdits()) {
                shown.plantRows << edit->text();
              }
              ModalDriver::PressEscape(m);
            },
            Cancel()});
    // The initial-values dialog is read only when the file gave values; otherwise the expected
    // list stays empty.
    if (program->State().setup.InitialValuesGiven) {
      Choose(MenuItem(window(), "N20"), {[&](QWidget* m) {
               // Each row is its value text, followed by " held" when its box is ticked, e.g. "0.5
               // held".
               for (size_t i = 0; i < program->InitialValues().RowEdits().size(); ++i) {
                 shown.initialRows << program->InitialValues().RowEdits()[i]->text() +
                                          (program->InitialValues().RowChecks()[i]->isChecked()
                                               ? QStringLiteral(" held")
                                               : QString());
               }
               ModalDriver::PressEscape(m);
             }});
    }
    // All fields are compared one by one, so a failure names the field that differs.
    const Shown& want = c.shown;
    EXPECT_EQ(shown.plantOrder, want.plantOrder);
    EXPECT_EQ(shown.plantRows, want.plantRows);
    EXPECT_EQ(shown.left, want.left);
    EXPECT_EQ(shown.right, want.right);
    EXPECT_EQ(shown.samples, want.samples);
    EXPECT_EQ(shown.noise, want.noise);
    EXPECT_EQ(shown.observations, want.observations);
    EXPECT_EQ(shown.gamma, want.gamma);
    EXPECT_EQ(shown.alpha, want.alpha);
    EXPECT_EQ(shown.initialRows, want.initialRows);
    EXPECT_EQ(shown.status, want.status);
  }
}

// Saving what was opened, then opening and saving that again, changes no byte.
TEST_F(ExperimentFileTest, OpenThenSaveIsByteStable) {
  // The first file's string "0.30000000000000004" is the nearest double above 0.3 and must come
  // back in the same form. The second file has zero observations and no seed.
  const QByteArray handWritten[] = {
      R"({"plant": {"order": 3, "gain": "0.3", "time_constants": [1, 2, 3, "0.7", 0, 0],
          "step": 0.5}, "noise_level": "0.1", "model": {"left_order": 3, "right_order": 4},
          "initial_values": {"values": [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, "0.30000000000000004"]},
          "method": "gradient-modulus", "gamma": 0.001, "observations": 100, "seed": 7})",
      R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
          "input": "step", "model": {"samples": 5}, "method": "sign", "gamma": 1,
          "observations": 0})",
  };
  int index = 0;
  for (const QByteArray& file : handWritten) {
    SCOPED_TRACE(index);
    // The source, the first save and the second save each get their own path. The index is raised
    // only after all three names are made.
    const QString source = WriteFile(Path(QStringLiteral("source%1.json").arg(index)), file);
    const QString first = Path(QStringLiteral("first%1.json").arg(index));
    const QString second = Path(QStringLiteral("second%1.json").arg(index));
    ++index;
    Restart();
    ASSERT_TRUE(Open(source));
    // Only the second save is compared with the first. The hand-written source differs in layout,
    // so it is not compared.
    ASSERT_TRUE(SaveTo(first));
    Restart();
    ASSERT_TRUE(Open(first));
    EXPECT_FALSE(document().IsModified());
    ASSERT_TRUE(SaveTo(second));
    EXPECT_EQ(ReadFile(second).toStdString(), ReadFile(first).toStdString());
  }
  // A file the window made from typed values, with its run's seed.
  Restart();
  // Besides hand-written files, a file the window made after a run, with its seed, must also
  // reopen and save byte for byte the same.
  Enter(kTyped[1]);
  Run(QStringLiteral("50"), QStringLiteral("0.7"));
  ASSERT_TRUE(SaveTo(Path(QStringLiteral("typed.json"))));
  Restart();
  ASSERT_TRUE(Open(Path(QStringLiteral("typed.json"))));
  ASSERT_TRUE(SaveTo(Path(QStringLiteral("typed-again.json"))));
  EXPECT_EQ(ReadFile(Path(QStringLiteral("typed-again.json"))).toStdString(),
            ReadFile(Path(QStringLiteral("typed.json"))).toStdString());
}

// Everything the user can see of the experiment in force, and its file.
struct Snapshot {
  // The settings as ExperimentWriter would write them with no seed, so the seed is compared
  // separately below.
  QByteArray settings;
  QString status;
  QStringList fields;
  QString path;
  std::optional<std::uint32_t> seed;
  // Compared with == at the end of every failed open.
  bool operator==(const Snapshot&) const = default;
};

TEST_F(ExperimentFileTest, BadFileIsReportedByItsFieldAndChangesNothing) {
  const QString good =
      WriteFile(Path(QStringLiteral("good.json")),
                R"({"plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
          "model": {"left_order": 2, "right_order": 3}, "method": "kaczmarz", "gamma": 0.5,
          "observations": 100, "seed": 99})");
  // The good file's seed is 99, so a failed open that kept or reset the seed would show in the
  // snapshot.
  ASSERT_TRUE(Open(good));
  // Changed since it was opened, so the state is not simply the file's.
  Choose(MenuItem(window(), "N23"), {Confirm({{QStringLiteral("Edit1"), QStringLiteral("0.3")}})});
  // Gathers the state's settings, the status line with the file label, eight value fields, the
  // document's path and the recorded seed.
  auto take = [this] {
    Snapshot s;
    // With a noise level of 0.3 now in the setup, a failed open that reloaded the good file would
    // change these bytes.
    s.settings = ExperimentWriter::Write(program->State().setup, std::nullopt);
    s.status = StatusText() + QLatin1Char('|') + window().StatusFile()->text();
    for (QLineEdit* field :
         {program->PlantOrder().ValueField(), program->ModelOrders().LeftOrderField(),
          program->ModelOrders().RightOrderField(), program->ImpulseSamples().ValueField(),
          program->NoiseLevel().ValueField(), program->Observations().ValueField(),
          program->Gamma().ValueField(), program->Alpha().ValueField()}) {
      s.fields << field->text();
    }
    s.path = document().Path();
    s.seed = program->State().record.Seed;
    return s;
  };
  const Snapshot before = take();
  // The file and the state differ before any bad open; that difference must survive all the cases.
  EXPECT_TRUE(document().IsModified());

  const QByteArray plant =
      R"("plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1}, )";
  const QByteArray rest = R"("model": {"samples": 2}, "method": "sign", "gamma": 1,
                             "observations": 10, "seed": 5})";
  struct Case {
    const char* name;
    QByteArray file;  // empty: no such file
    const char* message;
  };
  // Each message is checked only as a part of the error box's text. The "plant that cannot be
  // discretised" case: 2 * (-0.25) + 0.5 = 0, which is the divisor.
  const Case cases[] = {
      {"not JSON", R"({"plant": {"order": 1,)", "файл не в формате JSON: строка 1"},
      {"not an object", "[1, 2]", "файл не в формате JSON: файл должен содержать один объект"},
      {"wrong type", "{" + plant + R"("model": [2], "method": "sign", "gamma": 1,
                                      "observations": 10})",
       "поле «model»: должно быть объектом"},
      {"out of range",
       R"({"plant": {"order": 4, "gain": 1, "time_constants": [1, 0],
                           "step": 0.1}, )" +
           rest.mid(0),
       "поле «plant.order»: должно быть от 1 до 3, а не 4"},
      {"unknown field", "{" + plant + R"("colour": "red", )" + rest,
       "поле «colour»: неизвестное поле"},
      {"not a number", "{" + plant + R"("noise_level": "x", )" + rest,
       "поле «noise_level»: 'x' is not a valid floating point value"},
      {"too few initial values", "{" + plant + R"("initial_values": {"values": [1]}, )" + rest,
       "поле «initial_values.values»: должно содержать значений: 2, а не 1"},
      {"method missing", "{" + plant + R"("model": {"samples": 2}, "observations": 1})",
       "поле «method»: не задано"},
      // 2 T1 + dT = 0: the bilinear substitution divides by zero.
      {"plant that cannot be discretised",
       R"({"plant": {"order": 1, "gain": 1, "time_constants": [-0.25, 0], "step": 0.5}, )" + rest,
       "поле «plant»: объект не дискретизуется (Floating point division by zero)"},
      {"no such file", QByteArray(), "не читается"},
      // What only the batch tool runs is refused rather than cut to its first part.
      {"list of methods",
       "{" + plant + R"("model": {"samples": 2}, "method": ["sign", "kaczmarz"], "gamma": 1,
                        "observations": 10})",
       "поле «method»: несколько методов сравнивает «СРАВНИТЬ МЕТОДЫ…» или talvira-batch"},
      {"seed sweep", "{" + plant + R"("model": {"samples": 2}, "method": "sign", "gamma": 1,
                        "observations": 10, "seeds": {"first": 1, "count": 3}})",
       "поле «seeds»: серию по зернам выполняет talvira-batch"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path(QStringLiteral("bad%1.json").arg(index++));
    // An empty content means no file is written, which gives the "no such file" case.
    if (!c.file.isEmpty()) WriteFile(path, c.file);
    QString error;
    EXPECT_FALSE(Open(path, &error));
    // Every refusal opens with the same words, whatever the field.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Эксперимент не открыт"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    // A failed open changes neither the experiment nor the fields, the status line, the path or
    // the seed.
    EXPECT_TRUE(before == take());
  }
  // Failed opens are not added to the recent files: only the good file, by its absolute path, is
  // listed.
  EXPECT_EQ(document().RecentFiles(), QStringList({QFileInfo(good).absoluteFilePath()}));
}

TEST_F(ExperimentFileTest, StatusLineFollowsEveryCommandWithoutTakingTheFocus) {
  // The status line is a label, not an editable field.
  QLabel* line = window().StatusLine();
  ASSERT_NE(line, nullptr);
  // With NoFocus, neither label can take the keyboard focus from the dialogs and fields.
  EXPECT_EQ(line->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(window().StatusFile()->focusPolicy(), Qt::NoFocus);
  // The line sits inside the main window's status bar.
  EXPECT_EQ(line->parentWidget(), static_cast<QWidget*>(window().statusBar()));

  // The tail that a fresh program shows: white noise, zero noise level and recursive least
  // squares.
  const QString rest = QStringLiteral(" | БЕЛЫЙ ШУМ | ПОМЕХА 0 | РЕКУР.МНК");
  EXPECT_EQ(StatusText(),
            QStringLiteral("объект не задан | модель не задана | НАЧ.УСЛ. НУЛЕВЫЕ") + rest);

  const QString plant = QStringLiteral("ОБЪЕКТ порядка 1: KO=1 T1=2 T2=0 dT=0.1");
  struct Step {
    const char* item;
    std::vector<ModalDriver::Action> answers;
    QString status;
  };
  QString error;
  auto rows = [](QWidget* m) {
    const QStringList texts = {"1", "2", "0", "0.1"};
    for (int i = 0; i < texts.size(); ++i) {
      ModalDriver::TypeInto(m, QStringLiteral("ParamEdit%1").arg(i + 1), texts[i]);
    }
    ModalDriver::PressEnter(m);
  };
  // Only the first two steps' status fields are used; the later expectations are built in
  // `expected`, from shared pieces.
  const Step steps[] = {
      {"N1",
       {Confirm({{QStringLiteral("Edit1"), QStringLiteral("1")}}), rows, Confirm()},
       plant + QStringLiteral(" | модель не задана | НАЧ.УСЛ. НУЛЕВЫЕ") + rest},
      {"N21",
       {Confirm({{QStringLiteral("Edit1"), QStringLiteral("1")},
                 {QStringLiteral("Edit2"), QStringLiteral("2")}})},
       plant +
           QStringLiteral(" | РАЗНОСТНОЕ УРАВНЕНИЕ: левая часть 1, правая часть 2 | "
                          "НАЧ.УСЛ. НУЛЕВЫЕ") +
           rest},
      {"N5", {}, QString()},
      {"N23", {Confirm({{QStringLiteral("Edit1"), QStringLiteral("0.05")}})}, QString()},
      {"N15", {}, QString()},
      // A failed command changes nothing.
      {"N23",
       {Confirm({{QStringLiteral("Edit1"), QStringLiteral("x")}}), ReadError(&error)},
       QString()},
      {"N20",
       {[this](QWidget* m) {
         QTest::mouseClick(program->InitialValues().RowChecks()[1], Qt::LeftButton);
         ModalDriver::PressEnter(m);
       }},
       QString()},
      {"N22", {Confirm({{QStringLiteral("Edit1"), QStringLiteral("4")}})}, QString()},
      {"N9", {}, QString()},
  };
  const QString stepTail = QStringLiteral(" | ЕДИНИЧНОЕ СТУПЕНЧАТОЕ | ПОМЕХА 0.05 | ");
  const QString difference =
      QStringLiteral(" | РАЗНОСТНОЕ УРАВНЕНИЕ: левая часть 1, правая часть 2");
  // expected[i] is the status after steps[i]. expected[5] equals expected[4] because the failed
  // N23 ("x") changed nothing.
  const QString expected[] = {
      steps[0].status,
      steps[1].status,
      plant + difference +
          QStringLiteral(" | НАЧ.УСЛ. НУЛЕВЫЕ | ЕДИНИЧНОЕ СТУПЕНЧАТОЕ | "
                         "ПОМЕХА 0 | РЕКУР.МНК"),
      plant + difference + QStringLiteral(" | НАЧ.УСЛ. НУЛЕВЫЕ") + stepTail +
          QStringLiteral("РЕКУР.МНК"),
      plant + difference + QStringLiteral(" | НАЧ.УСЛ. НУЛЕВЫЕ") + stepTail +
          QStringLiteral("ЗНАКОВЫЙ АЛГОРИТМ"),
      plant + difference + QStringLiteral(" | НАЧ.УСЛ. НУЛЕВЫЕ") + stepTail +
          QStringLiteral("ЗНАКОВЫЙ АЛГОРИТМ"),
      plant + difference + QStringLiteral(" | НАЧ.УСЛ. ЗАДАННЫЕ, фиксировано 1 из 3") + stepTail +
          QStringLiteral("ЗНАКОВЫЙ АЛГОРИТМ"),
      // Parameter 4 was never given: its flag is still the start's 0, held.
      plant +
          QStringLiteral(" | ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ: отсчетов 4 | НАЧ.УСЛ. ЗАДАННЫЕ, "
                         "фиксировано 2 из 4") +
          stepTail + QStringLiteral("ЗНАКОВЫЙ АЛГОРИТМ"),
      plant + QStringLiteral(" | ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ: отсчетов 4 | НАЧ.УСЛ. НУЛЕВЫЕ") + stepTail +
          QStringLiteral("ЗНАКОВЫЙ АЛГОРИТМ"),
  };
  // Each step runs with its own ModalDriver, holding exactly that step's answers.
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    ModalDriver driver;
    for (const ModalDriver::Action& answer : steps[i].answers) driver.Expect(answer);
    driver.Start();
    MenuItem(window(), steps[i].item)->trigger();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(StatusText(), expected[i]);
    // The line must not take the focus after any command.
    EXPECT_NE(QApplication::focusWidget(), line);
  }
  // The failed noise entry shows the number parser's message as it stands.
  EXPECT_EQ(error, QStringLiteral("'x' is not a valid floating point value."));

  // The line changes under a widget that has the focus and keeps it.
  QLineEdit focusHolder;
  // A separate window holds the focus while menu items are triggered without dialogs.
  focusHolder.show();
  focusHolder.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&focusHolder));
  focusHolder.setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &focusHolder);
  const QString beforeInput = StatusText();
  // N8 and then N5 change the input and back, so the status line changes twice while the focus
  // stays on the line edit.
  MenuItem(window(), "N8")->trigger();
  EXPECT_NE(StatusText(), beforeInput);
  EXPECT_EQ(QApplication::focusWidget(), &focusHolder);
  MenuItem(window(), "N5")->trigger();
  EXPECT_EQ(StatusText(), beforeInput);
  EXPECT_EQ(QApplication::focusWidget(), &focusHolder);
  focusHolder.hide();

  // The file's name beside it, marked once the experiment differs from the file.
  EXPECT_EQ(window().StatusFile()->text(), QString());
  // Saving gives the experiment a file, whose name appears beside the status line.
  ASSERT_TRUE(SaveTo(Path(QStringLiteral("опыт.json"))));
  EXPECT_EQ(window().StatusFile()->text(), QStringLiteral("опыт.json"));
  Choose(MenuItem(window(), "N8"), {});
  // The mark depends on whether the experiment differs from the file's content: going back to the
  // saved input with N5 removes it again.
  EXPECT_EQ(window().StatusFile()->text(), QStringLiteral("опыт.json (изменен)"));
  Choose(MenuItem(window(), "N5"), {});
  EXPECT_EQ(window().StatusFile()->text(), QStringLiteral("опыт.json"));
}

TEST_F(ExperimentFileTest, FailedSaveSaysWhyAndKeepsTheOldFile) {
  const QString good =
      WriteFile(Path(QStringLiteral("good.json")),
                R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
          "model": {"samples": 2}, "method": "sign", "gamma": 1, "observations": 10})");
  // The longest name a file may have: the temporary file beside it cannot be made.
  const QString longName = Path(QString(250, QChar('x')) + QStringLiteral(".json"));
  // A directory with a .json name: SaveTo must refuse it without writing anything into it.
  const QString folder = Path(QStringLiteral("folder.json"));
  // The first case's name is 250 x's plus ".json", 255 characters in all; any longer temporary
  // name made beside it is too long.
  ASSERT_TRUE(QDir().mkpath(folder));
  struct Case {
    const char* name;
    QString path;
    bool openFirst;
    const char* why;
    // Applied to the setup after the good file is opened, so it reaches the state without any
    // plant command.
    void (*change)(ExperimentSetup&);  // of the plant after opening, or nullptr
  };
  const Case cases[] = {
      {"temporary file impossible", longName, true, "(File name too long). Прежний файл не изменен",
       nullptr},
      {"a folder of that name", folder, true, "directory). Прежний файл не изменен", nullptr},
      {"no plant defined", Path(QStringLiteral("old.json")), false, "объект не задан", nullptr},
      // A plant command that stored the parameters but not their coefficients.
      {"coefficients not of the parameters", Path(QStringLiteral("old.json")), true,
       "»: объект задан не до конца: его коэффициенты не соответствуют параметрам. Задайте "
       "объект командой «ОБЪЕКТ» заново",
       [](ExperimentSetup& setup) { setup.PlantTimeConstants[1] = Real6::FromLongDouble(4); }},
      // 2 T1 + dT = 0.
      {"parameters that cannot be discretised", Path(QStringLiteral("old.json")), true,
       "»: поле «plant»: объект не дискретизуется (Floating point division by zero)",
       [](ExperimentSetup& setup) {
         setup.PlantTimeConstants[1] = Real6::FromLongDouble(-0.25);
         setup.SamplingStep = 0.5;
       }},
  };
  // Every case restarts the program, so the path and the setup come from that case alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.openFirst) {
      ASSERT_TRUE(Open(good));
    }
    // The first change alters a time constant but not the coefficients derived from it. The second
    // makes 2 * T1 + dT = 0 with T1 = -0.25 and dT = 0.5.
    if (c.change != nullptr) c.change(program->State().setup);
    const QString pathBefore = document().Path();
    QFileInfo target(c.path);
    // The target is filled with known bytes first, to check that a failed save leaves them
    // untouched.
    if (!target.isDir()) WriteFile(c.path, "the old experiment");
    QString error;
    EXPECT_FALSE(SaveTo(c.path, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Эксперимент не сохранен в «")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.why))) << error.toStdString();
    if (!target.isDir()) {
      // For the folder case there are no old bytes to check.
      EXPECT_EQ(ReadFile(c.path), QByteArray("the old experiment"));
    }
    // A failed save keeps the document's path; it does not move to the target.
    EXPECT_EQ(document().Path(), pathBefore);
    // Nothing is left beside it.
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::Files).filter(QStringLiteral(".json.")),
              QStringList());
  }
}

TEST_F(ExperimentFileTest, LeavingWithUnsavedChangesAsksWhatToDo) {
  const QByteArray content =
      R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
          "model": {"samples": 2}, "method": "sign", "gamma": 1, "observations": 10})";
  struct Case {
    const char* name;
    bool open;   // the experiment comes from a file
    bool setUp;  // the experiment is set up without any file
    bool change;
    const char* answer;  // nullptr: no question expected
    bool closes;
    bool savedStep;  // the file holds the changed input afterwards
  };
  const Case cases[] = {
      {"nothing set up, never saved", false, false, false, nullptr, true, false},
      {"opened, nothing changed", true, false, false, nullptr, true, false},
      {"changed: Сохранить", true, false, true, "Сохранить", true, true},
      {"changed: Не сохранять", true, false, true, "Не сохранять", true, false},
      {"changed: Отмена", true, false, true, "Отмена", false, false},
      {"never saved: Сохранить", false, true, true, "Сохранить", true, true},
      {"never saved: Не сохранять", false, true, true, "Не сохранять", true, false},
      {"never saved: Отмена", false, true, true, "Отмена", false, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The file is written in every case, but only the cases with `open` read it through the
    // document.
    const QString path = WriteFile(Path(QStringLiteral("exit%1.json").arg(index)), content);
    // Where "Сохранить" of a never saved experiment is told to write.
    const QString chosen = Path(QStringLiteral("chosen%1.json").arg(index++));
    if (c.open) {
      ASSERT_TRUE(Open(path));
    }
    // Loads the settings straight into the state: set up, but without a file path.
    if (c.setUp) ExperimentFile::Load(content, program->State());
    // N5 switches the input to step; the content has no "input" field, so only a save of the
    // changed experiment puts "step" into the file.
    if (c.change) Choose(MenuItem(window(), "N5"), {});
    // The question is asked only with the window shown; the About window that appears first is
    // confirmed and the test waits for the scheme picture.
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    {
      ModalDriver about;
      about.Expect(Confirm());
      about.Start();
      ASSERT_TRUE(QTest::qWaitFor([&] { return window().SchemePicture() != nullptr; }, 5000));
    }
    QString question;
    ModalDriver driver;
    if (c.answer != nullptr) {
      const QString answer = QString::fromUtf8(c.answer);
      // Records the question's text, checks the box's object name and clicks the case's answer.
      driver.Expect([&question, answer](QWidget* m) {
        question = ModalDriver::MessageText(m);
        EXPECT_EQ(m->objectName(), QStringLiteral("UnsavedChangesBox"));
        ModalDriver::ClickButton(m, answer);
      });
      // For a never saved experiment, "Сохранить" also leads to a file dialog, which is answered
      // with `chosen`.
      if (!c.open && answer == QStringLiteral("Сохранить")) {
        driver.Expect([&chosen](QWidget* m) {
          auto* dialog = qobject_cast<QFileDialog*>(m);
          ASSERT_NE(dialog, nullptr) << m->windowTitle().toStdString();
          dialog->selectFile(chosen);
          static_cast<QDialog*>(dialog)->accept();
        });
      }
    }
    driver.Start();
    // N17 is the item under test: afterwards the window is hidden when the program closed it and
    // still visible when the answer was "Отмена".
    MenuItem(window(), "N17")->trigger();
    EXPECT_TRUE(driver.Done());
    // Expected count of modal windows: 0 with no question, 2 for "Сохранить" without a file
    // (question and file dialog), and 1 otherwise.
    EXPECT_EQ(driver.Seen().size(), c.answer == nullptr ? 0 : !c.open && c.savedStep ? 2 : 1);
    if (c.answer != nullptr) {
      EXPECT_EQ(question, c.open ? QStringLiteral("Эксперимент «%1» изменен. Сохранить изменения?")
                                       .arg(QFileInfo(path).fileName())
                                 : QStringLiteral("Эксперимент изменен и не сохранен в файл. "
                                                  "Сохранить его?"));
    }
    EXPECT_EQ(window().isVisible(), !c.closes);
    // For a never saved case, `chosen` usually does not exist and reads as the unreadable marker,
    // which lacks "step", giving false.
    EXPECT_EQ(ReadFile(c.open ? path : chosen).contains("\"input\": \"step\""), c.savedStep);
    if (!c.open) {
      // The chosen file exists only after "Сохранить" was answered.
      EXPECT_EQ(QFileInfo::exists(chosen), c.savedStep);
    }
    window().hide();
  }
}

// Ctrl+O, Ctrl+S and Ctrl+Shift+S, pressed in the main window, reach the
// experiment's items; no designed item has a key.
TEST_F(ExperimentFileTest, ExperimentItemsHaveTheUsualKeys) {
  // Every action named N followed by a digit must have no shortcut, so the experiment keys cannot
  // clash with them.
  for (QAction* action : window().findChildren<QAction*>()) {
    const QString name = action->objectName();
    if (name.size() > 1 && name.startsWith(QLatin1Char('N')) && name[1].isDigit()) {
      EXPECT_TRUE(action->shortcut().isEmpty()) << name.toStdString();
    }
  }
  // The About window is confirmed first, as in the unsaved-changes test, so it does not take the
  // keys.
  window().show();
  {
    ModalDriver about;
    about.Expect(Confirm());
    about.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().SchemePicture() != nullptr; }, 5000));
  }
  const QString path =
      WriteFile(Path(QStringLiteral("keys.json")),
                R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
          "model": {"samples": 2}, "method": "sign", "gamma": 1, "observations": 10})");
  const QString copy = Path(QStringLiteral("keys-copy.json"));
  // Builds an answer that records the file dialog's title, selects `file` and accepts the dialog.
  auto choosing = [](const QString& file, QString* title) {
    return [file, title](QWidget* m) {
      *title = m->windowTitle();
      auto* dialog = qobject_cast<QFileDialog*>(m);
      ASSERT_NE(dialog, nullptr) << m->windowTitle().toStdString();
      dialog->selectFile(file);
      static_cast<QDialog*>(dialog)->accept();
    };
  };
  // Returns how many modal windows were answered while the keys were handled.
  auto press = [this](Qt::KeyboardModifiers modifiers, Qt::Key key,
                      std::initializer_list<ModalDriver::Action> answers) {
    // The keys reach the window that is active: the main window, once the
    // window shown last (the About window, a file dialog) has gone.
    window().activateWindow();
    // Up to 5 s are allowed for the main window to become active again after a dialog closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window(); }, 5000));
    ModalDriver driver;
    for (const ModalDriver::Action& answer : answers) driver.Expect(answer);
    driver.Start();
    // The keys go to the central widget, so they must work as window-wide shortcuts, not only as
    // menu keys.
    QTest::keyClick(window().centralWidget(), key, modifiers);
    EXPECT_TRUE(QTest::qWaitFor([&driver] { return driver.Done(); }, 5000));
    return driver.Seen().size();
  };
  QString title;
  EXPECT_EQ(press(Qt::ControlModifier, Qt::Key_O, {choosing(path, &title)}), 1u);
  EXPECT_EQ(title, QStringLiteral("Открыть эксперимент"));
  EXPECT_EQ(document().Path(), path);

  // Ctrl+S writes the file in force without asking.
  Choose(MenuItem(window(), "N5"), {});
  ASSERT_TRUE(document().IsModified());
  // With a file in force and the experiment modified, Ctrl+S writes without any dialog; the file
  // then contains the step input.
  EXPECT_EQ(press(Qt::ControlModifier, Qt::Key_S, {}), 0u);
  EXPECT_FALSE(document().IsModified());
  EXPECT_TRUE(ReadFile(path).contains("\"input\": \"step\""));

  title.clear();
  // Ctrl+Shift+S always asks for a name and moves the document to the copy.
  EXPECT_EQ(press(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S, {choosing(copy, &title)}),
            1u);
  EXPECT_EQ(title, QStringLiteral("Сохранить эксперимент как"));
  EXPECT_EQ(document().Path(), copy);
  EXPECT_TRUE(QFileInfo::exists(copy));
  window().hide();
}

TEST_F(ExperimentFileTest, RecentExperimentsAreTheLastFiveAndReopen) {
  QStringList paths;
  for (int i = 1; i <= 6; ++i) {
    const QByteArray content = R"({"plant": {"order": 1, "gain": )" + QByteArray::number(i) +
                               R"(, "time_constants": [1, 0], "step": 0.1}, "model": {"samples": 2},
            "method": "sign", "gamma": 1, "observations": 10})";
    paths << WriteFile(Path(QStringLiteral("e%1.json").arg(i)), content);
    ASSERT_TRUE(Open(paths.last()));
  }
  // Six files are opened; the oldest, e1.json, drops out of the list.
  const QStringList newestFirst = {paths[5], paths[4], paths[3], paths[2], paths[1]};
  EXPECT_EQ(document().RecentFiles(), newestFirst);

  // Kept from one start to the next, and shown in the menu.
  Restart();
  // The list survives a restart, so it is stored outside the program object.
  EXPECT_EQ(document().RecentFiles(), newestFirst);
  auto* menu = window().findChild<QMenu*>(QStringLiteral("RecentExperiments"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 5);
  // Entry 3 of the menu is paths[3] (e4.json), shown with a number, two spaces and the native
  // path.
  EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("3  ") + QDir::toNativeSeparators(paths[3]));
  // e4.json was written with gain 4; reopening it moves it to the front, and the list stays at
  // five.
  MenuItem(window(), "RecentExperiment3")->trigger();
  EXPECT_EQ(document().Path(), paths[3]);
  EXPECT_EQ(program->State().setup.PlantGain.ToDouble(), 4.0);
  EXPECT_EQ(document().RecentFiles().first(), paths[3]);
  EXPECT_EQ(document().RecentFiles().size(), 5);
}

// The menu's items go through the standard file dialogs with the format's filter.
TEST_F(ExperimentFileTest, MenuItemsUseTheFileDialogs) {
  auto* menu = window().findChild<QMenu*>(QStringLiteral("ExperimentMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QStringLiteral("ЭКСПЕРИМЕНТ"));
  // The experiment menu is the last one in the menu bar.
  EXPECT_EQ(window().menuBar()->actions().last()->menu(), menu);
  QStringList captions;
  // Separators have empty text, which is why the captions contain QString() between the groups.
  for (QAction* action : menu->actions()) captions << action->text();
  EXPECT_EQ(captions, QStringList({QStringLiteral("Открыть эксперимент…"),
                                   QStringLiteral("Сохранить эксперимент…"),
                                   QStringLiteral("Сохранить эксперимент как…"), QString(),
                                   QStringLiteral("Недавние эксперименты"), QString(),
                                   QStringLiteral("Изменения объекта во времени…")}));

  const QString source =
      WriteFile(Path(QStringLiteral("source.json")),
                R"({"plant": {"order": 1, "gain": 3, "time_constants": [1, 0], "step": 0.1},
          "model": {"samples": 2}, "method": "sign", "gamma": 1, "observations": 10})");
  // When anything other than a file dialog appears, the test fails and that window is closed, so
  // the test cannot wait for it.
  auto choose = [](const QString& path, QStringList* filters) {
    return [path, filters](QWidget* m) {
      auto* dialog = qobject_cast<QFileDialog*>(m);
      if (dialog == nullptr) {
        ADD_FAILURE() << "no file dialog: " << m->windowTitle().toStdString();
        m->close();
        return;
      }
      *filters = dialog->nameFilters();
      dialog->selectFile(path);
      static_cast<QDialog*>(dialog)->accept();  // the file dialog's own accept
    };
  };
  QStringList openFilters;
  Choose(MenuItem(window(), "OpenExperiment"), {choose(source, &openFilters)});
  // Both dialogs offer the one format filter; the opened file's gain is 3.
  EXPECT_EQ(openFilters, QStringList({QStringLiteral("Эксперимент Тальвиры (*.json)")}));
  EXPECT_EQ(document().Path(), source);
  EXPECT_EQ(program->State().setup.PlantGain.ToDouble(), 3.0);

  // "Сохранить эксперимент…" writes to the file in force without asking.
  Choose(MenuItem(window(), "N5"), {});
  // With a file in force, "SaveExperiment" writes to it at once, so the driver gets no answers.
  Choose(MenuItem(window(), "SaveExperiment"), {});
  EXPECT_TRUE(ReadFile(source).contains("\"input\": \"step\""));

  QStringList saveFilters;
  // The name has no extension, to show that the filter adds ".json".
  const QString copy = Path(QStringLiteral("copy"));
  Choose(MenuItem(window(), "SaveExperimentAs"), {choose(copy, &saveFilters)});
  EXPECT_EQ(saveFilters, QStringList({QStringLiteral("Эксперимент Тальвиры (*.json)")}));
  // The copy is the same experiment with the same seed, so its bytes equal the saved source's.
  EXPECT_EQ(document().Path(), copy + QStringLiteral(".json"));
  EXPECT_EQ(ReadFile(copy + QStringLiteral(".json")), ReadFile(source));
}

// talvira EXPERIMENT.json: the file is opened once the About window is closed.
TEST_F(ExperimentFileTest, FileGivenAtStartOpensAfterAbout) {
  const QString path =
      WriteFile(Path(QStringLiteral("start.json")),
                R"({"plant": {"order": 1, "gain": 5, "time_constants": [1, 0], "step": 0.1},
          "model": {"samples": 2}, "method": "sign", "gamma": 1, "observations": 10,
          "seed": 31337})");
  // The start file is given before the window is shown; its seed 31337 must reach the state.
  window().SetStartExperiment(path);
  QString pathDuringAbout = QStringLiteral("<not shown>");
  ModalDriver driver;
  driver.Expect([&](QWidget* m) {
    // Records the document's path while the About window is still up; it must still be empty then.
    pathDuringAbout = document().Path();
    ModalDriver::PressEnter(m);
  });
  driver.Start();
  window().show();
  // Waits for the file to be opened after the About window is gone, for up to 5 s.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !document().Path().isEmpty(); }, 5000));
  EXPECT_EQ(driver.Seen(), QStringList({kAboutTitle}));
  EXPECT_EQ(pathDuringAbout, QString());
  EXPECT_EQ(document().Path(), path);
  EXPECT_EQ(program->State().setup.PlantGain.ToDouble(), 5.0);
  // The seed in a file the user opened becomes the recorded seed, as if a run had used it.
  EXPECT_EQ(program->State().record.Seed, std::optional<std::uint32_t>(31337));
  EXPECT_TRUE(StatusText().startsWith(QStringLiteral("ОБЪЕКТ порядка 1: KO=5 ")));
  window().hide();
}

// A named pipe with no writer is refused at once, from the command line, the
// open command and the recent files, and the window goes on handling events.
TEST_F(ExperimentFileTest, NamedPipeIsRefusedWithoutBlocking) {
  const QString good =
      WriteFile(Path(QStringLiteral("good.json")),
                R"({"plant": {"order": 1, "gain": 4, "time_constants": [1, 0], "step": 0.1},
          "model": {"samples": 2}, "method": "sign", "gamma": 1, "observations": 10})");
  const QString pipe = Path(QStringLiteral("pipe.json"));
  // A FIFO with no writer, readable by its owner only; opening it for reading without O_NONBLOCK
  // would block until a writer appears.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // The refusal names the pipe and why, and the test expects the same text on all three ways.
  const QString expected = QStringLiteral(
                               "Эксперимент не открыт: файл «%1» не читается (это "
                               "именованный канал, а не обычный файл)")
                               .arg(pipe);
  auto fileDialogChoosing = [](const QString& path) {
    return [path](QWidget* m) {
      auto* dialog = qobject_cast<QFileDialog*>(m);
      if (dialog == nullptr) {
        ADD_FAILURE() << "no file dialog: " << m->windowTitle().toStdString();
        m->close();
        return;
      }
      dialog->selectFile(path);
      static_cast<QDialog*>(dialog)->accept();
    };
  };
  enum class Way { CommandLine, OpenCommand, RecentFile };
  for (const Way way : {Way::CommandLine, Way::OpenCommand, Way::RecentFile}) {
    SCOPED_TRACE(static_cast<int>(way));
    Restart();
    ASSERT_TRUE(Open(good));
    QString message;
    {
      // The watchdog lives only in this block, so its destructor joins the thread before the
      // results are checked.
      const PipeWatchdog watchdog(pipe, std::chrono::seconds(10));
      switch (way) {
        case Way::CommandLine: {
          // As for a file given on the command line, the pipe is opened after the About window,
          // whose answer is queued first.
          window().SetStartExperiment(pipe);
          ModalDriver driver;
          driver.Expect([](QWidget* m) { ModalDriver::PressEnter(m); });  // the About window
          driver.Expect(ReadError(&message));
          driver.Start();
          window().show();
          // Up to 15 s, longer than the watchdog's 10 s deadline, so a blocked open is freed and
          // reported through Fired rather than timing out.
          EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 15000));
          window().hide();
          break;
        }
        case Way::OpenCommand:
          Choose(MenuItem(window(), "OpenExperiment"),
                 {fileDialogChoosing(pipe), ReadError(&message)});
          break;
        case Way::RecentFile:
          // Goes through the document directly, without any dialog.
          EXPECT_FALSE(Open(pipe, &message));
          break;
      }
      // If the watchdog fired, something waited on the pipe until the deadline.
      EXPECT_FALSE(watchdog.Fired()) << "the window waited for a writer to the pipe";
    }
    // The message is compared in full, including the reason in parentheses.
    EXPECT_EQ(message, expected);
    // The experiment in force stays, and the window keeps handling events.
    EXPECT_EQ(document().Path(), good);
    EXPECT_EQ(program->State().setup.PlantGain.ToDouble(), 4.0);
    bool handled = false;
    // A zero-delay timer handled within 5 s shows that the event loop is still running.
    QTimer::singleShot(0, &window(), [&handled] { handled = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, 5000));
  }
}

// A file's name is quoted with its direction characters and line breaks shown
// as escapes: they neither reverse the message nor break it into lines.
TEST_F(ExperimentFileTest, FileNamesInMessagesShowTheirControlCharacters) {
  // U+202E and U+2066 are Unicode direction controls and \n a line break; all three are legal in
  // POSIX file names.
  const QString name = QStringLiteral("a\u202Eb\nc\u2066d.json");
  const QString shown = Path(QStringLiteral("a\\u202eb\\u000ac\\u2066d.json"));
  QString openError;
  // Nothing exists at this name yet, so the open fails with the system's "No such file or
  // directory".
  EXPECT_FALSE(Open(Path(name), &openError));
  EXPECT_EQ(openError.toStdString(),
            QStringLiteral("Эксперимент не открыт: файл «%1» не читается (No such file "
                           "or directory)")
                .arg(shown)
                .toStdString());
  QString saveError;
  // No plant was set, so the save is refused before anything is written, and the name is escaped
  // in that message too.
  EXPECT_FALSE(SaveTo(Path(name), &saveError));
  EXPECT_EQ(saveError.toStdString(),
            QStringLiteral("Эксперимент не сохранен в «%1»: объект не задан. Задайте его "
                           "командой «ОБЪЕКТ».")
                .arg(shown)
                .toStdString());
  // Unsaved changes are asked about by the file's name.
  WriteFile(Path(name), R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0],
                           "step": 0.1}, "model": {"samples": 2}, "method": "sign", "gamma": 1,
                           "observations": 10})");
  ASSERT_TRUE(Open(Path(name)));
  // N5 changes the opened experiment, so MayDiscard must ask.
  Choose(MenuItem(window(), "N5"), {});
  QString question;
  ModalDriver driver;
  driver.Expect([&question](QWidget* m) {
    question = ModalDriver::MessageText(m);
    ModalDriver::ClickButton(m, QStringLiteral("Отмена"));
  });
  driver.Start();
  // "Отмена" means the changes may not be discarded, so MayDiscard returns false.
  EXPECT_FALSE(document().MayDiscard());
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(question.toStdString(),
            QStringLiteral("Эксперимент «a\\u202eb\\u000ac\\u2066d.json» изменен. "
                           "Сохранить изменения?")
                .toStdString());
}

// Run twice by ctest: in the C locale and in a locale with a decimal comma.
// The file always has ".", the dialogs and the status line the user's separator.
using ExperimentFileLocaleTest = ExperimentFileTest;

TEST_F(ExperimentFileLocaleTest, FieldsTakeTheUsersSeparatorAndTheFileKeepsItsOwn) {
  // Turns a text with "." into the system locale's form, e.g. "0.01" into "0,01" under a decimal
  // comma.
  auto local = [](QString text) {
    return text.replace(QChar('.'), QLocale::system().decimalPoint());
  };
  const QByteArray content =
      R"({"plant": {"order": 1, "gain": "0.1", "time_constants": [1, 0], "step": 0.1},
          "noise_level": 0.01, "model": {"samples": 2}, "method": "kaczmarz",
          "gamma": 0.025, "observations": 10})";
  // The gain is stored through the 6-byte rounding, so it shows as 0.100000000000023.
  ASSERT_TRUE(Open(WriteFile(Path(QStringLiteral("local.json")), content)));
  EXPECT_EQ(program->NoiseLevel().ValueField()->text(), local("0.01"));
  EXPECT_EQ(program->Gamma().ValueField()->text(), local("0.025"));
  EXPECT_TRUE(StatusText().startsWith(
      local(QStringLiteral("ОБЪЕКТ порядка 1: KO=0.100000000000023 T1=1 T2=0 dT=0.1")) +
      QStringLiteral(" | ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ: отсчетов 2")))
      << StatusText().toStdString();
  // Confirming the noise dialog as the file filled it stores the same value.
  Choose(MenuItem(window(), "N23"), {Confirm()});
  // Confirming the field as the file filled it reads it back in the user's locale to exactly 0.01,
  // so nothing counts as changed.
  EXPECT_EQ(program->State().setup.NoiseLevel, 0.01);
  EXPECT_FALSE(document().IsModified());
  // The saved file uses "." whatever the locale; the gain is written as its rounded value, not as
  // the file's "0.1".
  ASSERT_TRUE(SaveTo(Path(QStringLiteral("saved.json"))));
  const QByteArray saved = ReadFile(Path(QStringLiteral("saved.json")));
  EXPECT_TRUE(saved.contains("\"gain\": 0.100000000000023,")) << saved.constData();
  EXPECT_TRUE(saved.contains("\"noise_level\": 0.01,")) << saved.constData();
  EXPECT_TRUE(saved.contains("\"gamma\": 0.025,")) << saved.constData();
}

}  // namespace
}  // namespace talvira
