#pragma once

#include "browser/BrowserPasswords.h"
#include "browser/ProgressSheet.h"

/// Extracts a whole archive into a folder for the browser, outside the action queue. It deletes itself when it has
/// ended, and stops when its presenter goes.
class WholeExtraction : public QObject
{
    Q_OBJECT

public:
    struct Job
    {
        QNFile file;
        QString folder;
        /// The encoding that the user chose for the listing, if any.
        QString encoding;
        std::shared_ptr<KnownPasswords> passwords;
    };

    WholeExtraction(Job job, QWidget &presenter);
    ~WholeExtraction() override;

    void start();

private:
    void complete(QNLAWrapper::Ending ending, const QString &path, const QNLAWrapper &wrapper);
    /// The password that opened the archive, for the browser's later work.
    void keepPassword();
    /// Over the browser, with the way to the result that is there.
    void tellLeftOut(const QStringList &leftOut, bool isCutShort, const QString &path);

    const Job m_job;
    QWidget &m_presenter;
    const std::shared_ptr<BrowserPasswords> m_delegate;
    std::shared_ptr<QNLAWrapper> m_wrapper;
    ProgressSheet m_sheet;
};
