#include "FdCount.h"
#include "platform/process/Fifo.h"
#include "platform/process/LineSplitter.h"
#include "platform/process/ToolRunner.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace qfu;

namespace {

ToolCommand command(const QString& program, const QStringList& args)
{
    ToolCommand c;
    c.program = program;
    c.arguments = args;
    return c;
}

// Runs a command collecting its stdout lines.
ToolResult runForLines(ToolCommand c, QStringList* lines)
{
    c.output = ToolOutput::toLines([lines](const QString& l) { lines->append(l); });
    return RunTool(c);
}

QStringList split(const QByteArray& bytes)
{
    QStringList lines;
    LineSplitter s([&](const QString& l) { lines << l; });
    // Fed one byte at a time, so every ending also straddles two reads.
    for (char c : bytes)
        s.feed(&c, 1);
    s.finish();
    return lines;
}

} // namespace

TEST(ToolRunner, ArgumentWithShellCharactersReachesFfmpegUnchanged)
{
    const QString dir = qfutest::freshDir(QStringLiteral("weird"));
    const QString name = QStringLiteral("a b \"q\" 'x' ; $(touch pwned) `id` & | > <\nline2 *.wav");
    const QString path = QDir(dir).filePath(name);
    ToolCommand c = command(QStringLiteral("ffmpeg"),
                            {"-hide_banner", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                             "anullsrc=r=8000:cl=mono", "-t", "0.1", "-y", path});
    const ToolResult r = RunTool(c);
    ASSERT_TRUE(r.succeeded()) << qPrintable(r.describe());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{name});

    QStringList probe;
    const ToolResult p = runForLines(command(QStringLiteral("ffprobe"),
                                             {"-v", "error", "-show_entries", "stream=codec_name,sample_rate",
                                              "-of", "csv=p=0", path}),
                                     &probe);
    ASSERT_TRUE(p.succeeded()) << qPrintable(p.describe());
    EXPECT_EQ(probe, QStringList{"pcm_s16le,8000"});
}

// The 60 s run ends on the cancel: SIGTERM, and SIGKILL after the 500 ms
// grace. The bound leaves the machine room to schedule it: beside builds and
// under the sanitizers the stop took 1.6 s once, and a bound of one second
// then failed a run that had stopped as it should.
TEST(ToolRunner, CancelStopsALongFfmpegRunPromptly)
{
    for (const bool byEvent : {true, false}) {
        SCOPED_TRACE(byEvent ? "cancel event" : "cancel()");
        ManualResetEvent cancel, progressSeen;
        ToolCommand c = command(QStringLiteral("ffmpeg"),
                                {"-hide_banner", "-nostdin", "-re", "-f", "lavfi", "-i",
                                 "testsrc=size=160x120:rate=25", "-t", "60", "-f", "null", "-"});
        c.cancelEvent = &cancel;
        c.error = ToolOutput::toLines([&](const QString& l) {
            if (l.startsWith(QLatin1String("frame=")))
                progressSeen.set();
        });
        ToolRunner runner;
        ToolResult r;
        std::thread worker([&] { r = runner.run(c); });
        // "\r"-ended progress lines arrive as lines. ffmpeg's start alone
        // (200-odd libraries) took over 5 s on a machine busy with builds.
        EXPECT_TRUE(progressSeen.wait(60000));
        QElapsedTimer t;
        t.start();
        if (byEvent)
            cancel.set();
        else
            runner.cancel();
        worker.join();
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_EQ(r.status, ToolResult::Status::Cancelled);
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.describe(), QStringLiteral("cancelled"));
        EXPECT_EQ(runner.processId(), 0);
    }
}

TEST(ToolRunner, MissingProgramIsAClearErrorNotAHang)
{
    QElapsedTimer t;
    t.start();
    const ToolResult r = RunTool(command(QStringLiteral("qfu-no-such-tool"), {"-version"}));
    EXPECT_EQ(r.status, ToolResult::Status::NotFound);
    EXPECT_EQ(r.describe(), QStringLiteral("program not found: qfu-no-such-tool"));
    EXPECT_LT(t.elapsed(), 1000);

    const ToolResult path = RunTool(command(QStringLiteral("/nonexistent/ffmpeg"), {}));
    EXPECT_EQ(path.status, ToolResult::Status::NotFound);

    ToolCommand badDir = command(QStringLiteral("true"), {});
    badDir.workingDirectory = QStringLiteral("/nonexistent/folder");
    const ToolResult d = RunTool(badDir);
    EXPECT_EQ(d.status, ToolResult::Status::StartFailed);
    EXPECT_TRUE(d.error.contains(QStringLiteral("working folder not found")));
}

TEST(ToolRunner, StdoutLinesArriveInOrder)
{
    QStringList lines;
    const ToolResult r = runForLines(command(QStringLiteral("seq"), {"1", "20000"}), &lines);
    ASSERT_TRUE(r.succeeded());
    ASSERT_EQ(lines.size(), 20000);
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], QString::number(i + 1));
}

TEST(ToolRunner, LineEndingsOfAllKinds)
{
    EXPECT_EQ(split("frame= 1\rframe= 2\rdone\r\nnext\nlast"),
              QStringList({"frame= 1", "frame= 2", "done", "next", "last"}));
    EXPECT_EQ(split("a\n\nb\r\r\n"), QStringList({"a", "", "b", ""}));
    EXPECT_EQ(split(""), QStringList());

    QStringList lines;
    const ToolResult r = runForLines(command(QStringLiteral("printf"), {"50%%\\r75%%\\r100%%\\r\\nok"}), &lines);
    ASSERT_TRUE(r.succeeded());
    EXPECT_EQ(lines, QStringList({"50%", "75%", "100%", "ok"}));
}

TEST(ToolRunner, ExitCodesAndSignalsAreReported)
{
    ToolCommand c = command(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-i", "/nonexistent/in.wav",
                                                       "-f", "null", "-"});
    QStringList errors;
    c.error = ToolOutput::toLines([&](const QString& l) { errors << l; });
    const ToolResult r = RunTool(c);
    EXPECT_EQ(r.status, ToolResult::Status::Exited);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.describe(), QStringLiteral("exit code %1").arg(r.exitCode));
    EXPECT_FALSE(errors.isEmpty());

    ToolRunner runner;
    ToolResult killed;
    std::thread worker([&] { killed = runner.run(command(QStringLiteral("sleep"), {"10"})); });
    while (runner.processId() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid_t(runner.processId()), SIGKILL);
    worker.join();
    EXPECT_EQ(killed.status, ToolResult::Status::Signalled);
    EXPECT_EQ(killed.signal, SIGKILL);
    EXPECT_FALSE(killed.succeeded());

    ToolCommand slow = command(QStringLiteral("sleep"), {"10"});
    slow.timeoutMs = 100;
    EXPECT_EQ(RunTool(slow).status, ToolResult::Status::TimedOut);
}

// A tool that failed by itself keeps its own result when a stop arrives
// before its end was seen: another stage failing because of it sets the
// album's stop, and the failure read "cancelled" instead of the tool's error.
TEST(ToolRunner, AToolThatEndedBeforeTheCancelKeepsItsOwnResult)
{
    ToolRunner runner;
    ManualResetEvent stop;
    ToolCommand c = command(QStringLiteral("sh"), {"-c", "echo ended; exit 3"});
    c.cancelEvent = &stop;
    // The line arrives on the runner's thread: it waits there until the
    // tool has ended, unreaped, then stops the run, so the runner's next
    // look sees both the end and the stop.
    c.output = ToolOutput::toLines([&](const QString&) {
        const QString stat = QStringLiteral("/proc/%1/stat").arg(runner.processId());
        for (int i = 0; i < 2000; ++i) {
            QFile f(stat);
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(") Z "))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        stop.set();
    });
    const ToolResult r = runner.run(c);
    EXPECT_EQ(r.status, ToolResult::Status::Exited);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.describe(), QStringLiteral("exit code 3"));
}

TEST(ToolRunner, StdinFromBytesProducerAndFifo)
{
    QStringList lines;
    ToolCommand cat = command(QStringLiteral("cat"), {});
    cat.input = ToolInput::fromBytes("one\ntwo\n");
    ASSERT_TRUE(runForLines(cat, &lines).succeeded());
    EXPECT_EQ(lines, QStringList({"one", "two"}));

    // More than a pipe holds, produced piece by piece while the tool reads.
    int pieces = 0;
    ToolCommand wc = command(QStringLiteral("wc"), {"-c"});
    wc.input = ToolInput::fromProducer([&]() -> QByteArray {
        return pieces++ < 64 ? QByteArray(16384, 'p') : QByteArray();
    });
    lines.clear();
    ASSERT_TRUE(runForLines(wc, &lines).succeeded());
    EXPECT_EQ(lines, QStringList{"1048576"});

    const QString fifo = QDir(qfutest::freshDir()).filePath(QStringLiteral("tarv_wmq_pcm_pp"));
    ASSERT_TRUE(CreateFifo(fifo));
    std::thread writer([&] {
        UniqueFd w;
        ASSERT_EQ(ConnectFifoWriter(fifo, w, nullptr, 5000), FifoConnect::Connected);
        EXPECT_EQ(WriteAll(w.get(), "through the fifo\n", 17, nullptr), IoResult::Done);
    });
    cat.input = ToolInput::file(fifo);
    lines.clear();
    const ToolResult r = runForLines(cat, &lines);
    writer.join();
    ASSERT_TRUE(r.succeeded()) << qPrintable(r.describe());
    EXPECT_EQ(lines, QStringList{"through the fifo"});
}

TEST(ToolRunner, OutputToFilesAndIntoAFifo)
{
    const QString dir = qfutest::freshDir();
    const QString out = QDir(dir).filePath(QStringLiteral("out.txt"));
    ToolCommand echo = command(QStringLiteral("echo"), {"first"});
    echo.output = ToolOutput::file(out);
    ASSERT_TRUE(RunTool(echo).succeeded());
    echo.arguments = QStringList{"second"};
    echo.output = ToolOutput::file(out, true);
    ASSERT_TRUE(RunTool(echo).succeeded());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("first\nsecond\n"));

    // stdout into a FIFO read by this program (the ISO stream's way).
    const QString fifo = QDir(dir).filePath(QStringLiteral("tarv_wmq_mkiso_pp"));
    ASSERT_TRUE(CreateFifo(fifo));
    QByteArray got;
    std::thread reader([&] {
        UniqueFd r;
        ASSERT_EQ(ConnectFifoReader(fifo, r, nullptr, 5000), FifoConnect::Connected);
        char buf[4096];
        qint64 n = 0;
        while (ReadSome(r.get(), buf, sizeof buf, &n, nullptr) == IoResult::Done)
            got.append(buf, n);
    });
    ToolCommand seq = command(QStringLiteral("seq"), {"1", "3"});
    seq.output = ToolOutput::file(fifo);
    const ToolResult r = RunTool(seq);
    reader.join();
    ASSERT_TRUE(r.succeeded()) << qPrintable(r.describe());
    EXPECT_EQ(got, QByteArray("1\n2\n3\n"));

    // No reader ever comes: the run fails after the connect time-out.
    seq.connectTimeoutMs = 50;
    const ToolResult lonely = RunTool(seq);
    EXPECT_EQ(lonely.status, ToolResult::Status::StartFailed);
}

TEST(ToolRunner, WorkingFolderAndEnvironment)
{
    const QString dir = qfutest::freshDir(QStringLiteral("cwd"));
    ToolCommand pwd = command(QStringLiteral("pwd"), {"-P"});
    pwd.workingDirectory = dir;
    QStringList lines;
    ASSERT_TRUE(runForLines(pwd, &lines).succeeded());
    EXPECT_EQ(lines, QStringList{QDir(dir).canonicalPath()});

    ToolCommand env = command(QStringLiteral("printenv"), {"VIDEO_FORMAT"});
    env.environment.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("PAL"));
    lines.clear();
    ASSERT_TRUE(runForLines(env, &lines).succeeded());
    EXPECT_EQ(lines, QStringList{"PAL"});
}

TEST(ToolRunner, NoDescriptorLeaksIntoTheToolOrOutOfTheRun)
{
    // A descriptor opened without close-on-exec, as a careless library might.
    const int stray = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 3);
    const int before = qfutest::openDescriptorCount();
    QStringList fds;
    const ToolResult r = runForLines(command(QStringLiteral("ls"), {"/proc/self/fd"}), &fds);
    ASSERT_TRUE(r.succeeded());
    // 0, 1, 2 and the descriptor ls opened to list the folder.
    EXPECT_LE(fds.size(), 4);
    EXPECT_FALSE(fds.contains(QString::number(stray)));
    EXPECT_EQ(qfutest::openDescriptorCount(), before);
    ::close(stray);
}

TEST(ToolRunner, FindProgramLooksOnPath)
{
    EXPECT_TRUE(FindProgram(QStringLiteral("ffmpeg")).endsWith(QStringLiteral("/ffmpeg")));
    EXPECT_TRUE(FindProgram(QStringLiteral("qfu-no-such-tool")).isEmpty());
    EXPECT_EQ(FindProgram(QStringLiteral("sh"), QStringLiteral("/nonexistent:/bin")), QStringLiteral("/bin/sh"));
    EXPECT_TRUE(FindProgram(QStringLiteral("sh"), QStringLiteral("/nonexistent")).isEmpty());
    EXPECT_TRUE(FindProgram(QStringLiteral("/etc/passwd")).isEmpty()); // not executable
}

TEST(ToolRunner, DisplayStringQuotesWhatNeedsIt)
{
    ToolCommand c = command(QStringLiteral("genisoimage"), {"-dvd-video", "-V", "My Disc", "it's", "."});
    EXPECT_EQ(c.toDisplayString(), QStringLiteral("genisoimage -dvd-video -V 'My Disc' 'it'\\''s' ."));
}

// A tool starts without copying the program: the program's memory is not
// made copy-on-write, so writing it again after a start costs no page faults
// (a fork would cost one a page, with a flush of every processor's address
// cache while drawing threads run).
TEST(ToolRunner, StartingAToolLeavesTheProgramsMemoryUncopied)
{
    constexpr std::size_t kBytes = 64u << 20;
    constexpr long kPages = long(kBytes / 4096);
    std::vector<unsigned char> memory(kBytes, 1); // every page touched
    auto minorFaults = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt;
    };
    for (int start = 0; start < 3; ++start) {
        const ToolResult r = RunTool(command(QStringLiteral("true"), {}));
        ASSERT_TRUE(r.succeeded()) << qPrintable(r.describe());
    }
    const long before = minorFaults();
    for (std::size_t i = 0; i < kBytes; i += 4096)
        memory[i] = 2;
    EXPECT_LT(minorFaults() - before, kPages / 4);
}
