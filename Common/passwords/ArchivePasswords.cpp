/*
 * Ties a password to an archive's name and size, and separately keeps it as a general note.
 */
#include "Common/passwords/ArchivePasswords.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/passwords/QNPasswordManager.h"
#include "platform/FileObject.h"

void rememberPassword(const FileObject &archive, const QString &password)
{
    QNPasswordManager &manager = QNPasswordManager::shared();
    manager.updatePasswordWithUrl(archive.url, archive.name, archive.size, password);
    // Announced only if the manager reports the note as added.
    if (manager.addPasswordNote(password))
        emit NotificationCenter::shared().SavedNewPasswordToNoteNotification();
}

void forgetPassword(const FileObject &archive)
{
    QNCoreDataStack &stack = QNPasswordManager::shared().stack();
    // The path plays no part in the lookup, so a moved archive still finds its entry.
    if (const std::optional<PasswordItem> item = stack.passwordItem(archive.name, archive.size)) {
        stack.deleteObject(item->objectID);
        stack.saveContext();
    }
}
