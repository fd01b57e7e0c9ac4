#pragma once

#include <QString>

/// A password and its display form: one "●" for each character as the user sees them, a grapheme cluster.
struct MaskedPassword
{
    QString realPassword;
    QString securePassword;

    static MaskedPassword of(const QString &realPassword);
};

namespace QNUtil {

/// Applies one edit of a password field to the real password. `newText` is what the field holds after the edit, and
/// `cursor` the insertion point as an index into it. A "●" that is typed into a masked field is dropped.
MaskedPassword maskedPassword(bool isSecure, const QString &newText, const QString &realPassword, qsizetype cursor);

} // namespace QNUtil
