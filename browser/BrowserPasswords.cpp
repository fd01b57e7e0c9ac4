/*
 * Supplies passwords for one archive and learns from how each run ends. A question from the
 * library is answered with a known password or passed to the user; after the run,
 * shouldTryAgainAfter accepts or rejects that answer. KnownPasswords is shared between wrappers
 * and guarded by a mutex, while the last answer and its source belong to one BrowserPasswords.
 */
#include "browser/BrowserPasswords.h"

#include "Common/passwords/ArchivePasswords.h"
#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/WorkerQuestions.h"
#include "archive-library/Dispatch.h"

std::optional<QString> KnownPasswords::suggestion()
{
    // Read before the mutex is taken, so that a slow password store does not hold up other
    // threads.
    const auto stored = QNPasswordManager::shared().retrievePasswordMatching(m_archive.name, m_archive.size);
    const std::lock_guard lock(m_mutex);
    m_storedPassword = stored.value_or(QString());
    for (const QString &password : {m_passwordReadFromPreviewLoad, m_storedPassword}) {
        if (!password.isEmpty() && !m_rejected.contains(password))
            return password;
    }
    return std::nullopt;
}

void KnownPasswords::reject(const QString &password)
{
    const std::lock_guard lock(m_mutex);
    m_rejected << password;
}

void KnownPasswords::accept(const QString &password)
{
    const std::lock_guard lock(m_mutex);
    m_passwordReadFromPreviewLoad = password;
    // Must come before isStoredWrong is worked out, or a stored password that was rejected earlier
    // and has now worked would be forgotten.
    m_rejected.removeAll(password);
    // The keyring may take its time.
    dispatchInBackground([archive = m_archive, password, isStoredWrong = m_rejected.contains(m_storedPassword)] {
        if (isStoredWrong)
            forgetPassword(archive);
        if (QNDefaults::value(Settings::rememberUnarchivePassword))
            rememberPassword(archive, password);
    });
}

BrowserPasswords::BrowserPasswords(QNFile file, std::shared_ptr<KnownPasswords> known, QWidget *presenter)
    : m_file(std::move(file)), m_known(std::move(known)), m_presenter(presenter)
{}

QString BrowserPasswords::loadPreviewNeedPassword(QNLAPreviewWrapper &wrapper)
{
    const FileObject &archive = m_file.fileObject;
    return answer([&] { return askWithPasswordAlert(archive.name, archive.size, wrapper, m_presenter); });
}

QString BrowserPasswords::unarchiverNeedPassword(QNLAWrapper &wrapper)
{
    return answer([&] { return promptForArchivePassword(m_file, wrapper, m_presenter).value_or(QString()); });
}

// The source is noted with the answer because a wrong suggestion and a wrong typed password are
// treated differently afterwards.
QString BrowserPasswords::answer(const std::function<QString()> &askUser)
{
    const std::optional<QString> suggestion = m_known->suggestion();
    m_sourceInThisRun = suggestion ? Source::suggested : Source::typed;
    m_lastAnswer = suggestion ? *suggestion : askUser();
    return m_lastAnswer;
}

bool BrowserPasswords::shouldTryAgainAfter(ExtractionOutcome outcome)
{
    // Resetting the source marks a later run in which no password was asked for. If such a run is
    // ready, nothing is accepted again; if it fails on the earlier password, that one is rejected
    // and another try is due.
    const Source source = std::exchange(m_sourceInThisRun, Source::none);
    if (m_lastAnswer.isEmpty())
        return false;
    if (outcome == ExtractionOutcome::ready && source != Source::none)
        m_known->accept(m_lastAnswer);
    if (outcome != ExtractionOutcome::wrongPassword)
        return false;
    m_known->reject(std::exchange(m_lastAnswer, {}));
    return source != Source::typed;
}
