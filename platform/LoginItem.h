#pragma once

class QString;

/// Writes or removes the autostart entry that starts the program at login. False when that failed.
bool setLoginItemEnabled(const QString &identifier, const QString &programPath, bool isEnabled);
