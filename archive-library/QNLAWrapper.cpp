#include "archive-library/QNLAWrapper.h"

#include "archive-library/Dispatch.h"
#include "archive-library/ExtractionRun.h"
#include "archive-library/Logging.h"
#include "archive-library/engine/TextEncodings.h"
#include "platform/FileTree.h"

#include <QFile>

#include <optional>
#include <set>

namespace {

void moveToTrash(const QStringList &files)
{
    for (const QString &file : files) {
        if (QString location; QFile::moveToTrash(file, &location))
            qCDebug(archiveLog, "Trashed to: %s", qUtf8Printable(location));
        else
            qCWarning(archiveLog) << "Could not move to the Trash:" << file;
    }
}

} // namespace

void QNLAWrapper::unarchiveFile(Extraction job)
{
    safe_dispatch_async_global([this, self = retain(this), job = std::move(job)] {
        Outcome outcome;
        try {
            setInputPwdStruct({});
            outcome = attempt(job, job.pwd);
            if (outcome.path.isEmpty() && isTry)
                outcome = trySavedPasswords(job);
        } catch (const std::exception &error) {
            qCWarning(archiveLog) << "Extracting" << job.file << "failed:" << error.what();
            extractError = engine::UnknownFailure;
        }
        if (job.unlinkOnSuccess)
            moveToTrash(outcome.dispensableVolumes);

        safe_dispatch_async_main([self, complete = job.compeleteBlock, path = outcome.path, ending = endingOf(outcome),
                                  leftOut = outcome.leftOut, isCutShort = outcome.isCutShort] {
            self->m_leftOut = leftOut;
            self->m_isCutShort = isCutShort;
            if (complete)
                complete(ending, path, *self);
        });
    });
}

QNLAWrapper::Outcome QNLAWrapper::attempt(const Extraction &job, const QString &password)
{
    resetPwdStruct(password);
    Outcome outcome = ExtractionRun(*this, job).perform();
    if (inputPwdStruct().pwdFailedBreak && !isCancel)
        return retryInOtherEncodings(job);
    return outcome;
}

QNLAWrapper::Outcome QNLAWrapper::retryInOtherEncodings(const Extraction &job)
{
    const QString password = inputPwdStruct().password;
    // Most passwords are the same bytes in most encodings, and those would only be rejected again.
    std::set<std::string> tried = {password.toStdString()};
    // The codes of the first candidate whose password was taken but that failed all the same.
    std::optional<std::pair<engine::ResultCode, engine::ResultCode>> otherFailure;
    for (const QString &encoding : getCurrentPossibleEncoding()) {
        const auto bytes = engine::encodeText(password.toStdU16String(), encoding.toStdString());
        if (!bytes || !tried.insert(*bytes).second)
            continue;
        if (isStopRequested() || isCancel)
            break;
        resetPwdStruct(password);
        // A candidate that fails for any reason makes way for the next.
        if (Outcome outcome = ExtractionRun(*this, job, encoding).perform(); !outcome.path.isEmpty())
            return outcome;
        if (!inputPwdStruct().pwdFailedBreak && !otherFailure)
            otherFailure = {parseError, extractError};
    }
    if (isStopRequested() || isCancel)
        return {};
    // A full disk met by the right encoding is what the user needs to hear of, not the rejections around it.
    if (otherFailure) {
        parseError = otherFailure->first;
        extractError = otherFailure->second;
    }
    setPwdFailedBreak(!otherFailure);
    return {};
}

QNLAWrapper::Outcome QNLAWrapper::trySavedPasswords(const Extraction &job)
{
    setInputPwdStruct({});
    for (const QString &password : job.tryPasswords) {
        if (isStopRequested() || m_mayContinue == false)
            break;
        if (password.isEmpty())
            continue;
        if (Outcome outcome = attempt(job, password); checkValidFolder(outcome.path))
            return outcome;
    }
    return {};
}

void QNLAWrapper::resetPwdStruct(const QString &password)
{
    if (password.isEmpty())
        setPwdFailedBreak(false);
    else
        setInputPwdStruct({.isCheckedPassword = true, .password = password});
}

bool QNLAWrapper::isStopRequested() const
{
    return isStop || isArchiveLibraryShuttingDown();
}

QNLAWrapper::Ending QNLAWrapper::endingOf(const Outcome &outcome) const
{
    if (!outcome.path.isEmpty())
        return outcome.leftOut.isEmpty() && !outcome.isCutShort ? Ending::succeeded : Ending::incomplete;
    if (isStopRequested())
        return Ending::stopped;
    // Choosing the saved passwords sets `isCancel` too, and then only a refusal to go on is the user's own cancel.
    if (m_mayContinue == false || (isCancel && !isTry))
        return Ending::cancelledByUser;
    if (isPasswordFailure())
        return Ending::wrongPassword;
    const auto endedIn = [this](engine::ResultCode code) { return parseError == code || extractError == code; };
    if (endedIn(engine::NoReadPermission))
        return Ending::noReadPermission;
    if (endedIn(engine::TemporaryFolderFull))
        return Ending::temporaryFolderFull;
    if (isVolumes && endedIn(engine::InputError))
        return Ending::missingVolume;
    return extractError == engine::OutputError ? Ending::writeFailed : Ending::damaged;
}

bool QNLAWrapper::isPasswordFailure() const
{
    const QNLibArchivePassword password = inputPwdStruct();
    const bool hadNoNoteToTry = isTry && !password.isCheckedPassword;
    return password.pwdFailedBreak || hadNoNoteToTry;
}

bool QNLAWrapper::checkValidFolder(const QString &path)
{
    struct stat result = {};
    if (lstat(toPath(path).c_str(), &result) != 0)
        return false;

    bool hasContent = !S_ISDIR(result.st_mode);
    walkTree(toPath(path), [&](const auto &, const struct stat &item) {
        hasContent = !S_ISDIR(item.st_mode) && item.st_size > 0;
        return hasContent ? Walk::Stop : Walk::Continue;
    });
    return hasContent;
}

QStringList QNLAWrapper::getCurrentPossibleEncoding(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Chinese:
        return {"gb18030", "GB2312", "US-ASCII", "HZ-GB-2312", "ISO-2022-CN", "x-euc-tw", "Big5", "utf-16"};
    case QLocale::Korean:
        return {"EUC-KR", "ISO-2022-KR", "US-ASCII", "utf-16"};
    case QLocale::Russian:
        return {"KOI8-R", "US-ASCII", "utf-16"};
    case QLocale::Japanese:
        return {"Shift_JIS", "EUC-JP", "ISO-2022-JP", "US-ASCII", "utf-16"};
    default:
        return {"US-ASCII", "UTF-8", "utf-16"};
    }
}

QString QNLAWrapper::getFileNameFromPath(const QString &path)
{
    const std::filesystem::path name = toPath(path).filename();
    const std::filesystem::path stem = name.stem();
    const std::string inner = stem.extension();
    const bool isVolume = inner == ".7z" || (name.extension() == ".rar" && inner.find("part") != std::string::npos);
    return fromPath(isVolume ? stem.stem() : stem);
}
