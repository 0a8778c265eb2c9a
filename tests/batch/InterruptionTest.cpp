// The batch tool stopped by SIGINT, SIGTERM or SIGHUP: it reports the work it
// finished, says it was interrupted and ends with status 5; a sweep's summary
// holds whole seeds only, and merged with a sweep of the seeds it lacks it is
// the summary of the whole sweep.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>

#include "BatchTool.h"

namespace {

using batch_test::BatchTool;
using batch_test::Outcome;

constexpr int kInterrupted = 5;

const QByteArray kLongExperiment = R"({
  "plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
  "noise_level": 0.01,
  "model": {"left_order": 2, "right_order": 3},
  "method": METHOD,
  "alpha": 1000,
  "gamma": 0.01,
  "observations": OBSERVATIONS
})";

QByteArray LongExperiment(const QByteArray& method, int observations) {
  return QByteArray(kLongExperiment)
      .replace("METHOD", method)
      .replace("OBSERVATIONS", QByteArray::number(observations));
}

// talvira-batch started and left running.
class Running {
 public:
  explicit Running(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral(TALVIRA_BATCH_EXE), arguments);
    EXPECT_TRUE(process_.waitForStarted());
  }

  bool Alive() { return process_.state() == QProcess::Running; }
  void Send(int signal) { ::kill(static_cast<pid_t>(process_.processId()), signal); }

  // Processor time used so far, in clock ticks (utime + stime of /proc/PID/stat).
  long long Ticks() {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process_.processId()));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    // The fields after the name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : 0;
  }

  // Waits, with a deadline, until `ready` holds while the process still runs.
  bool WaitUntil(const std::function<bool()>& ready) {
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
      process_.waitForFinished(5);
      if (!Alive()) return false;
      if (ready()) return true;
    }
    return false;
  }

  Outcome Finish() {
    EXPECT_TRUE(process_.waitForFinished(120000));
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);  // not ended by the signal
    return {process_.exitCode(), process_.readAllStandardOutput(), process_.readAllStandardError()};
  }

 private:
  QProcess process_;
};

struct Signal {
  int number;
  const char* name;
};
const Signal kSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

TEST_F(BatchTool, InterruptedSweepReportsWholeSeedsThatMergeIntoTheWholeSweep) {
  const QString sweep = Write("sweep.json", LongExperiment(R"(["rls", "sign"])", 200));
  constexpr qint64 kFirst = 1000;
  constexpr qint64 kCount = 60000;
  const QString seeds = QStringLiteral("%1:%2").arg(kFirst).arg(kCount);
  const Outcome whole = Run({sweep, "--seeds", seeds, "--jobs", "2"});
  ASSERT_EQ(whole.status, 0) << whole.err.constData();

  for (const Signal& signal : kSignals) {
    SCOPED_TRACE(signal.name);
    Running running({sweep, "--seeds", seeds, "--jobs", "2"});
    // A third of a second of work, of several seconds.
    ASSERT_TRUE(running.WaitUntil([&] { return running.Ticks() >= 30; }))
        << "the sweep ended before it was interrupted";
    running.Send(signal.number);
    const Outcome stopped = running.Finish();
    EXPECT_EQ(stopped.status, kInterrupted) << stopped.err.constData();
    EXPECT_TRUE(stopped.err.isEmpty()) << stopped.err.constData();
    const QJsonObject summary = stopped.report();
    EXPECT_EQ(summary.value("interrupted").toString(), signal.name);

    // The seeds done lie within those asked for and are fewer; every method
    // counts one run per seed.
    qint64 done = 0;
    qint64 next = kFirst;
    QStringList rest;
    for (const QJsonValue& value : summary.value("seeds").toArray()) {
      const qint64 first = value.toObject().value("first").toInteger();
      const qint64 count = value.toObject().value("count").toInteger();
      EXPECT_GE(first, next);
      EXPECT_GE(count, 1);
      if (first > next) rest << QStringLiteral("%1:%2").arg(next).arg(first - next);
      next = first + count;
      done += count;
    }
    if (next < kFirst + kCount) {
      rest << QStringLiteral("%1:%2").arg(next).arg(kFirst + kCount - next);
    }
    EXPECT_LT(done, kCount);
    EXPECT_GT(done, 0);
    const QJsonArray methods = summary.value("methods").toArray();
    ASSERT_EQ(methods.size(), 2);
    for (const QJsonValue& method : methods) {
      EXPECT_EQ(method.toObject().value("runs").toInteger(), done);
    }

    // The seeds it lacks, swept now, and merged with it: the whole sweep.
    QStringList parts{Write("stopped.json", stopped.out)};
    for (const QString& range : rest) {
      const Outcome part = Run({sweep, "--seeds", range, "--jobs", "2"});
      ASSERT_EQ(part.status, 0) << part.err.constData();
      parts << Write(QStringLiteral("rest-%1.json").arg(parts.size()), part.out);
    }
    const Outcome merged = Run(QStringList{"--merge"} + parts);
    ASSERT_EQ(merged.status, 0) << merged.err.constData();
    EXPECT_EQ(merged.out, whole.out);
  }
}

// The end of a FIFO that the test reads, at once or when it is told to.
class FifoReader {
 public:
  FifoReader(const QString& path, bool readAtOnce) : reading_(readAtOnce) {
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Open before the tool starts, so that its writer finds a reader.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(fd_, 0);
    thread_ = std::thread([this] {
      bool writerSeen = false;
      char buffer[1 << 16];
      while (!stop_.load()) {
        pollfd wait{fd_, POLLIN, 0};
        ::poll(&wait, 1, 10);
        if (!reading_.load()) continue;
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got > 0) {
          writerSeen = true;
          bytes_ += got;
        } else if (got == 0 && writerSeen) {
          break;  // the writer closed its end
        }
      }
      ended_.store(true);
    });
  }
  ~FifoReader() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }

  void Read() { reading_.store(true); }
  // Whether rows wait in the FIFO, unread.
  bool Waiting() const {
    pollfd wait{fd_, POLLIN, 0};
    return ::poll(&wait, 1, 0) == 1 && (wait.revents & POLLIN) != 0;
  }
  bool Ended() const { return ended_.load(); }
  long long Bytes() const { return bytes_.load(); }

 private:
  int fd_ = -1;
  std::atomic<bool> reading_;
  std::atomic<bool> ended_{false};
  std::atomic<bool> stop_{false};
  std::atomic<long long> bytes_{0};
  std::thread thread_;
};

TEST_F(BatchTool, InterruptedMethodListReportsTheMethodsThatFinished) {
  // rls writes to a FIFO read as it comes; sign to one not read until the
  // signal is sent, so that sign is under way, waiting, when it comes.
  const QString out = Path("out");
  ASSERT_TRUE(QDir().mkdir(out));
  constexpr int kObservations = 1000000;
  const QString experiment =
      Write("list.json", LongExperiment(R"(["rls", "sign"])", kObservations));
  FifoReader rls(out + "/rls.csv", true);
  FifoReader sign(out + "/sign.csv", false);
  Running running({experiment, "--csv", out, "--jobs", "1", "--seed", "5"});
  ASSERT_TRUE(running.WaitUntil([&] { return rls.Ended() && sign.Waiting(); }));
  running.Send(SIGTERM);
  sign.Read();
  const Outcome stopped = running.Finish();
  EXPECT_EQ(stopped.status, kInterrupted) << stopped.err.constData();
  const QJsonObject report = stopped.report();
  EXPECT_EQ(report.value("interrupted").toString(), "SIGTERM");
  const QJsonArray methods = report.value("methods").toArray();
  ASSERT_EQ(methods.size(), 2);
  const QJsonObject done = methods[0].toObject();
  EXPECT_EQ(done.value("method").toString(), "rls");
  EXPECT_TRUE(done.value("error").isNull());
  EXPECT_EQ(done.value("iterations").toInt(), kObservations + 1);
  EXPECT_TRUE(done.value("final_squared_error").isDouble());
  const QJsonObject stoppedRun = methods[1].toObject();
  EXPECT_EQ(stoppedRun.value("method").toString(), "sign");
  EXPECT_EQ(stoppedRun.value("error").toString(), "interrupted");
  EXPECT_LT(stoppedRun.value("failed_at").toInt(), kObservations + 1);
  EXPECT_EQ(stoppedRun.value("failed_at"), stoppedRun.value("iterations"));
  EXPECT_TRUE(stoppedRun.value("final_squared_error").isNull());
  EXPECT_TRUE(stoppedRun.value("output_error").isNull());
  // Its rows stopped with the run: the FIFO was closed.
  const QDeadlineTimer deadline(60000);
  while (!sign.Ended() && !deadline.hasExpired()) QThread::msleep(5);
  EXPECT_TRUE(sign.Ended());
  EXPECT_GT(sign.Bytes(), 0);

  // The same seed's run of rls alone is what the list reported.
  const Outcome alone =
      Run({Write("rls.json", LongExperiment(R"("rls")", kObservations)), "--seed", "5"});
  QJsonObject expected = alone.report();
  expected.insert("method", "rls");
  EXPECT_EQ(done, expected);
}

TEST_F(BatchTool, InterruptedRunKeepsTheEarlierCsvAndSaysWhereItStopped) {
  constexpr int kObservations = 3000000;
  const QString experiment = Write("run.json", LongExperiment(R"("rls")", kObservations));
  const QString csv = Path("run.csv");
  Write("run.csv", "earlier rows\n");
  Running running({experiment, "--csv", csv});
  // Its temporary file, beside run.csv, has rows in it.
  auto temporaryGrew = [&] {
    for (const QString& name : Listing(dir_.path())) {
      if (name.startsWith("run.csv.") && QFileInfo(Path(name)).size() > (1 << 20)) return true;
    }
    return false;
  };
  ASSERT_TRUE(running.WaitUntil(temporaryGrew)) << "the run ended before it was interrupted";
  running.Send(SIGHUP);
  const Outcome stopped = running.Finish();
  EXPECT_EQ(stopped.status, kInterrupted) << stopped.err.constData();
  const QJsonObject report = stopped.report();
  EXPECT_EQ(report.value("interrupted").toString(), "SIGHUP");
  EXPECT_EQ(report.value("error").toString(), "interrupted");
  EXPECT_GT(report.value("iterations").toInt(), 0);
  EXPECT_LT(report.value("iterations").toInt(), kObservations + 1);
  EXPECT_TRUE(report.value("output_error").isNull());
  EXPECT_EQ(ReadAll(csv), "earlier rows\n");
  EXPECT_EQ(Listing(dir_.path()), (QStringList{"run.csv", "run.json"}));
}

}  // namespace
