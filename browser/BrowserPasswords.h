#pragma once

#include "Common/rows/QNFile.h"
#include "archive-library/QNLAWrapper.h"
#include "browser/entries/EntryExtractor.h"

#include <QPointer>

/// What one browser has learnt about its archive's password. For any thread.
class KnownPasswords
{
public:
    explicit KnownPasswords(FileObject archive) : m_archive(std::move(archive)) {}

    /// The password that worked last, else the stored one; never one that was rejected.
    std::optional<QString> suggestion();

    void reject(const QString &password);

    /// Also brings the password store up to date, in the background.
    void accept(const QString &password);

private:
    const FileObject m_archive;
    std::mutex m_mutex;
    QString m_passwordReadFromPreviewLoad;
    QString m_storedPassword;
    QStringList m_rejected;
};

/// Answers the library for one wrapper: with a known password while there is one, and then by asking the user.
class BrowserPasswords : public PasswordSource, public QNLAWrapperDelegate
{
public:
    BrowserPasswords(QNFile file, std::shared_ptr<KnownPasswords> known, QWidget *presenter);

    QString loadPreviewNeedPassword(QNLAPreviewWrapper &wrapper) override;
    QString unarchiverNeedPassword(QNLAWrapper &wrapper) override;

    /// Yes when a password was rejected that the user had not just typed, so that they get their turn.
    bool shouldTryAgainAfter(ExtractionOutcome outcome) override;

private:
    QString answer(const std::function<QString()> &askUser);

    const QNFile m_file;
    const std::shared_ptr<KnownPasswords> m_known;
    const QPointer<QWidget> m_presenter;

    // Written by the worker, and read on the main thread once its work has completed.
    enum class Source { none, suggested, typed };
    Source m_sourceInThisRun = Source::none;
    /// The library goes on using it in later runs.
    QString m_lastAnswer;
};
