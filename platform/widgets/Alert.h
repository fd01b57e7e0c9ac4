#pragma once

#include <QMessageBox>

/// An alert without buttons, titled after the application. Both texts are shown as plain text.
QMessageBox *makeAlert(QMessageBox::Icon icon, const QString &text, const QString &informativeText = {});
