/*
 * Builds a message box whose texts cannot be read as markup. It has no parent, so the caller has
 * to take ownership.
 */
#include "platform/widgets/Alert.h"

#include "platform/Localization.h"

#include <QLabel>

QMessageBox *makeAlert(QMessageBox::Icon icon, const QString &text, const QString &informativeText)
{
    auto *alert = new QMessageBox(icon, Localization::applicationName(), {});
    alert->setTextFormat(Qt::PlainText);
    alert->setText(text);
    // Must come before the loop, because the box creates the label for this text here.
    alert->setInformativeText(informativeText);
    // The alert's format does not reach its informative text.
    for (QLabel *label : alert->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    return alert;
}
