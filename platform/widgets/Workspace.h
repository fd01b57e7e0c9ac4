#pragma once

class QString;

/// Hands files to the rest of the desktop, from the main thread, without waiting. Web addresses go straight to
/// `QDesktopServices::openUrl`, whose URL handlers also catch everything that is opened here.
namespace Workspace {

/// Shows the item selected in the file manager; failing that, opens the folder that holds it.
void reveal(const QString &path);

/// Opens a file with its default application, a folder in the file manager.
bool open(const QString &path);

} // namespace Workspace
