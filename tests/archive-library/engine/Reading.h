#pragma once

#include "archive-library/engine/Extractor.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <map>
#include <thread>

#include <sys/stat.h>

/// In the test's home: where the engine keeps what it must unpack.
inline const QString temporaryFolder = "temporary";

/// An extractor with a delegate whose answers a test can set and which records what it is told.
class Reading : public engine::ExtractorDelegate
{
public:
    explicit Reading(const QString &archive, std::string password = {});

    /// Both parse first if they have to. The folder is emptied unless it is shared.
    engine::ResultCode list();
    engine::ResultCode extract(const QString &folder = "out", bool isShared = false);

    /// Extracts, and says whether all was well with the archive and with every entry.
    testing::AssertionResult extractsCleanly(const QString &folder = "out");

    /// The file names of the volumes.
    QStringList volumes() const;

    std::unique_ptr<engine::Extractor> extractor;
    std::string givenPassword;
    /// Empty for the engine's guess.
    std::string givenEncoding;
    std::function<bool(const engine::Entry &)> wants = [](const engine::Entry &) { return true; };
    std::function<bool()> stops = [] { return false; };

    std::vector<engine::Entry> entries;
    QStringList listed;
    /// Sorted.
    QStringList written;
    std::map<QString, engine::ResultCode> failed;
    std::vector<double> fractions;
    std::vector<engine::UndecodedNames> encodingQuestions;
    int passwordQuestions = 0;

private:
    bool shouldStop() override;
    std::string password() override;
    std::string encodingFor(const engine::UndecodedNames &names) override;
    bool shouldExtract(const engine::Entry &entry) override { return wants(entry); }
    void progress(double fraction) override;
    void entryFinished(const engine::Entry &entry, engine::ResultCode result) override;

    engine::ResultCode parse();

    std::optional<engine::ResultCode> m_parseResult;
    std::thread::id m_thread = std::this_thread::get_id();
};

struct stat statusOf(const QString &path);

/// Changes one byte of the file.
void damage(const QString &path, qsizetype offset);

/// The folder of real RAR files, which no free tool can make.
QString samplePath(const QString &name);
#define SKIP_WITHOUT_SAMPLES()                                                                                         \
    if (qEnvironmentVariableIsEmpty("ARCHIVE_SAMPLES"))                                                                \
    GTEST_SKIP() << "ARCHIVE_SAMPLES is not set"
