#pragma once

class QFileDialog;
class QString;

/// A new panel for local items, for `presentSheet`: the desktop's own, or else Qt's in our look. It has no type filter.
/// The message may be empty.
QFileDialog *makeOpenPanel(const QString &message);

/// The same for several files and folders at once. It is always Qt's, since no desktop's takes both.
QFileDialog *makeOpenPanelForFilesAndFolders();
