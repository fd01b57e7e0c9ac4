#pragma once

#include "archive-library/QNLABaseWrapper.h"

#include <QLocale>
#include <QStringList>

#include <optional>

class QNLAWrapper;

/// Called on the job's worker thread, which waits for the answer. That thread may come to hold the last reference,
/// so a delegate is a small object of its own and never a widget.
class QNLAWrapperDelegate
{
public:
    virtual ~QNLAWrapperDelegate() = default;

    /// An empty answer cancels the job.
    virtual QString unarchiverNeedPassword(QNLAWrapper &) { return {}; }

    /// The entry at this path in the archive has failed. Yes delivers the good entries and no cancels the job. A
    /// delegate that does not ask the user lets the job go on, so that one damaged entry does not cost the others.
    /// `entry` is the path in the archive of the entry that failed; empty where the archive was cut between entries.
    virtual bool unarchiverContinueWithError(QNLAWrapper &, const QString & /*entry*/) { return true; }

    /// After every entry written. `numberOfParsedItems` is 0 when the format does not tell it beforehand.
    virtual void unarchiverDidExtracted(QNLAWrapper &, int /*numberOfItemsExtracted*/, int /*numberOfParsedItems*/) {}
};

/// One job: extracts an archive or writes a zip.
class QNLAWrapper : public QNLABaseWrapper
{
public:
    using ProgressBlock = std::function<void(double fraction, QNLAWrapper &)>;
    /// Called exactly once, on the main thread.
    using CompleteBlock = std::function<void(bool success, bool cancelled, const QString &path, QNLAWrapper &)>;

    /// How an extraction ended, for the caller to tell the user.
    enum class Ending {
        succeeded,
        /// The good entries are at the path, and those in `leftOut()` are not. Of an archive cut short, that names
        /// the entry that the cut broke off, if any, and not those after it, which nothing names.
        incomplete,
        /// The user gave no password, or declined to go on after a damaged entry.
        cancelledByUser,
        /// By the caller's `isStop`.
        stopped,
        /// Also when none of the saved passwords fitted.
        wrongPassword,
        /// A volume of the set could not be read. Only for a wrapper with `isVolumes`; otherwise it is `damaged`.
        missingVolume,
        writeFailed,
        /// The archive or a volume is there, but this process may not read it.
        noReadPermission,
        /// What had to be unpacked first did not fit in the program's temporary folder.
        temporaryFolderFull,
        damaged,
    };
    /// Called exactly once, on the main thread. The path is that of the extracted item, and empty without success.
    using ExtractionBlock = std::function<void(Ending ending, const QString &path, QNLAWrapper &)>;

    struct Extraction
    {
        QString file;
        QString desDir;
        /// Tried in turn when `isTry` is set after the first attempt.
        QStringList tryPasswords;
        /// The first attempt's password; empty when none is known.
        QString pwd;
        /// Trashes every volume, once all entries are in place.
        bool unlinkOnSuccess = false;
        /// On the worker thread.
        std::function<void(engine::ResultCode, QNLAWrapper &)> archiveParsedBlock;
        /// On the main thread.
        ProgressBlock progressBlock;
        ExtractionBlock compeleteBlock;
    };

    struct Compression
    {
        QStringList files;
        QString desPath;
        /// The folder that holds the items inside the zip, when they are several and one is a folder.
        QString desName;
        QString pwd;
        int level = 5;
        bool useAES = false;
        /// In bytes; 0 for no split.
        qint64 volumeSize = 0;
        /// On the worker thread; -1 when no fraction is known yet.
        ProgressBlock progressBlock;
        /// The path is always `desPath`.
        CompleteBlock compeleteBlock;
    };

    std::weak_ptr<QNLAWrapperDelegate> delegate;

    /// Returns at once on the main thread; on any other thread the work is done before it returns.
    void unarchiveFile(Extraction job);

    /// Returns at once on the main thread; on any other thread the work is done before it returns. Fails rather than
    /// replace a file at `desPath` or at the name of one of its volumes.
    void archiveZipFile(Compression job);

    /// On the main thread, once an extraction has ended: the paths in the archive of the entries that it could not
    /// extract.
    const QStringList &leftOut() const { return m_leftOut; }
    /// Also once an extraction has ended: whether the archive ended before its last entries, which `leftOut` cannot
    /// name.
    bool isCutShort() const { return m_isCutShort; }

    /// Whether a result is a file, or a folder with a file that is not empty.
    static bool checkValidFolder(const QString &path);

    /// The encodings in which a rejected password is tried again.
    static QStringList getCurrentPossibleEncoding(const QLocale &locale = {});

    /// The archive's name without its extension, and without the number of a volume.
    static QString getFileNameFromPath(const QString &path);

private:
    class ExtractionRun;

    struct Outcome
    {
        /// Empty on failure.
        QString path;
        /// The archive's files, when everything in them is now at `path`.
        QStringList dispensableVolumes;
        /// The entries that failed, when the others are at `path`.
        QStringList leftOut;
        /// The archive ends before its last entries, which `leftOut` cannot name.
        bool isCutShort = false;
    };

    Outcome attempt(const Extraction &job, const QString &password);
    Outcome retryInOtherEncodings(const Extraction &job);
    Outcome trySavedPasswords(const Extraction &job);
    Ending endingOf(const Outcome &outcome) const;
    /// After a failed extraction: whether the password was rejected, or none of the saved ones fitted.
    bool isPasswordFailure() const;
    void resetPwdStruct(const QString &password);
    bool isStopRequested() const;

    /// The answer to the continue question.
    std::optional<bool> m_mayContinue;
    QStringList m_leftOut;
    bool m_isCutShort = false;
};
