#pragma once

#include <QString>

/// The password that the compression sheet proposes. It lives in the keyring; without one, for this run only.
namespace DefaultCompressionPassword {

/// Empty when there is none.
QString read();
void write(const QString &password);

/// Forgets what this run has read or written, so that each test starts afresh.
void forget();

} // namespace DefaultCompressionPassword
