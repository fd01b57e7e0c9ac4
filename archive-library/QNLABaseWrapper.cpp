/*
 * Holds the answers that a job needs from the user, a password and a name encoding, so that they
 * can be reused. One mutex guards both, since the worker and the caller may be on different
 * threads, and it is held just for the copy in or out, not during a question.
 */
#include "archive-library/QNLABaseWrapper.h"

#include "archive-library/engine/Extractor.h"
#include "archive-library/engine/TextEncodings.h"
#include "platform/FileTree.h"
#include "platform/StandardFolders.h"

#include <QLocale>

// The static's initialiser installs the callback with the first wrapper; later ones skip it.
QNLABaseWrapper::QNLABaseWrapper()
{
    // Asked each time, since the preview program chooses a folder of its own and the folder may have been emptied.
    static const bool isFolderSet =
        (engine::setTemporaryFolder([] { return toPath(StandardFolders::temporary()); }), true);
    (void)isFolderSet;
}

QNLibArchivePassword QNLABaseWrapper::inputPwdStruct() const
{
    const std::lock_guard lock(m_mutex);
    return m_password;
}

void QNLABaseWrapper::setInputPwdStruct(const QNLibArchivePassword &state)
{
    const std::lock_guard lock(m_mutex);
    m_password = state;
}

void QNLABaseWrapper::setPwdFailedBreak(bool hasFailed)
{
    const std::lock_guard lock(m_mutex);
    m_password.pwdFailedBreak = hasFailed;
}

QString QNLABaseWrapper::passwordOrAsk(const std::function<QString()> &ask)
{
    // An empty answer also counts as checked and is not asked for again. Storing it resets
    // `pwdFailedBreak`.
    if (!inputPwdStruct().isCheckedPassword)
        setInputPwdStruct({.isCheckedPassword = true, .password = ask()});
    return inputPwdStruct().password;
}

QString QNLABaseWrapper::selected_encoding() const
{
    const std::lock_guard lock(m_mutex);
    return m_selectedEncoding;
}

void QNLABaseWrapper::setSelectedEncoding(const QString &encoding)
{
    const std::lock_guard lock(m_mutex);
    m_selectedEncoding = encoding;
}

std::string QNLABaseWrapper::encodingFor(const engine::UndecodedNames &names)
{
    if (selected_encoding().isEmpty()) {
        // Confidence is a fraction, so 0.8 is enough and 0.79 leads to the question.
        const bool isConfident = names.confidence * 100 >= 80 && !names.detectedEncoding.empty();
        // A trusted detection is not stored, so `selected_encoding()` stays empty.
        if (isConfident && engine::decodeText(names.all, names.detectedEncoding))
            return names.detectedEncoding;
        setSelectedEncoding(getSelectedEncoding(names));
    }
    return selected_encoding().toStdString();
}

QString QNLABaseWrapper::getSelectedEncoding(const engine::UndecodedNames &names) const
{
    const QList<QNEncodingModel> offers = getEncodingList(names);
    if (offers.isEmpty())
        return utf8Encoding;
    return encodingChooser(offers, preselectedOffer(offers, QString::fromStdString(names.detectedEncoding), QLocale()));
}
