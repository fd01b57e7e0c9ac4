#pragma once

class QDialog;
class QWidget;

/// Shows the dialog as a sheet of the host's window and returns at once. A window shows one sheet at a time, the
/// others wait their turn; a sheet that is closed while it waits is never shown. The dialog is deleted once it has
/// finished, or with its window. A closed or minimised window comes back for it, and a window that is not on screen yet
/// is waited for, so that the sheet opens over it. Without a host it is shown as a window of its own.
void presentSheet(QDialog *sheet, QWidget *host);
