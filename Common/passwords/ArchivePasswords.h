#pragma once

class QString;
struct FileObject;

// Both may wait for the keyring, so they are for a worker thread.

/// Stores the password that opened the archive, for that archive and as a password note.
void rememberPassword(const FileObject &archive, const QString &password);

/// Removes the password that is stored for the archive. The notes stay.
void forgetPassword(const FileObject &archive);
