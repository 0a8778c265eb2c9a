// Runs the built programs with the options every installed program answers.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace {

// One run of a built program and what it must give. An empty out or errContains skips that check,
// while each entry of outContains is looked for on its own.
struct Case {
  const char* what;
  const char* program;
  QStringList arguments;
  bool display;  // false: no X display, and Qt told to use X (it aborts if it tries)
  int status;
  QByteArray out;           // exact standard output, unless empty
  QStringList outContains;  // lines or words expected in it
  QByteArray errContains;   // expected in standard error, unless empty
};

// The expected version lines are built from the TALVIRA_VERSION macro given to the build, so they
// follow whatever version is built.
const QByteArray kVersion = TALVIRA_VERSION;

struct Outcome {
  // Stays -1 when the process did not exit normally. No case expects -1, so a crash always fails
  // the status check.
  int status = -1;
  QByteArray out;
  QByteArray err;
};

Outcome RunProgram(const QString& program, const QStringList& arguments, bool display) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Both display variables are dropped so that no case can reach a real display, and
  // QT_QPA_PLATFORM alone decides the platform.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // offscreen lets the window program start without a display. With xcb and no DISPLAY, Qt aborts
  // if it tries to open its platform, so those cases show that the option is answered before that.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                     display ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForStarted());
  // Closing standard input means a program that reads it sees end of file at once instead of
  // waiting.
  process.closeWriteChannel();
  // Waits up to 60 seconds. A timeout fails the expectation, but whatever output is available is
  // still returned and checked.
  EXPECT_TRUE(process.waitForFinished(60000));
  const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {status, process.readAllStandardOutput(), process.readAllStandardError()};
}

// Exit status 2 marks a usage error. --version is still answered after a file argument, even a
// missing one, and after Qt's own "-platform offscreen".
TEST(CommandLine, VersionAndHelpOfBothPrograms) {
  const Case cases[] = {
      {"batch --version",
       TALVIRA_BATCH_EXE,
       {"--version"},
       false,
       0,
       "talvira-batch " + kVersion + "\n",
       {},
       {}},
      {"batch -v", TALVIRA_BATCH_EXE, {"-v"}, false, 0, "talvira-batch " + kVersion + "\n", {}, {}},
      {"batch --help",
       TALVIRA_BATCH_EXE,
       {"--help"},
       false,
       0,
       {},
       {"Usage: ", "EXPERIMENT", "--csv <FILE>", "--seed <N>", "-v, --version", "-h, --help"},
       {}},
      {"batch, version after a file",
       TALVIRA_BATCH_EXE,
       {"missing.json", "--version"},
       false,
       0,
       "talvira-batch " + kVersion + "\n",
       {},
       {}},
      {"batch, unknown option", TALVIRA_BATCH_EXE, {"--colour"}, false, 2, {}, {}, "colour"},
      {"window --version without a display",
       TALVIRA_EXE,
       {"--version"},
       false,
       0,
       "talvira " + kVersion + "\n",
       {},
       {}},
      {"window -v without a display",
       TALVIRA_EXE,
       {"-v"},
       false,
       0,
       "talvira " + kVersion + "\n",
       {},
       {}},
      {"window --help without a display",
       TALVIRA_EXE,
       {"--help"},
       false,
       0,
       {},
       {"Usage: ", "adjustable model", "-v, --version", "-h, --help", "[EXPERIMENT]",
        "--lang <LANGUAGE>"},
       {}},
      {"window, Qt's own option first",
       TALVIRA_EXE,
       {"-platform", "offscreen", "--version"},
       false,
       0,
       "talvira " + kVersion + "\n",
       {},
       {}},
      {"window, unknown option",
       TALVIRA_EXE,
       {"--colour"},
       true,
       2,
       "",
       {},
       "talvira: Unknown option 'colour'."},
      {"window, two experiment files",
       TALVIRA_EXE,
       {"a.json", "b.json"},
       true,
       2,
       "",
       {},
       "talvira: Only one experiment file can be opened."},
      {"window, unknown language",
       TALVIRA_EXE,
       {"--lang", "de"},
       true,
       2,
       "",
       {},
       "talvira: Unknown language 'de': the program speaks ru and en."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The program paths come from narrow-string macros and are read as local 8-bit text.
    const Outcome outcome = RunProgram(QString::fromLocal8Bit(c.program), c.arguments, c.display);
    EXPECT_EQ(outcome.status, c.status) << outcome.err.constData();
    if (!c.out.isEmpty()) {
      EXPECT_EQ(outcome.out, c.out);
    }
    for (const QString& part : c.outContains) {
      EXPECT_TRUE(outcome.out.contains(part.toUtf8())) << qPrintable(part) << " not in\n"
                                                       << outcome.out.constData();
    }
    if (!c.errContains.isEmpty()) {
      EXPECT_TRUE(outcome.err.contains(c.errContains)) << outcome.err.constData();
    }
    // Whatever the other checks, a failing run must print nothing to standard output; those cases
    // give an empty out, so the exact check above is skipped for them.
    if (c.status != 0) {
      EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.constData();
    }
  }
}

}  // namespace
