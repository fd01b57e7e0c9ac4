#pragma once

#include "archive-library/EncodingSheet.h"
#include "archive-library/engine/ResultCode.h"

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

struct QNLibArchivePassword
{
    /// A password was supplied or asked for; while this is set nobody is asked again.
    bool isCheckedPassword = false;
    QString password;
    /// The work ended because the archive rejected the password.
    bool pwdFailedBreak = false;
};

/// What every job of the library carries. Wrappers are made with `std::make_shared`; running work keeps its own alive.
class QNLABaseWrapper : public std::enable_shared_from_this<QNLABaseWrapper>
{
public:
    QNLABaseWrapper();
    virtual ~QNLABaseWrapper() = default;

    // The caller's own; the library does not read them.
    std::any archiveObject;
    qint64 archiveTag = 0;
    bool isVolumes = false;

    /// The caller's stop request, which ends the whole job. The library neither sets nor clears it.
    std::atomic<bool> isStop = false;
    /// The job is to be reported as cancelled: the user gave no password, or declined to continue.
    std::atomic<bool> isCancel = false;
    /// Set while answering the password request to have the saved passwords tried.
    std::atomic<bool> isTry = false;
    /// The continue question has been asked.
    std::atomic<bool> showContinueAlert = false;

    std::atomic<engine::ResultCode> parseError = engine::Success;
    std::atomic<engine::ResultCode> extractError = engine::Success;

    /// Answers the encoding question on the worker thread. Programs without windows replace it.
    std::function<QString(const QList<QNEncodingModel> &offers, qsizetype preselected)> encodingChooser =
        askForEncodingInSheet;

    QNLibArchivePassword inputPwdStruct() const;

    /// The encoding that the user chose for the names; empty until then. Handing it to another wrapper of the same
    /// archive spares the user a second question.
    QString selected_encoding() const;
    void setSelectedEncoding(const QString &encoding);

protected:
    void setInputPwdStruct(const QNLibArchivePassword &state);
    void setPwdFailedBreak(bool hasFailed);

    /// The known password; `ask` supplies it when there is none yet.
    QString passwordOrAsk(const std::function<QString()> &ask);

    /// Trusts a confident detection, and otherwise asks, once in the wrapper's life.
    std::string encodingFor(const engine::UndecodedNames &names);

    template <typename Wrapper>
    static std::shared_ptr<Wrapper> retain(Wrapper *wrapper)
    {
        return std::static_pointer_cast<Wrapper>(wrapper->shared_from_this());
    }

private:
    QString getSelectedEncoding(const engine::UndecodedNames &names) const;

    mutable std::mutex m_mutex;
    QNLibArchivePassword m_password;
    QString m_selectedEncoding;
};
