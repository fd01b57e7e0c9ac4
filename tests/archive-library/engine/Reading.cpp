#include "tests/archive-library/engine/Reading.h"

#include "platform/FileTree.h"

using namespace engine;

Reading::Reading(const QString &archive, std::string password)
    : extractor(Extractor::open(toPath(archive))), givenPassword(std::move(password))
{
    if (!extractor)
        throw std::runtime_error("Cannot open " + archive.toStdString());
    setTemporaryFolder([] { return toPath(makeFolder(temporaryFolder)); });
}

ResultCode Reading::parse()
{
    if (!m_parseResult)
        m_parseResult = extractor->parse(*this);
    return *m_parseResult;
}

ResultCode Reading::list()
{
    parse();
    const ResultCode result = extractor->list(*this, entries);
    listed.clear();
    for (const Entry &entry : entries)
        listed << QString::fromStdString(entry.path);
    listed.sort();
    return result;
}

ResultCode Reading::extract(const QString &folder, bool isShared)
{
    if (!isShared)
        removeTree(toPath(folder));
    written.clear();
    failed.clear();
    // A parse counts from 0 to 1 of its own.
    parse();
    fractions.clear();
    const ResultCode result = extractor->extract(*this, {toPath(folder), isShared});
    written.sort();
    return result;
}

testing::AssertionResult Reading::extractsCleanly(const QString &folder)
{
    const ResultCode result = extract(folder);
    return testing::AssertionResult(result == Success && failed.empty())
           << describe(result) << "; failed entries: " << testing::PrintToString(failed);
}

QStringList Reading::volumes() const
{
    QStringList names;
    for (const auto &volume : extractor->volumes())
        names << fromPath(volume.filename());
    return names;
}

bool Reading::shouldStop()
{
    EXPECT_EQ(std::this_thread::get_id(), m_thread);
    return stops();
}

std::string Reading::password()
{
    ++passwordQuestions;
    return givenPassword;
}

std::string Reading::encodingFor(const UndecodedNames &names)
{
    encodingQuestions.push_back(names);
    return givenEncoding.empty() ? names.detectedEncoding : givenEncoding;
}

void Reading::progress(double fraction)
{
    EXPECT_EQ(std::this_thread::get_id(), m_thread);
    EXPECT_TRUE(fraction <= 1 && fraction >= (fractions.empty() ? 0 : fractions.back())) << fraction;
    fractions.push_back(fraction);
}

void Reading::entryFinished(const Entry &entry, ResultCode result)
{
    EXPECT_EQ(std::this_thread::get_id(), m_thread);
    if (result == Success)
        written << QString::fromStdString(entry.path);
    else
        failed[QString::fromStdString(entry.path)] = result;
}

struct stat statusOf(const QString &path)
{
    struct stat status = {};
    EXPECT_EQ(lstat(toPath(path).c_str(), &status), 0) << path.toStdString();
    return status;
}

void damage(const QString &path, qsizetype offset)
{
    QByteArray bytes = readFile(path);
    bytes[offset < 0 ? bytes.size() + offset : offset] ^= 0x55;
    writeFile(path, bytes);
}

QString samplePath(const QString &name)
{
    return qEnvironmentVariable("ARCHIVE_SAMPLES") + '/' + name;
}
