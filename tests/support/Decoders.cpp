/*
 * Finds a process's decoder children through /proc, judges by processor time whether they are at
 * work, builds a xar and sets variables that steer such children. busyDecoder asks busyDecoders,
 * which polls decoders and busyTicksOf until enough children qualify. The two guard classes change
 * this process's own environment, so a child has to start while the guard lives to inherit the
 * setting. Their destructors remove the variable rather than restore an earlier value.
 */
#include "tests/support/Decoders.h"

#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdlib>
#include <string>

#include <sys/wait.h>

namespace {

/// Threads and processes come and go while they are looked at.
QByteArray readIfThere(const QString &path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

/// Clock ticks that a process has spent on the processor.
long busyTicksOf(pid_t process)
{
    const QByteArray status = readIfThere("/proc/" + QString::number(process) + "/stat");
    // The process name may hold spaces and parentheses, so the split starts after the last ')'.
    // The state is then field 0, and 11 and 12 are user and system time. A process that is gone
    // gives one empty field, hence 0 ticks.
    const QList<QByteArray> fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : 0;
}

} // namespace

QByteArray loopingXar()
{
    const QByteArray toc = R"(<?xml version="1.0" encoding="UTF-8"?><xar><toc><file id="1"><name>a</name>)"
                           R"(<type link="original">hardlink</type><type link="original">hardlink</type>)"
                           R"(</file></toc></xar>)";
    // Qt puts the length in front of the zlib stream.
    const QByteArray packed = qCompress(toc).mid(4);
    QByteArray header = "xar!";
    // The writes below fill all 24 bytes that resize leaves uninitialised: 2 + 2 + 8 + 8 + 4.
    header.resize(28);
    qToBigEndian<quint16>(28, header.data() + 4);
    qToBigEndian<quint16>(1, header.data() + 6);
    qToBigEndian<quint64>(packed.size(), header.data() + 8);
    qToBigEndian<quint64>(toc.size(), header.data() + 16);
    qToBigEndian<quint32>(0, header.data() + 24);
    return header + packed;
}

std::vector<pid_t> decoders(pid_t parent)
{
    std::vector<pid_t> found;
    const QString process = "/proc/" + (parent ? QString::number(parent) : "self") + "/task/";
    // The kernel lists children by the thread that started them.
    for (const QString &thread : QDir(process).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray &child : readIfThere(process + thread + "/children").split(' ')) {
            // The kernel cuts this name at 15 characters; these 13 fit.
            if (!child.trimmed().isEmpty() && readIfThere("/proc/" + child + "/comm").trimmed() == "velmo-decoder")
                found.push_back(child.toInt());
        }
    }
    return found;
}

std::vector<pid_t> busyDecoders(size_t count, pid_t parent)
{
    std::vector<pid_t> busy;
    const bool isFound = waitUntil([&] {
        busy.clear();
        for (const pid_t decoder : decoders(parent)) {
            // At the usual 100 ticks a second this is half a second of work.
            if (busyTicksOf(decoder) >= 50)
                busy.push_back(decoder);
        }
        return busy.size() >= count;
    });
    return isFound ? busy : std::vector<pid_t>();
}

pid_t busyDecoder()
{
    const std::vector<pid_t> busy = busyDecoders(1);
    return busy.empty() ? -1 : busy.front();
}

bool hasChildren()
{
    // A child that has ended is reaped here and still counts, so a later wait no longer finds it.
    return waitpid(-1, nullptr, WNOHANG) != -1;
}

DecoderFault::DecoderFault(const std::string &fault)
{
    const size_t kindEnd = fault.find(':');
    // "hang" becomes "hang:faulty", and "hang:-so" becomes "hang:faulty:-so".
    const std::string full =
        fault.substr(0, kindEnd) + ":faulty" + (kindEnd == std::string::npos ? "" : fault.substr(kindEnd));
    setenv("VELMO_DECODER_FAULT", full.c_str(), 1);
}

DecoderFault::~DecoderFault()
{
    unsetenv("VELMO_DECODER_FAULT");
}

LandlockCap::LandlockCap(int most)
{
    if (most > 0)
        setenv("VELMO_LANDLOCK_ABI", std::to_string(most).c_str(), 1);
}

LandlockCap::~LandlockCap()
{
    unsetenv("VELMO_LANDLOCK_ABI");
}

std::string nameOfLandlockCap(const testing::TestParamInfo<int> &cap)
{
    return cap.param > 0 ? "Landlock" + std::to_string(cap.param) : "KernelsLandlock";
}
